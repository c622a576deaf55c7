#pragma once
// The plain modal information dialog: a title, a message, an OK button and
// an optional cancel button. GameController owns one (on "DialogCanvas")
// and forwards its ShowInfoDialog, DialogUIOkBtnClicked,
// DialogUICancelBtnClicked and CloseInfoDialog to it; the dialog's buttons
// are bound to the two click handlers when the scene is built.
//
// Texts arrive already translated (and converted for the Hindi display
// font): the callers look their keys up first.
//
// A button press plays "ButtonClick", hides the panel and then runs the
// stored callback, so a callback that opens the dialog again (a sign-in
// retry that fails at once) leaves it open.

#include <functional>
#include <string>

#include "engine/Component.h"

class AudioManager;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class InfoDialog : public engine::Component {
 public:
  using Callback = std::function<void()>;

  // Scene settings, set when the scene is built.
  engine::GameObject* mDialogPanel = nullptr;
  engine::Text* mDialogTitleText = nullptr;
  engine::Text* mDialogMsgText = nullptr;
  engine::GameObject* mDialogCancelButton = nullptr;
  AudioManager* mAudioManager = nullptr;  // null: the game's one manager, if there is one

  // Shows the dialog (or replaces what a shown one says). Without a cancel
  // callback the cancel button is hidden.
  void ShowInfoDialog(const std::string& Title, const std::string& Msg, Callback okPressed = {},
                      Callback cancelPressed = {});
  void DialogUIOkBtnClicked();
  void DialogUICancelBtnClicked();
  // Hides the dialog without running a callback.
  void CloseInfoDialog();
  // Hides a shown dialog as a "no" from the player would, without the click:
  // its cancel answer runs (for a dialog the game closes, so that what the
  // question paused goes on). A hidden dialog stays as it is.
  void DismissInfoDialog();

  bool IsShown() const;

 private:
  void Answer(Callback& callback);

  Callback mOkBtnPressedCallback;
  Callback mCancelBtnPressedCallback;
};
