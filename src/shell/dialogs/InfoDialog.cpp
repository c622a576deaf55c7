#include "shell/dialogs/InfoDialog.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "shell/dialogs/DialogSound.h"

void InfoDialog::ShowInfoDialog(const std::string& Title, const std::string& Msg, Callback okPressed,
                                Callback cancelPressed) {
  engine::Log::Info("ShowInfoDialog");
  if (mDialogPanel) mDialogPanel->SetActive(true);
  if (mDialogTitleText) mDialogTitleText->SetText(Title);
  if (mDialogMsgText) mDialogMsgText->SetText(Msg);
  mOkBtnPressedCallback = std::move(okPressed);
  const bool offersCancel = static_cast<bool>(cancelPressed);
  // A dialog without a cancel choice forgets the previous one too: its
  // hidden button can never answer with another dialog's action.
  mCancelBtnPressedCallback = std::move(cancelPressed);
  if (mDialogCancelButton) mDialogCancelButton->SetActive(offersCancel);
}

void InfoDialog::DialogUIOkBtnClicked() { Answer(mOkBtnPressedCallback); }

void InfoDialog::DialogUICancelBtnClicked() { Answer(mCancelBtnPressedCallback); }

void InfoDialog::CloseInfoDialog() {
  if (mDialogPanel) mDialogPanel->SetActive(false);
}

void InfoDialog::DismissInfoDialog() {
  if (!IsShown()) return;
  CloseInfoDialog();
  const Callback answer = mCancelBtnPressedCallback;
  if (answer) answer();
}

bool InfoDialog::IsShown() const { return mDialogPanel && mDialogPanel->activeSelf(); }

void InfoDialog::Answer(Callback& callback) {
  dialogsound::PlayButtonClick(mAudioManager);
  // Hidden before the answer runs: an answer that opens the dialog again
  // (a retried sign-in that fails at once) must leave it open.
  CloseInfoDialog();
  // A copy: the answer may show the dialog again and replace the callback.
  const Callback answer = callback;
  if (answer) answer();
}
