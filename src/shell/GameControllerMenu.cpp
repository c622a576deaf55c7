// The quiz main menu's actions besides play and leaderboard: the language
// dropdown, music, share, rate, achievements and quit, and the answers of
// the rating dialog that a good score screen offers.

#include <memory>
#include <string>

#include "content/IndiaCities.h"
#include "content/Model.h"
#include "content/Mountains.h"
#include "content/Player.h"
#include "core/AudioManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Settings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "services/firebase/analytics/Analytics.h"
#include "services/playgames/PlayGames.h"
#include "services/review/ReviewManager.h"
#include "services/review/StoreListing.h"
#include "services/share/ShareSheet.h"
#include "shell/AudioPreferences.h"
#include "shell/GameController.h"
#include "shell/LocalizedText.h"
#include "signin/SigninManager.h"

using engine::Log;

namespace {

constexpr float kMenuActionDelaySeconds = 0.2f;   // the click sound plays before the sheet or the store opens
constexpr float kRatingReturnDelaySeconds = 1.0f;  // after "yes", back to the mode selection
// RestoreMusic starts this same track by its literal name, so the two strings have to stay equal:
// Stop in the audio button's handler ends the music only if it names the track that is playing.
constexpr const char* kMenuMusic = "Vareve_MainMenu";

void LogAnalyticsEvent(const std::string& name) { services::Analytics::DefaultInstance().LogEvent(name); }

// A review step's answer, filled on the main thread while the routine waits.
template <class T>
struct PendingReviewStep {
  // Polled by the waiting routine; result means something only once this is true, so a callback
  // has to fill result first and set done last.
  bool done = false;
  services::TaskResult<T> result;
};

}  // namespace

// Whatever is not HINDI counts as English, so code, the language name and the analytics event can
// only be one of two matching sets.
void GameController::DropdownValueChanged(engine::Dropdown& dropdown) {
  const bool hindi = dropdown.value() == HINDI;
  const int code = hindi ? HINDI : ENGLISH;
  Log::Info(hindi ? "Using Hindi localization settings " : "We are using English localization settings ");
  const char* language = hindi ? engine::Localization::kHindi : engine::Localization::kEnglish;

  if (mModel) mModel->LanguageChanged(code);
  if (mIndianCities) mIndianCities->languageChanged();
  if (mIndianMountains) mIndianMountains->languageChanged();
  engine::Localization::Shared().SetLanguage(language);
  LogAnalyticsEvent(hindi ? "Hindi_Selected" : "English_Selected");
  // Stored before updateObjectNamesForLocale, which takes the map's names from the stored
  // language; the other way round the map would keep the previous one.
  engine::Settings::Shared().SetInt(USER_SELECTED_LANGUAGE, code);
  updateObjectNamesForLocale();
  // Without a model, or without a player of the current name, the level text stays as it is.
  if (const Player* player = mModel ? mModel->getPlayer(mCurrentPlayerName) : nullptr)
    ShowTranslatedText(mMenuPlayerLevelText, player->getPlayerLevelAsString());
}

void GameController::MainMenuUI_AudioBtnClicked() {
  LogAnalyticsEvent("AudioBtnClicked");
  Log::Info("MainMenuUI_AudioBtnClicked");
  PlaySound("ButtonClick");
  AudioManager* sounds = Sounds();
  // mute is the new state, not the present one: with music on, musicMuted() is false, so true is
  // stored and the track stops; the next click stores false and plays it again.
  const bool mute = !AudioPreferences::musicMuted();
  AudioPreferences::SetMusicMuted(mute);
  ShowAudioPreferences();
  // Checked only after the preference is stored and shown, so the player's choice is kept even
  // without an AudioManager.
  if (!sounds) return;
  if (mute) {
    sounds->Stop(kMenuMusic);
  } else {
    sounds->Play(kMenuMusic, true);
  }
}

void GameController::MainMenuUI_SoundsBtnClicked() {
  Log::Info("MainMenuUI_SoundsBtnClicked");
  AudioPreferences::SetEffectsMuted(!AudioPreferences::effectsMuted());
  // This also hands the new setting to the AudioManager, so it has to come before the click sound
  // below.
  ShowAudioPreferences();
  PlaySound("ButtonClick");  // heard only when effects came on: the player hears the answer
}

void GameController::MainMenuUI_VolumeBtnClicked() {
  AudioPreferences::SetVolumePercent(AudioPreferences::NextVolumePercent(AudioPreferences::volumePercent()));
  Log::Info("MainMenuUI_VolumeBtnClicked:" + std::to_string(AudioPreferences::volumePercent()));
  ShowAudioPreferences();
  PlaySound("ButtonClick");  // at the new volume
}

// Reads everything from AudioPreferences, so callers store a change before calling. Each button
// and caption is optional, and the AudioManager is brought into line in the same pass.
void GameController::ShowAudioPreferences() {
  if (mMuteMusicButton)
    mMuteMusicButton->SetSprite(AudioPreferences::musicMuted() ? mSpriteAudioMuted : mSpriteAudioUnmuted);
  if (mMuteSoundsButton)
    mMuteSoundsButton->SetSprite(AudioPreferences::effectsMuted() ? mSpriteAudioMuted : mSpriteAudioUnmuted);
  if (mMusicCaption) mMusicCaption->SetKey(AudioPreferences::MusicCaptionKey());
  if (mSoundsCaption) mSoundsCaption->SetKey(AudioPreferences::EffectsCaptionKey());
  if (mVolumeCaption) mVolumeCaption->SetKey(AudioPreferences::VolumeCaptionKey());
  if (AudioManager* sounds = Sounds()) AudioPreferences::Apply(*sounds);
}

void GameController::MainMenuUI_ShareBtnClicked() {
  LogAnalyticsEvent("ShareBtnClicked");
  Log::Info("MainMenuUI_ShareBtnClicked");
  PlaySound("ButtonClick");
  // The name ties the two calls together: Invoke has to use the string the method was registered
  // under.
  RegisterMethod("shareLink", [this] { shareLink(); });
  Invoke("shareLink", kMenuActionDelaySeconds);
}

void GameController::shareLink() {
  // Shared text leaves the game: it goes out in Unicode, not in the codes
  // of the game's Hindi display font.
  const engine::Localization& texts = engine::Localization::Shared();
  const auto outcome =
      services::ShareSheet::DefaultInstance().Share(texts.Translate("share_title"), texts.Translate("share_body"));
  // Nothing else on a desktop shows that the invitation went anywhere: a short note says it was copied.
  if (outcome != services::ShareSheet::Outcome::Copied || !mShareToast) return;
  mShareToast->SetActive(true);
  RegisterMethod("HideShareToast", [this] {
    if (mShareToast) mShareToast->SetActive(false);
  });
  // Drops the hide still pending from an earlier share. Otherwise a second share halfway through
  // the note's time would see its note vanish after only half of it.
  CancelInvoke("HideShareToast");
  Invoke("HideShareToast", kShareToastSeconds);
}

void GameController::MainMenuUI_RateBtnClicked() {
  LogAnalyticsEvent("RateBtnClicked");
  Log::Info("MainMenuUI_RateBtnClicked");
  PlaySound("ButtonClick");
  RegisterMethod("rateApp", [this] { rateApp(); });
  Invoke("rateApp", kMenuActionDelaySeconds);
}

void GameController::rateApp() { engine::Application::OpenURL(services::StoreListing::PageUrl()); }

// Goes through the button's handler, so this path also logs RateBtnClicked, plays the click and
// waits the 0.2 seconds before the store page opens.
void GameController::ShowPlaystorePage() {
  showMainMenu();
  MainMenuUI_RateBtnClicked();
}

void GameController::MainMenuUI_AchievementsBtnClicked() {
  LogAnalyticsEvent("achievement_btn_clicked");
  // Only a Play Games sign-in counts here; a player signed in some other way gets the dialog too.
  if (SigninManager::getInstance().IsSignedIn(SigninManager::AUTHENTICATION_PROVIDERS::GOOGLE_PLAY_GAMES_SERVICES)) {
    services::PlayGames::DefaultInstance().ShowAchievementsUI();
    return;
  }
  ShowTranslatedInfoDialog("achievements_signin_title", "achievements_signin_body", [this] { gotoSigninScreen(); },
                           [this] { doNothing(); });
}

// Shows the screen first, then acts as if its sign-in button had been pressed, which spares the
// player a second click.
void GameController::gotoSigninScreen() {
  showSigninScreen();
  SigninScr_SigninBtnClicked();
}

void GameController::doNothing() { Log::Info("Doing nothing"); }

void GameController::MainMenuUI_QuitGame() {
  PlaySound("QuitGame");
  engine::Application::Quit();
}

// The review and the return to the menu run side by side: ReturnToMenu comes after one second
// whether or not the review has answered.
void GameController::askRating() {
  LogAnalyticsEvent("UserLikesGame");
  StartCoroutine(RequestInAppReview());
  RegisterMethod("ReturnToMenu", [this] { ReturnToMenu(); });
  Invoke("ReturnToMenu", kRatingReturnDelaySeconds);
}

engine::Routine GameController::RequestInAppReview() {
  services::ReviewManager& review = services::ReviewManager::DefaultInstance();
  // Shared with the callback, which holds its own copy, so a late answer still has somewhere to
  // write if the routine is already gone. The wait below can use a bare pointer because the
  // routine itself keeps flow alive.
  auto flow = std::make_shared<PendingReviewStep<services::ReviewInfo>>();
  review.RequestReviewFlow([flow](const services::TaskResult<services::ReviewInfo>& result) {
    flow->result = result;
    flow->done = true;
  });
  co_await engine::WaitUntil{[step = flow.get()] { return step->done; }};
  if (!flow->result.IsCompleted()) co_return;  // no review now: nothing to tell the player

  auto launch = std::make_shared<PendingReviewStep<services::NoValue>>();
  // The second step needs the ReviewInfo from the first, so it can start only after the completed
  // check above.
  review.LaunchReviewFlow(flow->result.value, [launch](const services::TaskResult<services::NoValue>& result) {
    launch->result = result;
    launch->done = true;
  });
  co_await engine::WaitUntil{[step = launch.get()] { return step->done; }};
}

// The counterpart of askRating: no review and no delay, straight to the mode selection.
void GameController::UserDislikesGame() {
  LogAnalyticsEvent("UserDislikesGame");
  showChoosePlayModeMenu();
}
