#pragma once
// The hub of the game scene "IndiaMapScene". Each feature is a class of its
// own folder that sees the rest of the game only through its host (an
// extension of core/GameHost.h): quiz/ QuizLabels, QuizAnswering, QuizHelp,
// QuizScoreScreen, QuizRound, DragQuestion (QuizHost); puzzle/ PuzzleScreens;
// ads/ AdGate; signin/ SigninScreen; achievements/ AchievementsCheck; shell/
// LeaderboardScreen, MainMenu. The controller derives from them all, so the
// game's names keep one meaning (controller.ShowQuestion(), c.mPlayerScore),
// and serves their hosts: the scene component's life
// (GameControllerLifecycle.cpp), the screens, dialogs, texts and sounds
// (GameControllerScreens.cpp, GameControllerQuizHost.cpp), the quiz score
// screen's ranking rows (ScoreScreenRanking.cpp), and the calls one feature
// makes of another, passed on. Scene references are filled in when the scene
// is built (app/scene/GameControllerWiring.cpp). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "achievements/AchievementsCheck.h"
#include "ads/AdGate.h"
#include "ads/AdHost.h"
#include "core/EventManager.h"
#include "core/GameWindow.h"
#include "engine/Component.h"
#include "puzzle/HelpfulHintsPanelScript.h"
#include "puzzle/PuzzleHost.h"
#include "puzzle/PuzzleScreens.h"
#include "quiz/DragQuestion.h"
#include "quiz/QuizAnswering.h"
#include "quiz/QuizHelp.h"
#include "quiz/QuizHost.h"
#include "quiz/QuizLabels.h"
#include "quiz/QuizRound.h"
#include "quiz/QuizScoreScreen.h"
#include "services/firebase/messaging/CloudMessaging.h"
#include "shell/HindiDisplayFont.h"
#include "shell/LeaderboardHost.h"
#include "shell/LeaderboardScreen.h"
#include "shell/MainMenu.h"
#include "shell/MainMenuHost.h"
#include "shell/Translation.h"
#include "signin/SigninHost.h"
#include "signin/SigninScreen.h"

class InfoDialog;
class InfoDialogWithAnimation;

namespace services {
class FirebaseAuth;
enum class DependencyStatus;
}  // namespace services

class GameController : public engine::Component,
                       private QuizHost,
                       private PuzzleHost,
                       private AdHost,
                       private SigninHost,
                       private LeaderboardHost,
                       private MainMenuHost,
                       public QuizLabels,
                       public QuizAnswering,
                       public QuizHelp,
                       public QuizScoreScreen,
                       public QuizRound,
                       public DragQuestion,
                       public PuzzleScreens,
                       public AchievementsCheck,
                       public AdGate,
                       public SigninScreen,
                       public LeaderboardScreen,
                       public MainMenu,
                       public HindiDisplayFont {
 public:
  // The screens (core/GameWindow.h); the current one is mCurrWindow. Every
  // change raises WINDOW_CHANGED with the value in paramInt.
  using Windows = GameWindow;
  // The enumerator's name ("SIGNIN_SCREEN"); a value outside it as its number.
  static std::string WindowName(Windows window);

  // ---- Constants ----
  static constexpr int layerHighlighted = 13;
  static constexpr int layerStates = 8;
  // Where a screen waits when it is not shown, and how screens slide (canvas units, seconds).
  static constexpr float kPanelOffScreenX = -800;
  static constexpr float kPanelOutSeconds = 1.0f;
  static constexpr float kPanelInSeconds = 0.6f;
  // Stored-settings key, declared with its default where it belongs.
  static constexpr const char* SIGNIN_TIP_SHOWN = HelpfulHintsPanelScript::kSigninTipShown.key();
  // Key names the controller holds but nothing reads or writes.
  static constexpr const char* PIC_URL = "PIC_URL";
  static constexpr const char* VARDELL_TRILOGY = "VARDELL_TRILOGY";

  GameController();
  ~GameController() override;

  // ---- Scene references (set when the scene is built) ----
  engine::RectTransform* mGameUIPanel = nullptr;
  engine::RectTransform* mScorePanel = nullptr;
  engine::RectTransform* mGameSelectionPanel = nullptr;
  // The score screen's rank rows (the leaderboard's answers fill them).
  engine::RectTransform* mPanelUserRank1 = nullptr;
  engine::RectTransform* mPanelUserRank2 = nullptr;
  engine::RectTransform* mPanelUserRank3 = nullptr;
  AudioManager* mAudioManager = nullptr;                        // null: the game's one sound player
  InfoDialog* mInfoDialog = nullptr;                            // the plain dialog on "DialogCanvas"
  InfoDialogWithAnimation* mInfoDialogWithAnimation = nullptr;  // the animated dialog on "DialogCanvas"

  // ---- Screens (GameControllerScreens.cpp) ----
  Windows currentWindow() const override { return mCurrWindow; }
  void SetCurrentWindow(Windows window) override { mCurrWindow = window; }
  void activatePanel(engine::RectTransform* panel) override;
  void showChoosePlayModeMenu() override;
  void ReturnToMenu() override;
  void CancelButtonClicked();
  // The mode selection screen's quiz button: the quiz's main menu.
  void ModeSelectionScr_PlayQuizBtnPressed();
  // The plain dialog (forwarded to InfoDialog).
  void ShowInfoDialog(const std::string& Title, const std::string& Msg, std::function<void()> okPressed = {},
                      std::function<void()> cancelPressed = {}) override;
  // The same with the translations of two text keys, drawn in the display
  // font of the language.
  void ShowTranslatedInfoDialog(const std::string& titleKey, const std::string& msgKey,
                                std::function<void()> okPressed = {},
                                std::function<void()> cancelPressed = {}) override;
  // The animated dialog with the translations of its text keys (an empty
  // cancel key: no cancel button), every text in the display font of the language.
  void ShowTranslatedAnimatedInfoDialog(const std::string& titleKey, const std::string& msgKey, int animId,
                                        const std::string& okKey, const std::string& cancelKey,
                                        std::function<void()> okPressed = {},
                                        std::function<void()> cancelPressed = {}) override;
  void CloseInfoDialog() override;
  void QuitApp() override;

  // ---- Texts, the player, the model ----
  std::string getLocaleSpecificTranslation(const std::string& key) const override;
  void setLocale() const override;
  bool isMusicMuted() const override;
  const std::string& CurrentPlayerName() const override { return mCurrentPlayerName; }
  // The model facade found at start-up (none before).
  Model* model() const override { return mModel; }

  // The platform paused (true) or resumed (false) the game.
  void OnApplicationPause(bool pause) override;

  // ---- What one feature asks of another, passed on ----
  void showMainMenu() override { MainMenu::showMainMenu(); }
  void askRating() override { MainMenu::askRating(); }
  void UserDislikesGame() override { MainMenu::UserDislikesGame(); }
  void ShowMenuCounts(std::int64_t coins, std::int64_t gem1, std::int64_t gem2, std::int64_t gem3) override {
    MainMenu::ShowMenuCounts(coins, gem1, gem2, gem3);
  }
  void showSigninScreen() override { SigninScreen::showSigninScreen(); }
  void SigninScr_SigninBtnClicked() override { SigninScreen::SigninScr_SigninBtnClicked(); }
  const std::optional<services::FirebaseUser>& SignedInCloudUser() const override { return mFirebaseUser; }
  bool CloudSignInDone() const override { return mFirebaseAuthenticationDone; }
  const std::string& PlayerPictureUrl() const override { return mUserProfilePicURL; }
  void CheckForAchievements() override { AchievementsCheck::CheckForAchievements(); }
  void setupAds() override { AdGate::setupAds(); }
  void ShowBannerAd() override { AdGate::ShowBannerAd(); }
  void DisposeBannerAd() override { AdGate::DisposeBannerAd(); }
  bool ShowInterstitialAd() override { return AdGate::ShowInterstitialAd(); }
  void ShowRewardedAd() override { AdGate::ShowRewardedAd(); }
  bool isConfirmBeforeShowingRewardedAdEnabled() const override {
    return AdGate::isConfirmBeforeShowingRewardedAdEnabled();
  }
  void DisableAnswerAdButton() override { AdGate::DisableAnswerAdButton(); }
  void RequestStoredUserScore() override { LeaderboardScreen::RequestStoredUserScore(); }
  void RequestCurrentRank() override { LeaderboardScreen::RequestCurrentRank(); }
  void RequestInBetweenScores() override { LeaderboardScreen::RequestInBetweenScores(); }
  void HighlightCorrectAnswer() override { QuizHelp::HighlightCorrectAnswer(); }
  void updateObjectNamesForLocale() override { QuizLabels::updateObjectNamesForLocale(); }
  void CataloguesLanguageChanged() override;
  // The quiz score screen's ranking rows (ScoreScreenRanking.cpp).
  void ShowPlayersPassed(const std::vector<UserScore>& records, std::int64_t currentRank) override;
  void ResetScoreScreenRanking() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Start-up (GameControllerLifecycle.cpp).
  void OnCloudDependencyStatus(services::DependencyStatus status);
  void RegisterMessagingHandlers();
  void RemoveMessagingHandlers();
  void RestoreMusic();

  // What every feature may ask (core/GameHost.h).
  void ShowTranslatedText(engine::Text* text, const std::string& key) override;
  void UseFontForText(engine::Text* text, bool krutidev) override;
  AudioManager* Sounds() const override;
  void PlaySound(const std::string& name) override;
  engine::Component& Behaviour() override { return *this; }
  void RegisterMethod(const std::string& methodName, std::function<void()> method) override {
    engine::Component::RegisterMethod(methodName, std::move(method));
  }
  // What the quiz asks of the screens and dialogs (GameControllerQuizHost.cpp).
  engine::RectTransform* gameUIPanel() const override { return mGameUIPanel; }
  engine::RectTransform* scorePanel() const override { return mScorePanel; }
  void SlidePanelOffScreen(engine::RectTransform& panel) override;
  bool HasAnimatedInfoDialog() const override { return mInfoDialogWithAnimation != nullptr; }
  void CloseAnimatedInfoDialog() override;
  void DismissInfoDialog() override;
  void DismissAnimatedInfoDialog() override;

  Windows mCurrWindow = Windows::NONE;
  engine::RectTransform* mPreviousPanel = nullptr;
  Translation mTranslation;
  services::FirebaseAuth* auth = nullptr;
  Model* mModel = nullptr;
  services::CloudMessaging* mMessaging = nullptr;  // where the two handlers below are registered
  services::MessagingHandlerId mTokenHandler = 0;
  services::MessagingHandlerId mMessageHandler = 0;
  // The font each translated text had before Hindi switched it.
  std::unordered_map<engine::Text*, std::string> mLatinFontOf;
  std::shared_ptr<int> mLifetime = std::make_shared<int>(0);  // watched by pending callbacks
};
