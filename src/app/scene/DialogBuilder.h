#pragma once
// The modal dialogs, on their own canvas above every screen, and the tip
// panel.
//
// The plain dialog `mDialogPanel` ("DialogPanel") and the animated dialog
// `mAnimatedDialogPanel` ("AnimatedDialogPanel") both veil the screen and
// hold a window with "DialogTitleText", "DialogMsgText", "DialogOkButton"
// and "DialogCancelButton" (captions "OkBtnText", "CancelBtnText" in the
// animated one, whose OK button moves between (130, -261) and (6, -261)).
// The animated dialog also holds its five illustrations "LikeAnimation",
// "TouchAndHoldAnimation", "InfoDlgLvl1GemAnimation",
// "InfoDlgLvl2GemAnimation" and "InfoDlgLvl3GemAnimation", all hidden;
// both dialogs start hidden.
//
// The tip panel "HelpfulHintsPanel" (text "MessageText") slides between its
// shown place, anchored x = -40, and its resting place off the right edge,
// anchored x = 1638.

#include <array>

#include "app/scene/DialogWiring.h"
#include "app/scene/UiKit.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace app {

inline constexpr float kTipShownX = -40;
inline constexpr float kTipHiddenX = 1638;
// Where each tip stands, as a fraction of the screen's height from the
// bottom: the sign-in tip below the sign-in card, clear of its buttons; the
// puzzle tip high over the map, clear of the waiting piece, its circle and
// the end button.
inline constexpr float kSigninTipHeight = 0.17f;
inline constexpr float kPuzzleTipHeight = 0.75f;

// The parts of a dialog's "Window" that its behaviour drives.
struct DialogWindowWidgets {
  engine::Text* title = nullptr;    // "DialogTitleText"
  engine::Text* message = nullptr;  // "DialogMsgText"
  ui::ButtonWidget ok;              // "DialogOkButton"
  ui::ButtonWidget cancel;          // "DialogCancelButton"
};

struct DialogObjects {
  engine::GameObject* canvas = nullptr;          // "DialogCanvas"
  engine::GameObject* dialog = nullptr;          // "DialogPanel"
  engine::GameObject* animatedDialog = nullptr;  // "AnimatedDialogPanel"
  DialogWindowWidgets dialogWindow;
  DialogWindowWidgets animatedDialogWindow;
  // The animated dialog's illustrations.
  engine::GameObject* likeAnimation = nullptr;          // "LikeAnimation"
  engine::GameObject* touchAndHoldAnimation = nullptr;  // "TouchAndHoldAnimation"
  std::array<engine::GameObject*, 3> gemAnimations{};   // "InfoDlgLvl1GemAnimation" .. "InfoDlgLvl3GemAnimation"
  // The two dialogs' behaviours on the canvas, bound to the buttons.
  DialogBehaviours behaviours;
};

struct HelpfulHintsPanelWidgets {
  engine::GameObject* panel = nullptr;  // "HelpfulHintsPanel"
  engine::Text* message = nullptr;      // "MessageText"
};

DialogObjects BuildDialogs(engine::Scene& scene);
HelpfulHintsPanelWidgets BuildHelpfulHintsPanel(engine::GameObject& canvas);

}  // namespace app
