// GameController's screens: one screen replaces another by sliding in while
// the previous one slides out to the left, and every change is announced on
// the bus (WINDOW_CHANGED). Also the main menu's player details with the
// player's picture, and the plain dialog the screens show.

#include <memory>
#include <string>

#include "content/Model.h"
#include "content/Player.h"
#include "core/AudioManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/GameController.h"
#include "shell/dialogs/InfoDialog.h"
#include "shell/dialogs/InfoDialogWithAnimation.h"
#include "signin/SigninManager.h"

using engine::Log;

namespace {

// Filled on the main thread by the HTTP completion; the routine polls it.
struct PendingImage {
  bool done = false;
  engine::HttpResponse response;
};

}  // namespace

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
  return std::to_string(static_cast<int>(window));
}

void GameController::activatePanel(engine::RectTransform* panel) {
  if (!panel) {
    Log::Error("ERROR:activatePanel: arg is null");
    return;
  }
  // Panels are never hidden: the earlier ones wait off screen to the left.
  if (mPreviousPanel) engine::DOAnchorPos(*mPreviousPanel, {kPanelOffScreenX, 0}, kPanelOutSeconds, true);
  engine::DOAnchorPos(*panel, {0, 0}, kPanelInSeconds, true).SetEase(engine::Ease::InFlash);
  mPreviousPanel = panel;

  mEventParam.Clear();
  mEventParam.paramInt = static_cast<std::int32_t>(mCurrWindow);
  EventManager::TriggerEvent(EventManager::getEventName(EventManager::_events::WINDOW_CHANGED), &mEventParam);
}

void GameController::showSigninScreen() {
  Log::Info("showSigninScreen");
  if (mSkipButton) mSkipButton->SetActive(true);
  // The manager is a single instance made on first use, so it is always
  // there; an earlier Play Games sign-in on this device signs in by itself.
  SigninManager& signin = SigninManager::getInstance();
  if (signin.IsAutoSigninPossible(SigninManager::AUTHENTICATION_PROVIDERS::GOOGLE_PLAY_GAMES_SERVICES)) {
    if (mSkipButton) mSkipButton->SetActive(false);
    SigninToGooglePlayGamesService();
  }
  Log::Info("showSigninScreen");
  PlaySound("NewPanel");
  mCurrWindow = Windows::SIGNIN_SCREEN;
  activatePanel(mSigninPanel);
}

void GameController::showChoosePlayModeMenu() {
  Log::Info("showChoosePlayModeMenu");
  PlaySound("NewPanel");
  mCurrWindow = Windows::MODE_SELECTION_SCREEN;
  activatePanel(mGameSelectionPanel);
}

void GameController::ModeSelectionScr_PlayQuizBtnPressed() { showMainMenu(); }

void GameController::showMainMenu() {
  Log::Info("showMainMenu");
  CheckForAchievements();
  Log::Info("showMainMenu");
  PlaySound("NewPanel");
  if (mAnswerAdButton) mAnswerAdButton->SetInteractable(false);
  if (mModel && mModel->GetPlayerCount() > 0) ShowPlayerDetails();

  // The stored choice; a different value runs the language change.
  if (mDropdown) mDropdown->SetValue(engine::Settings::Shared().GetInt(USER_SELECTED_LANGUAGE, 0));

  mCurrWindow = Windows::MAIN_MENU;
  const int coins = mModel ? mModel->GetGoldCoinCountOfPlayer(mCurrentPlayerName) : 0;
  if (mMenuPlayerScoreText) mMenuPlayerScoreText->SetText(std::to_string(coins));
  activatePanel(mMainMenuUIPanel);
}

void GameController::ShowPlayerDetails() {
  const Player* player = mModel->getPlayer(mCurrentPlayerName);
  if (!player) {
    Log::Warning("showMainMenu: no profile named " + mCurrentPlayerName);
    return;
  }
  // Copies: the store may reload its list while the picture downloads.
  const std::string levelKey = player->getPlayerLevelAsString();
  const std::string photoUrl = player->mPhoto_url;
  ShowTranslatedText(mMenuPlayerLevelText, levelKey);
  if (mMenuPlayerNameText) mMenuPlayerNameText->SetText(mCurrentPlayerName);
  if (mMenuGem1ScoreText) mMenuGem1ScoreText->SetText(std::to_string(player->mGem1Count));
  if (mMenuGem2ScoreText) mMenuGem2ScoreText->SetText(std::to_string(player->mGem2Count));
  if (mMenuGem3ScoreText) mMenuGem3ScoreText->SetText(std::to_string(player->mGem3Count));
  StartCoroutine(DownloadImage(photoUrl));
}

void GameController::ShowTranslatedText(engine::Text* text, const std::string& key) {
  if (!text) return;
  text->SetText(getLocaleSpecificTranslation(key));
  UseFontForText(text, IsHindiShown());
}

bool GameController::IsHindiShown() {
  return engine::Localization::Shared().Language() == engine::Localization::kHindi;
}

const char* GameController::HindiDisplayFontFor(const std::string& latinFont) {
  return latinFont.ends_with("-Bold") ? kHindiDisplayFontBold : kHindiDisplayFont;
}

bool GameController::IsHindiDisplayFont(const std::string& fontName) {
  return fontName == kHindiDisplayFont || fontName == kHindiDisplayFontBold;
}

void GameController::UseFontForText(engine::Text* text, bool krutidev) {
  if (!text) return;
  // Krutidev codes are Latin-1 characters that only the display font draws
  // as Devanagari; any other text gets its own font back.
  const auto latin = mLatinFontOf.find(text);
  if (krutidev) {
    const std::string latinFont = latin == mLatinFontOf.end() ? text->fontName() : latin->second;
    if (latin == mLatinFontOf.end()) mLatinFontOf.emplace(text, latinFont);
    text->SetFontName(HindiDisplayFontFor(latinFont));
  } else if (latin != mLatinFontOf.end()) {
    text->SetFontName(latin->second);
    mLatinFontOf.erase(latin);
  }
}

engine::Routine GameController::DownloadImage(std::string url) {
  Log::Info("DownloadImage:AllocMem");
  // A profile without a picture address keeps the menu's own picture; there
  // is nothing to ask for, and nothing went wrong.
  if (url.empty()) co_return;
  auto pending = std::make_shared<PendingImage>();
  engine::Http::Shared().GetImage(url, [pending](const engine::HttpResponse& response) {
    pending->response = response;
    pending->done = true;
  });
  // A plain pointer in the condition: `pending` outlives the wait.
  co_await engine::WaitUntil{[image = pending.get()] { return image->done; }};
  const engine::HttpResponse& response = pending->response;
  if (!response.success) {
    Log::Error(response.error);
    co_return;
  }
  if (!mMenuAvatarImg) co_return;
  const engine::Vector2 sizePixels{static_cast<float>(response.image.width), static_cast<float>(response.image.height)};
  // The whole picture, pivot at its centre, named by the address it came from.
  mMenuAvatarImg->SetSprite(
      engine::Sprite::FromTexture(engine::Http::AddressForLog(url), url, sizePixels, {0.5f, 0.5f}));
}

void GameController::ReturnToMenu() { showChoosePlayModeMenu(); }

void GameController::CancelButtonClicked() { PlaySound("ButtonClick"); }

void GameController::ShowInfoDialog(const std::string& Title, const std::string& Msg, std::function<void()> okPressed,
                                    std::function<void()> cancelPressed) {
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
  ShowInfoDialog(getLocaleSpecificTranslation(titleKey), getLocaleSpecificTranslation(msgKey), std::move(okPressed),
                 std::move(cancelPressed));
  if (!mInfoDialog) return;
  UseFontForText(mInfoDialog->mDialogTitleText, IsHindiShown());
  UseFontForText(mInfoDialog->mDialogMsgText, IsHindiShown());
}

void GameController::ShowTranslatedAnimatedInfoDialog(const std::string& titleKey, const std::string& msgKey,
                                                      int animId, const std::string& okKey,
                                                      const std::string& cancelKey, std::function<void()> okPressed,
                                                      std::function<void()> cancelPressed) {
  if (!mInfoDialogWithAnimation) return;
  mInfoDialogWithAnimation->ShowAnimatedInfoDialog(
      getLocaleSpecificTranslation(titleKey), getLocaleSpecificTranslation(msgKey), animId,
      getLocaleSpecificTranslation(okKey), cancelKey.empty() ? std::string() : getLocaleSpecificTranslation(cancelKey),
      std::move(okPressed), std::move(cancelPressed));
  const bool hindi = IsHindiShown();
  for (engine::Text* text : {mInfoDialogWithAnimation->mDialogTitleText, mInfoDialogWithAnimation->mDialogMsgText,
                             mInfoDialogWithAnimation->mOkBtnText, mInfoDialogWithAnimation->mCancelBtnText})
    UseFontForText(text, hindi);
}

void GameController::CloseInfoDialog() {
  if (mInfoDialog) mInfoDialog->CloseInfoDialog();
}

void GameController::QuitApp() { engine::Application::Quit(); }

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
