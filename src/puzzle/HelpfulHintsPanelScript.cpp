/*
 * Two event listeners share one tip panel and take the same path: check a stored flag, place the
 * panel with StandAt, slide it in with ShowHelpfulHintsPanel, then store 1 so that later events
 * return early. Update and a change of window lead back out through the same
 * ShowHelpfulHintsPanel. Events arrive only between OnEnable and OnDisable.
 */
#include "puzzle/HelpfulHintsPanelScript.h"

#include "core/GameWindow.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/LocalizedText.h"

HelpfulHintsPanelScript::HelpfulHintsPanelScript() {
  mListeners.On<GameEvents::PuzzleGameStarted>(this, &HelpfulHintsPanelScript::PuzzleGameStartedListener)
      .On(this, &HelpfulHintsPanelScript::WindowChangeListener);
}

void HelpfulHintsPanelScript::OnEnable() { mListeners.Start(); }

void HelpfulHintsPanelScript::OnDisable() { mListeners.Stop(); }

void HelpfulHintsPanelScript::ShowHelpfulHintsPanel(bool show, const std::optional<std::string>& text) {
  // Cleared on every call, in or out, so the sign-in listener has to set it after its call and a
  // tip already sent away is not slid out again.
  mShowingSigninTip = false;
  engine::RectTransform* panel =
      mHelpfulHintsPanel ? mHelpfulHintsPanel->GetComponent<engine::RectTransform>() : nullptr;
  // Without a text the panel still slides and keeps its previous message.
  if (show && text && mMessageText) {
    mMessageText->SetText(*text);
    LocalizedText::UseDisplayFont(*mMessageText, LocalizedText::IsHindiShown(), mLatinFont);
  }
  if (!panel) return;
  engine::DOAnchorPos(*panel, show ? kShownPosition : kHiddenPosition, kSlideSeconds);
}

void HelpfulHintsPanelScript::StandAt(float height) {
  auto* panel = mHelpfulHintsPanel ? mHelpfulHintsPanel->GetComponent<engine::RectTransform>() : nullptr;
  if (!panel || height < 0) return;
  // Equal minimum and maximum y pin the panel to one horizontal line: 0.25 puts both at a quarter
  // of the height. The x anchors stay as they were.
  panel->SetAnchorMin({panel->anchorMin().x, height});
  panel->SetAnchorMax({panel->anchorMax().x, height});
}

void HelpfulHintsPanelScript::PuzzleGameStartedListener() {
  if (kFirstPuzzleRound.Get() != 0) return;
  StandAt(mPuzzleTipHeight);
  ShowHelpfulHintsPanel(true, mTranslation.getLocaleSpecificTranslation(kPuzzleTipKey));
  kFirstPuzzleRound.Set(1);
}

void HelpfulHintsPanelScript::WindowChangeListener(const GameEvents::WindowChanged& changed) {
  const bool signinScreen = changed.window == GameWindow::SIGNIN_SCREEN;
  if (!signinScreen) {
    // The sign-in tip is about the sign-in screen: it leaves with it.
    if (mShowingSigninTip) ShowHelpfulHintsPanel(false);
    return;
  }
  if (kSigninTipShown.Get() != 0) return;
  StandAt(mSigninTipHeight);
  ShowHelpfulHintsPanel(true, mTranslation.getLocaleSpecificTranslation(kSigninTipKey));
  mShowingSigninTip = true;
  kSigninTipShown.Set(1);
}

void HelpfulHintsPanelScript::Update() {
  const engine::Input& input = engine::Engine::Current().input();
  // Only the frame in which the first finger lands counts, so a finger held down since before the
  // tip arrived does not dismiss it.
  if (input.touchCount() < 1 || input.GetTouch(0).phase != engine::TouchPhase::Began) return;
  if (!mHelpfulHintsPanel || !mHelpfulHintsPanel->activeInHierarchy()) return;
  const auto* panel = mHelpfulHintsPanel->GetComponent<engine::RectTransform>();
  // Exactly at the shown place: the slide-in has finished.
  if (panel && panel->anchoredPosition().x == kShownPosition.x) ShowHelpfulHintsPanel(false);
}
