// GameController's screens: one screen replaces another by sliding in while
// the previous one slides out to the left, and every change is announced on
// the bus (WINDOW_CHANGED). Also the texts' fonts in the player's language,
// the sounds, and the plain dialogs the screens show.

#include <string>

#include "content/IndiaCities.h"
#include "content/Mountains.h"
#include "core/AudioManager.h"
#include "core/GameEvents.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/GameController.h"
#include "shell/LocalizedText.h"
#include "shell/dialogs/InfoDialog.h"
#include "shell/dialogs/InfoDialogWithAnimation.h"

using engine::Log;

// Opening a screen runs in a fixed order: the caller stores the new window in mCurrWindow, then
// hands its panel to activatePanel, which starts the slides and raises the event with that stored
// value. mPreviousPanel carries the panel on show from one change to the next. Texts and dialogs
// share a second piece of state, mLatinFontOf, which remembers a text's own font for as long as it
// is drawn in the Hindi one. Sounds go through one lookup that may find no player, in which case
// the game carries on silently.
std::string GameController::WindowName(Windows window) {
  switch (window) {
    case Windows::MAIN_MENU:
      return "MAIN_MENU";
    case Windows::GAME_SCREEN:
      return "GAME_SCREEN";
    case Windows::SIGNIN_SCREEN:
      return "SIGNIN_SCREEN";
    case Windows::GAME_SCORE_SCREEN:
      return "GAME_SCORE_SCREEN";
    case Windows::LEADER_BOARD_SCREEN:
      return "LEADER_BOARD_SCREEN";
    case Windows::PUZZLE_SCREEN:
      return "PUZZLE_SCREEN";
    case Windows::PUZZLE_SCORE_SCREEN:
      return "PUZZLE_SCORE_SCREEN";
    case Windows::MODE_SELECTION_SCREEN:
      return "MODE_SELECTION_SCREEN";
    case Windows::NONE:
      return "NONE";
  }
  // Reached by a value with no case above, which is then named by its number: a window with value
  // 12 gives "12". Without a default label, compilers that check switches over enums can point out
  // a missing case.
  return std::to_string(static_cast<int>(window));
}

// Set mCurrWindow before calling: the event carries that field, and nothing here derives the
// window from the panel. A null panel leaves the previous one in place and raises no event.
void GameController::activatePanel(engine::RectTransform* panel) {
  if (!panel) {
    Log::Error("ERROR:activatePanel: arg is null");
    return;
  }
  // Panels are never hidden: the earlier ones wait off screen to the left.
  if (mPreviousPanel) engine::DOAnchorPos(*mPreviousPanel, {kPanelOffScreenX, 0}, kPanelOutSeconds, true);
  engine::DOAnchorPos(*panel, {0, 0}, kPanelInSeconds, true).SetEase(engine::Ease::InFlash);
  // Stored only after the old panel has been sent out; earlier, the new panel would be the one
  // sent off screen.
  mPreviousPanel = panel;

  // Raised as the slides start, so listeners can't take it as a sign that the panel has arrived.
  GameEvents::Raise(GameEvents::WindowChanged{mCurrWindow});
}

void GameController::showChoosePlayModeMenu() {
  Log::Info("showChoosePlayModeMenu");
  PlaySound("NewPanel");
  mCurrWindow = Windows::MODE_SELECTION_SCREEN;
  activatePanel(mGameSelectionPanel);
}

// Leads to the main menu, not straight into a round.
void GameController::ModeSelectionScr_PlayQuizBtnPressed() { showMainMenu(); }

void GameController::ShowTranslatedText(engine::Text* text, const std::string& key) {
  if (!text) return;
  text->SetText(getLocaleSpecificTranslation(key));
  UseFontForText(text, LocalizedText::IsHindiShown());
}

// Safe to repeat with the same flag: the Latin font is recorded on the first switch to Krutidev
// only. A text in "Foo-Bold" gets the bold display font, a second call with true finds "Foo-Bold"
// in the map again, and a call with false puts it back.
void GameController::UseFontForText(engine::Text* text, bool krutidev) {
  if (!text) return;
  // Krutidev codes are Latin-1 characters that only the display font draws
  // as Devanagari; any other text gets its own font back.
  const auto latin = mLatinFontOf.find(text);
  if (krutidev) {
    const std::string latinFont = latin == mLatinFontOf.end() ? text->fontName() : latin->second;
    // Recording on every call would store the display font as the Latin one, and the text could
    // never return to its own.
    if (latin == mLatinFontOf.end()) mLatinFontOf.emplace(text, latinFont);
    text->SetFontName(HindiDisplayFontFor(latinFont));
  } else if (latin != mLatinFontOf.end()) {
    text->SetFontName(latin->second);
    // Erased after its last use, since erasing invalidates the iterator. The next switch to
    // Krutidev reads the text's font afresh.
    mLatinFontOf.erase(latin);
  }
}

void GameController::ReturnToMenu() { showChoosePlayModeMenu(); }

void GameController::CancelButtonClicked() { PlaySound("ButtonClick"); }

void GameController::ShowInfoDialog(const std::string& Title, const std::string& Msg, std::function<void()> okPressed,
                                    std::function<void()> cancelPressed) {
  // Without a dialog neither callback is called, so a caller can't count on getting an answer.
  if (!mInfoDialog) {
    Log::Error("ShowInfoDialog: the scene has no info dialog for: " + Title);
    return;
  }
  // Texts given as they are: drawn in the texts' own fonts.
  UseFontForText(mInfoDialog->mDialogTitleText, false);
  UseFontForText(mInfoDialog->mDialogMsgText, false);
  mInfoDialog->ShowInfoDialog(Title, Msg, std::move(okPressed), std::move(cancelPressed));
}

void GameController::ShowTranslatedInfoDialog(const std::string& titleKey, const std::string& msgKey,
                                              std::function<void()> okPressed, std::function<void()> cancelPressed) {
  // Has to come before the font calls below, because ShowInfoDialog puts both texts back in their
  // Latin fonts.
  ShowInfoDialog(getLocaleSpecificTranslation(titleKey), getLocaleSpecificTranslation(msgKey), std::move(okPressed),
                 std::move(cancelPressed));
  // ShowInfoDialog returns nothing when the dialog is absent, so it is checked again before its
  // texts are touched.
  if (!mInfoDialog) return;
  UseFontForText(mInfoDialog->mDialogTitleText, LocalizedText::IsHindiShown());
  UseFontForText(mInfoDialog->mDialogMsgText, LocalizedText::IsHindiShown());
}

void GameController::ShowTranslatedAnimatedInfoDialog(const std::string& titleKey, const std::string& msgKey,
                                                      int animId, const std::string& okKey,
                                                      const std::string& cancelKey, std::function<void()> okPressed,
                                                      std::function<void()> cancelPressed) {
  if (!mInfoDialogWithAnimation) return;
  // An empty cancelKey is passed on as an empty label and is not looked up as a translation.
  mInfoDialogWithAnimation->ShowAnimatedInfoDialog(
      getLocaleSpecificTranslation(titleKey), getLocaleSpecificTranslation(msgKey), animId,
      getLocaleSpecificTranslation(okKey), cancelKey.empty() ? std::string() : getLocaleSpecificTranslation(cancelKey),
      std::move(okPressed), std::move(cancelPressed));
  // Applied in both languages: false restores the Latin fonts after an earlier showing in Hindi.
  const bool hindi = LocalizedText::IsHindiShown();
  for (engine::Text* text : {mInfoDialogWithAnimation->mDialogTitleText, mInfoDialogWithAnimation->mDialogMsgText,
                             mInfoDialogWithAnimation->mOkBtnText, mInfoDialogWithAnimation->mCancelBtnText})
    UseFontForText(text, hindi);
}

void GameController::CloseInfoDialog() {
  if (mInfoDialog) mInfoDialog->CloseInfoDialog();
}

void GameController::QuitApp() { engine::Application::Quit(); }

// The shared player is looked up on each call and not kept, so one that becomes available later is
// still found. Callers must handle null.
AudioManager* GameController::Sounds() const {
  if (mAudioManager) return mAudioManager;
  try {
    return &AudioManager::getInstance();
  } catch (const AudioManagerException& error) {
    Log::Warning(std::string("GameController: no sound player: ") + error.what());
    return nullptr;
  }
}

void GameController::PlaySound(const std::string& name) {
  if (AudioManager* sounds = Sounds()) sounds->Play(name, false);
}

// Either catalogue may be absent; the other is still told.
void GameController::CataloguesLanguageChanged() {
  if (mIndianCities) mIndianCities->languageChanged();
  if (mIndianMountains) mIndianMountains->languageChanged();
}
