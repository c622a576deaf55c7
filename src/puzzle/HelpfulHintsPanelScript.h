#pragma once
// The tip panel that slides into view once in the life of the installation
// for each of two tips, and slides away at the next touch anywhere:
//   the puzzle tip ("puzzle_helpful_prompt", translated) at the first
//   puzzle start ("FIRST_PUZZLE_ROUND" becomes 1), and
//   the sign-in tip ("Signin for a better game play experience.") the
//   first time the sign-in screen is shown ("SIGNIN_TIP_SHOWN" becomes 1).
// Shown at anchored (-40, 0), resting at (1638, 0); each slide takes 1 s.
// A touch during the slide-in does not dismiss it: only once it has
// arrived (anchored x exactly -40). The sign-in tip also slides away when
// the sign-in screen is left (a click on its buttons need not be a touch,
// and the tip would otherwise linger over the screens that follow).
//
// Listens while enabled: PUZZLE_GAME_STARTED, WINDOW_CHANGED.
// Main thread only.

#include <optional>
#include <string>

#include "core/GameEvents.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/StoredSetting.h"
#include "shell/Translation.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class HelpfulHintsPanelScript : public engine::Component {
 public:
  // 0 until the tip was shown, then 1.
  static constexpr engine::StoredSetting<int> kFirstPuzzleRound{"FIRST_PUZZLE_ROUND", 0};  // the puzzle tip
  static constexpr engine::StoredSetting<int> kSigninTipShown{"SIGNIN_TIP_SHOWN", 0};      // the sign-in tip
  static constexpr const char* FIRST_PUZZLE_ROUND = kFirstPuzzleRound.key();
  static constexpr const char* SIGNIN_TIP_SHOWN = kSigninTipShown.key();
  static constexpr const char* kPuzzleTipKey = "puzzle_helpful_prompt";
  static constexpr const char* kSigninTipKey = "signin_tip";
  static constexpr engine::Vector2 kShownPosition{-40, 0};  // anchored, canvas units
  static constexpr engine::Vector2 kHiddenPosition{1638, 0};
  static constexpr float kSlideSeconds = 1.0f;

  HelpfulHintsPanelScript();

  // Scene settings: the panel (moved by its anchored position) and its text,
  // and the height each tip stands at (its anchor, a fraction of the
  // screen's height; negative: where the scene put the panel).
  engine::GameObject* mHelpfulHintsPanel = nullptr;
  engine::Text* mMessageText = nullptr;
  float mSigninTipHeight = -1;
  float mPuzzleTipHeight = -1;

  // Slides the panel in (with `text`, when given) or out.
  void ShowHelpfulHintsPanel(bool show, const std::optional<std::string>& text = std::nullopt);

  void PuzzleGameStartedListener();
  void WindowChangeListener(const GameEvents::WindowChanged& changed);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  GameEvents::Listeners mListeners;
  // Stands the panel at `height` (see mSigninTipHeight) before it slides in.
  void StandAt(float height);

  Translation mTranslation;
  std::optional<std::string> mLatinFont;  // the message's font while the display font is on
  bool mShowingSigninTip = false;         // the panel shows, or slides in with, the sign-in tip
};
