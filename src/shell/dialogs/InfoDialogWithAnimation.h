#pragma once
// The animated modal information dialog: title, message, an OK button
// with its caption, an optional cancel button with its caption, and one of
// five small looping illustrations. Lives on "DialogCanvas"; the rounds,
// the score screen and the buy-lives offer open it through
// ShowAnimatedInfoDialog; its buttons are bound to the two click handlers
// when the scene is built.
//
// A button press plays "ButtonClick", hides the panel, then runs the stored
// callback, so a callback can open a new dialog.

#include <functional>
#include <string>

#include "core/DialogAnimation.h"
#include "engine/Component.h"
#include "engine/Math.h"

class AudioManager;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class InfoDialogWithAnimation : public engine::Component {
 public:
  using Callback = std::function<void()>;

  // Which illustration the dialog shows (core/DialogAnimation.h; an int, as
  // the callers pass it: any other value shows none). TouchAndHold shows
  // mTouchAndHoldAnimation, Like mLikeAnimation, Level_1_Gem to Level_3_Gem
  // mInfoDlgLvl1GemAnimation to mInfoDlgLvl3GemAnimation.
  using Animation = dialog::Animation;
  using enum dialog::Animation;

  // Scene settings, set when the scene is built.
  engine::GameObject* mAnimatedDialogPanel = nullptr;
  engine::Text* mDialogTitleText = nullptr;
  engine::Text* mDialogMsgText = nullptr;
  engine::GameObject* mDialogCancelButton = nullptr;
  engine::GameObject* mDialogOkButton = nullptr;
  engine::Text* mOkBtnText = nullptr;
  engine::Text* mCancelBtnText = nullptr;
  engine::GameObject* mLikeAnimation = nullptr;
  engine::GameObject* mTouchAndHoldAnimation = nullptr;
  engine::GameObject* mInfoDlgLvl1GemAnimation = nullptr;
  engine::GameObject* mInfoDlgLvl2GemAnimation = nullptr;
  engine::GameObject* mInfoDlgLvl3GemAnimation = nullptr;
  AudioManager* mAudioManager = nullptr;  // null: the game's one manager, if there is one
  // The OK button's local position (a UI button: its anchored position, in
  // canvas units) beside a cancel button, and alone.
  engine::Vector3 OkBtnRightPosition{130, -261, 0};
  engine::Vector3 OkBtnCentrePosition{6, -261, 0};

  // Shows the dialog (or replaces what a shown one says). `affirmative` is
  // the OK caption, `negative` the cancel caption; without a cancel
  // callback the cancel button is hidden and OK moves to the centre.
  void ShowAnimatedInfoDialog(const std::string& Title, const std::string& Msg, int animId,
                              const std::string& affirmative, const std::string& negative, Callback okPressed = {},
                              Callback cancelPressed = {});
  void AnimatedDialogUIOkBtnClicked();
  void AnimatedDialogUICancelBtnClicked();
  // Hides the dialog without running a callback.
  void CloseAnimatedInfoDialog();
  // Hides a shown dialog as a "no" from the player would, without the click:
  // its cancel answer runs (for a dialog the game closes, so that what the
  // question paused goes on). A hidden dialog stays as it is.
  void DismissAnimatedInfoDialog();

  bool IsShown() const;

 private:
  void Answer(Callback& callback);
  void ShowOnlyIllustration(int animId);
  void PlaceOkButton(engine::Vector3 localPosition);

  Callback mOkBtnPressedCallback;
  Callback mCancelBtnPressedCallback;
};
