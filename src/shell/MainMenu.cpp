// The quiz's main menu: the player's details with the player's picture,
// and the menu's actions besides play and leaderboard (the language
// dropdown, music, share, rate, achievements and quit, and the answers of
// the rating dialog that a good score screen offers).

#include "shell/MainMenu.h"

#include <cstdint>
#include <memory>
#include <string>

#include "content/ContentStoredSettings.h"
#include "content/Model.h"
#include "content/Player.h"
#include "core/AudioManager.h"
#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Settings.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/firebase/analytics/Analytics.h"
#include "services/playgames/PlayGames.h"
#include "services/review/ReviewManager.h"
#include "services/review/StoreListing.h"
#include "services/share/ShareSheet.h"
#include "shell/AudioPreferences.h"
#include "shell/LocalizedText.h"
#include "shell/MainMenuHost.h"
#include "shell/Translation.h"
#include "signin/SigninManager.h"

using engine::Log;

namespace {

constexpr float kMenuActionDelaySeconds = 0.2f;    // the click sound plays before the sheet or the store opens
constexpr float kRatingReturnDelaySeconds = 1.0f;  // after "yes", back to the mode selection
constexpr const char* kMenuMusic = "Vareve_MainMenu";

void LogAnalyticsEvent(const std::string& name) { services::Analytics::DefaultInstance().LogEvent(name); }

// Filled on the main thread by the HTTP completion; the routine polls it.
struct PendingImage {
  bool done = false;
  engine::HttpResponse response;
};

// A review step's answer, filled on the main thread while the routine waits.
template <class T>
struct PendingReviewStep {
  bool done = false;
  services::TaskResult<T> result;
};

}  // namespace

MainMenu::MainMenu(MainMenuHost& host) : mHost(host) {}

// ---- The menu and the player's details ----

void MainMenu::showMainMenu() {
  Log::Info("showMainMenu");
  mHost.CheckForAchievements();
  Log::Info("showMainMenu");
  mHost.PlaySound("NewPanel");
  mHost.DisableAnswerAdButton();
  Model* model = mHost.model();
  if (model && model->GetPlayerCount() > 0) ShowPlayerDetails();

  // The stored choice; a different value runs the language change.
  if (mDropdown) mDropdown->SetValue(ContentStoredSettings::kUserSelectedLanguage.Get());

  mHost.SetCurrentWindow(GameWindow::MAIN_MENU);
  const int coins = model ? model->GetGoldCoinCountOfPlayer(mHost.CurrentPlayerName()) : 0;
  if (mMenuPlayerScoreText) mMenuPlayerScoreText->SetText(std::to_string(coins));
  mHost.activatePanel(mMainMenuUIPanel);
}

void MainMenu::ShowPlayerDetails() {
  const std::string& name = mHost.CurrentPlayerName();
  const Player* player = mHost.model()->getPlayer(name);
  if (!player) {
    Log::Warning("showMainMenu: no profile named " + name);
    return;
  }
  // Copies: the store may reload its list while the picture downloads.
  const std::string levelKey = player->getPlayerLevelAsString();
  const std::string photoUrl = player->mPhoto_url;
  mHost.ShowTranslatedText(mMenuPlayerLevelText, levelKey);
  if (mMenuPlayerNameText) mMenuPlayerNameText->SetText(name);
  if (mMenuGem1ScoreText) mMenuGem1ScoreText->SetText(std::to_string(player->mGem1Count));
  if (mMenuGem2ScoreText) mMenuGem2ScoreText->SetText(std::to_string(player->mGem2Count));
  if (mMenuGem3ScoreText) mMenuGem3ScoreText->SetText(std::to_string(player->mGem3Count));
  mHost.Behaviour().StartCoroutine(DownloadImage(photoUrl));
}

engine::Routine MainMenu::DownloadImage(std::string url) {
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

// ---- The menu's buttons ----

void MainMenu::DropdownValueChanged(engine::Dropdown& dropdown) {
  const bool hindi = dropdown.value() == HINDI;
  const int code = hindi ? HINDI : ENGLISH;
  Log::Info(hindi ? "Using Hindi localization settings " : "We are using English localization settings ");
  const char* language = hindi ? engine::Localization::kHindi : engine::Localization::kEnglish;

  Model* model = mHost.model();
  if (model) model->LanguageChanged(code);
  mHost.CataloguesLanguageChanged();
  engine::Localization::Shared().SetLanguage(language);
  LogAnalyticsEvent(hindi ? "Hindi_Selected" : "English_Selected");
  ContentStoredSettings::kUserSelectedLanguage.Set(code);
  mHost.updateObjectNamesForLocale();
  if (const Player* player = model ? model->getPlayer(mHost.CurrentPlayerName()) : nullptr)
    mHost.ShowTranslatedText(mMenuPlayerLevelText, player->getPlayerLevelAsString());
}

void MainMenu::MainMenuUI_AudioBtnClicked() {
  LogAnalyticsEvent("AudioBtnClicked");
  Log::Info("MainMenuUI_AudioBtnClicked");
  mHost.PlaySound("ButtonClick");
  AudioManager* sounds = mHost.Sounds();
  const bool mute = !AudioPreferences::musicMuted();
  AudioPreferences::SetMusicMuted(mute);
  ShowAudioPreferences();
  if (!sounds) return;
  if (mute) {
    sounds->Stop(kMenuMusic);
  } else {
    sounds->Play(kMenuMusic, true);
  }
}

void MainMenu::MainMenuUI_SoundsBtnClicked() {
  Log::Info("MainMenuUI_SoundsBtnClicked");
  AudioPreferences::SetEffectsMuted(!AudioPreferences::effectsMuted());
  ShowAudioPreferences();
  mHost.PlaySound("ButtonClick");  // heard only when effects came on: the player hears the answer
}

void MainMenu::MainMenuUI_VolumeBtnClicked() {
  AudioPreferences::SetVolumePercent(AudioPreferences::NextVolumePercent(AudioPreferences::volumePercent()));
  Log::Info("MainMenuUI_VolumeBtnClicked:" + std::to_string(AudioPreferences::volumePercent()));
  ShowAudioPreferences();
  mHost.PlaySound("ButtonClick");  // at the new volume
}

void MainMenu::ShowAudioPreferences() {
  if (mMuteMusicButton)
    mMuteMusicButton->SetSprite(AudioPreferences::musicMuted() ? mSpriteAudioMuted : mSpriteAudioUnmuted);
  if (mMuteSoundsButton)
    mMuteSoundsButton->SetSprite(AudioPreferences::effectsMuted() ? mSpriteAudioMuted : mSpriteAudioUnmuted);
  if (mMusicCaption) mMusicCaption->SetKey(AudioPreferences::MusicCaptionKey());
  if (mSoundsCaption) mSoundsCaption->SetKey(AudioPreferences::EffectsCaptionKey());
  if (mVolumeCaption) mVolumeCaption->SetKey(AudioPreferences::VolumeCaptionKey());
  if (AudioManager* sounds = mHost.Sounds()) AudioPreferences::Apply(*sounds);
}

void MainMenu::MainMenuUI_ShareBtnClicked() {
  LogAnalyticsEvent("ShareBtnClicked");
  Log::Info("MainMenuUI_ShareBtnClicked");
  mHost.PlaySound("ButtonClick");
  mHost.RegisterMethod("shareLink", [this] { shareLink(); });
  mHost.Behaviour().Invoke("shareLink", kMenuActionDelaySeconds);
}

void MainMenu::shareLink() {
  // Shared text leaves the game: it goes out in Unicode, not in the codes
  // of the game's Hindi display font.
  const engine::Localization& texts = engine::Localization::Shared();
  const auto outcome =
      services::ShareSheet::DefaultInstance().Share(texts.Translate("share_title"), texts.Translate("share_body"));
  // Nothing else on a desktop shows that the invitation went anywhere: a short note says it was copied.
  if (outcome != services::ShareSheet::Outcome::Copied || !mShareToast) return;
  mShareToast->SetActive(true);
  mHost.RegisterMethod("HideShareToast", [this] {
    if (mShareToast) mShareToast->SetActive(false);
  });
  mHost.Behaviour().CancelInvoke("HideShareToast");
  mHost.Behaviour().Invoke("HideShareToast", kShareToastSeconds);
}

void MainMenu::MainMenuUI_RateBtnClicked() {
  LogAnalyticsEvent("RateBtnClicked");
  Log::Info("MainMenuUI_RateBtnClicked");
  mHost.PlaySound("ButtonClick");
  mHost.RegisterMethod("rateApp", [this] { rateApp(); });
  mHost.Behaviour().Invoke("rateApp", kMenuActionDelaySeconds);
}

void MainMenu::rateApp() { engine::Application::OpenURL(services::StoreListing::PageUrl()); }

void MainMenu::ShowPlaystorePage() {
  showMainMenu();
  MainMenuUI_RateBtnClicked();
}

void MainMenu::MainMenuUI_AchievementsBtnClicked() {
  LogAnalyticsEvent("achievement_btn_clicked");
  if (SigninManager::getInstance().IsSignedIn(SigninManager::AUTHENTICATION_PROVIDERS::GOOGLE_PLAY_GAMES_SERVICES)) {
    services::PlayGames::DefaultInstance().ShowAchievementsUI();
    return;
  }
  mHost.ShowTranslatedInfoDialog(
      "achievements_signin_title", "achievements_signin_body", [this] { gotoSigninScreen(); }, [this] { doNothing(); });
}

void MainMenu::gotoSigninScreen() {
  mHost.showSigninScreen();
  mHost.SigninScr_SigninBtnClicked();
}

void MainMenu::doNothing() { Log::Info("Doing nothing"); }

void MainMenu::MainMenuUI_QuitGame() {
  mHost.PlaySound("QuitGame");
  engine::Application::Quit();
}

void MainMenu::askRating() {
  LogAnalyticsEvent("UserLikesGame");
  mHost.Behaviour().StartCoroutine(RequestInAppReview());
  mHost.RegisterMethod("ReturnToMenu", [this] { mHost.ReturnToMenu(); });
  mHost.Behaviour().Invoke("ReturnToMenu", kRatingReturnDelaySeconds);
}

engine::Routine MainMenu::RequestInAppReview() {
  services::ReviewManager& review = services::ReviewManager::DefaultInstance();
  auto flow = std::make_shared<PendingReviewStep<services::ReviewInfo>>();
  review.RequestReviewFlow([flow](const services::TaskResult<services::ReviewInfo>& result) {
    flow->result = result;
    flow->done = true;
  });
  co_await engine::WaitUntil{[step = flow.get()] { return step->done; }};
  if (!flow->result.IsCompleted()) co_return;  // no review now: nothing to tell the player

  auto launch = std::make_shared<PendingReviewStep<services::NoValue>>();
  review.LaunchReviewFlow(flow->result.value, [launch](const services::TaskResult<services::NoValue>& result) {
    launch->result = result;
    launch->done = true;
  });
  co_await engine::WaitUntil{[step = launch.get()] { return step->done; }};
}

void MainMenu::UserDislikesGame() {
  LogAnalyticsEvent("UserDislikesGame");
  mHost.showChoosePlayModeMenu();
}

void MainMenu::ShowMenuCounts(std::int64_t coins, std::int64_t gem1, std::int64_t gem2, std::int64_t gem3) {
  const std::int64_t counts[] = {coins, gem1, gem2, gem3};
  engine::Text* texts[] = {mMenuPlayerScoreText, mMenuGem1ScoreText, mMenuGem2ScoreText, mMenuGem3ScoreText};
  for (int i = 0; i < 4; ++i)
    if (texts[i]) texts[i]->SetText(std::to_string(counts[i]));
}
