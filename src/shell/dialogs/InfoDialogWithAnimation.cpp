/*
 * Fills in and shows one reusable dialog panel, then passes the player's answer to the callback
 * stored for it. Showing sets the texts, callbacks, buttons and illustration anew, so nothing from
 * the previous dialog remains visible. Both click handlers go through Answer, while Dismiss takes
 * the cancel path without the click sound. Scene pointers are tested before use, so a dialog with
 * some parts unset still works with the rest.
 */
#include "shell/dialogs/InfoDialogWithAnimation.h"

#include <iterator>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/dialogs/DialogSound.h"

void InfoDialogWithAnimation::ShowAnimatedInfoDialog(const std::string& Title, const std::string& Msg, int animId,
                                                     const std::string& affirmative, const std::string& negative,
                                                     Callback okPressed, Callback cancelPressed) {
  engine::Log::Info("ShowAnimatedInfoDialog");
  if (mAnimatedDialogPanel) mAnimatedDialogPanel->SetActive(true);
  if (mDialogTitleText) mDialogTitleText->SetText(Title);
  if (mDialogMsgText) mDialogMsgText->SetText(Msg);
  mOkBtnPressedCallback = std::move(okPressed);
  if (mOkBtnText) mOkBtnText->SetText(affirmative);
  const bool offersCancel = static_cast<bool>(cancelPressed);
  // Without a cancel choice the previous one is forgotten as well, so a
  // hidden button can never answer with another dialog's action.
  mCancelBtnPressedCallback = std::move(cancelPressed);
  if (mDialogCancelButton) mDialogCancelButton->SetActive(offersCancel);
  if (offersCancel) {
    if (mCancelBtnText) mCancelBtnText->SetText(negative);
    PlaceOkButton(OkBtnRightPosition);
  } else {
    PlaceOkButton(OkBtnCentrePosition);
  }
  ShowOnlyIllustration(animId);
}

void InfoDialogWithAnimation::AnimatedDialogUIOkBtnClicked() { Answer(mOkBtnPressedCallback); }

void InfoDialogWithAnimation::AnimatedDialogUICancelBtnClicked() { Answer(mCancelBtnPressedCallback); }

void InfoDialogWithAnimation::CloseAnimatedInfoDialog() {
  if (mAnimatedDialogPanel) mAnimatedDialogPanel->SetActive(false);
}

void InfoDialogWithAnimation::DismissAnimatedInfoDialog() {
  // The callbacks stay stored after an answer, so without this test dismissing a closed dialog
  // would run its cancel answer again.
  if (!IsShown()) return;
  CloseAnimatedInfoDialog();
  const Callback answer = mCancelBtnPressedCallback;
  if (answer) answer();
}

bool InfoDialogWithAnimation::IsShown() const { return mAnimatedDialogPanel && mAnimatedDialogPanel->activeSelf(); }

void InfoDialogWithAnimation::Answer(Callback& callback) {
  dialogsound::PlayButtonClick(mAudioManager);
  // Hiding comes before the callback; the other way round, a dialog opened by the callback would
  // be closed at once.
  CloseAnimatedInfoDialog();
  // A copy: the answer may open a new dialog, which replaces the callback.
  const Callback answer = callback;
  // Calling an empty std::function throws, and a dialog may be shown without callbacks.
  if (answer) answer();
}

void InfoDialogWithAnimation::ShowOnlyIllustration(int animId) {
  // In the order of Animation's values.
  engine::GameObject* const illustrations[] = {mTouchAndHoldAnimation, mLikeAnimation, mInfoDlgLvl1GemAnimation,
                                               mInfoDlgLvl2GemAnimation, mInfoDlgLvl3GemAnimation};
  // All are hidden first, since a dialog replaced while open may have left another one showing.
  for (engine::GameObject* illustration : illustrations)
    if (illustration) illustration->SetActive(false);
  constexpr int kIllustrationCount = static_cast<int>(std::size(illustrations));
  // The five entries take animId 0 to 4; -1 or 5 returns here with every illustration hidden.
  if (animId < 0 || animId >= kIllustrationCount) return;
  if (engine::GameObject* shown = illustrations[animId]) shown->SetActive(true);
}

void InfoDialogWithAnimation::PlaceOkButton(engine::Vector3 localPosition) {
  if (!mDialogOkButton) return;
  // A UI button is laid out by its anchored position, not its transform.
  if (auto* rect = mDialogOkButton->GetComponent<engine::RectTransform>()) {
    // The anchored position has two axes, so z is used only for a button without a RectTransform.
    rect->SetAnchoredPosition({localPosition.x, localPosition.y});
    return;
  }
  mDialogOkButton->transform().SetLocalPosition(localPosition);
}
