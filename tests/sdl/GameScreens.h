#pragma once
// The real game scene's screens as the game shows them: one screen at the
// anchored position (0, 0), every other one waiting off screen at x = -800;
// a dialog is shown by activating it over the screen under it. A slide the
// game controller has started is stopped first, so that it does not carry
// the screens back.

#include <string>
#include <vector>

#include "app/scene/UiKit.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/RectTransform.h"

namespace game_screens {

// The full-size screens of the canvas "Canvas", in the order the game builds them.
inline const std::vector<std::string>& ScreenNames() {
  static const std::vector<std::string> names = {"SigninPanel", "GameSelectionPanel", "MainMenuUIPanel",
                                                 "GameUIPanel", "ScorePanel",         "LeaderBoardPanel",
                                                 "PuzzlePanel", "PuzzleScorePanel"};
  return names;
}

// The dialogs of "DialogCanvas".
inline const std::vector<std::string>& DialogNames() {
  static const std::vector<std::string> names = {"DialogPanel", "AnimatedDialogPanel"};
  return names;
}

// A dialog, shown or hidden.
inline engine::GameObject* FindDialog(engine::World& world, const std::string& dialog) {
  engine::GameObject* canvas = world.Find("DialogCanvas");
  return canvas ? canvas->FindChild(dialog) : nullptr;
}

// Puts `screen` at (0, 0) and every other screen off screen; hides the dialogs.
// False when the scene lacks one of them.
inline bool ShowScreen(engine::World& world, const std::string& screen) {
  bool found = true;
  for (const std::string& name : ScreenNames()) {
    engine::GameObject* object = world.Find("Canvas/" + name);
    engine::RectTransform* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
      found = false;
      continue;
    }
    engine::DOTween::Kill(rect);
    rect->SetAnchoredPosition({name == screen ? 0.0f : app::ui::kOffScreenX, 0});
  }
  for (const std::string& name : DialogNames())
    if (engine::GameObject* dialog = FindDialog(world, name)) dialog->SetActive(false);
  return found;
}

// Shows `dialog` over the screen that is shown.
inline bool ShowDialog(engine::World& world, const std::string& dialog) {
  engine::GameObject* object = FindDialog(world, dialog);
  if (!object) return false;
  object->SetActive(true);
  return true;
}

}  // namespace game_screens
