#pragma once
// The hub of the game scene "IndiaMapScene": it owns the screens (panels
// that slide in and out), the current player's name, the sign-in state and
// the references to the other components (model facade, sound player, ad
// manager, leaderboard component, dialogs). Everything else it reaches
// through the EventManager bus.
//
// One class, its members defined in the folder of the feature they serve:
//   shell/GameControllerLifecycle.cpp  creation, enable/disable, start-up,
//                                      pause and resume, the per-frame gate
//   shell/GameControllerScreens.cpp    activatePanel and the screens, the
//                                      main menu's details, the avatar
//   signin/GameControllerSignin.cpp    the sign-in screen and its results
// The quiz's classes (quiz/QuizRound.h, QuizAnswering.h, QuizHelp.h,
// QuizLabels.h, QuizScoreScreen.h, DragQuestion.h) are its bases; it serves
// their host (quiz/QuizHost.h), partly in shell/GameControllerQuizHost.cpp.
//
// Scene references are plain non-owning pointers filled in when the scene is
// built (app/scene/GameControllerWiring.cpp). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "content/Player.h"
#include "core/EventManager.h"
#include "core/GameHost.h"
#include "core/GameWindow.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "quiz/DragQuestion.h"
#include "quiz/QuizAnswering.h"
#include "quiz/QuizHelp.h"
#include "quiz/QuizHost.h"
#include "quiz/QuizLabels.h"
#include "quiz/QuizRound.h"
#include "quiz/QuizScoreScreen.h"
#include "services/firebase/auth/Credential.h"
#include "services/firebase/auth/FirebaseUser.h"
#include "services/firebase/messaging/CloudMessaging.h"
#include "shell/Translation.h"
#include "signin/IAuthProvider.h"

class AdManager;
class AudioManager;
class InfoDialog;
class InfoDialogWithAnimation;
class LeaderboardController;
class LocalizedText;
struct InBetweenScoresArgs;
struct TopScoreArgs;
struct UserRankArgs;
struct UserScore;
struct UserScoreArgs;
class Model;

namespace engine {
class Button;
class Transform;
class Dropdown;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace services {
class FirebaseApp;
class FirebaseAuth;
enum class DependencyStatus;
}  // namespace services

class GameController : public engine::Component,
                       private QuizHost,
                       public QuizLabels,
                       public QuizAnswering,
                       public QuizHelp,
                       public QuizScoreScreen,
                       public QuizRound,
                       public DragQuestion {
 public:
  // The screens (core/GameWindow.h); the current one is mCurrWindow. Every
  // change raises WINDOW_CHANGED with the value in paramInt.
  using Windows = GameWindow;
  // The enumerator's name ("SIGNIN_SCREEN"); a value outside it as its number.
  static std::string WindowName(Windows window);

  // ---- Constants ----
  static constexpr int layerHighlighted = 13;
  static constexpr int layerStates = 8;
  static constexpr const char* ANONYMOUS = "Anonymous";
  static constexpr int ENGLISH = 0;
  static constexpr int HINDI = 1;
  // Where a screen waits when it is not shown, and how screens slide (canvas units, seconds).
  static constexpr float kPanelOffScreenX = -800;
  static constexpr float kPanelOutSeconds = 1.0f;
  static constexpr float kPanelInSeconds = 0.6f;
  // The font the translated texts are drawn with while the language is Hindi
  // (they hold Krutidev codes then).
  static constexpr const char* kHindiDisplayFont = "TrivoraDevaDisplay-Regular";
  // Its bold cut, for the texts whose Latin font is bold (headings, buttons).
  static constexpr const char* kHindiDisplayFontBold = "TrivoraDevaDisplay-Bold";
  // The display font that matches a text's Latin font: bold for a bold one.
  static const char* HindiDisplayFontFor(const std::string& latinFont);
  // Either cut of the display font.
  static bool IsHindiDisplayFont(const std::string& fontName);

  // Stored-settings keys (integers) owned by the controller.
  static constexpr const char* MUTE_MUSIC = "MUTE_MUSIC";                          // 1: muted
  static constexpr const char* USER_SELECTED_LANGUAGE = "USER_SELECTED_LANGUAGE";  // 0 English
  static constexpr const char* FIRST_SIGNIN = "FIRST_SIGNIN";
  // Key names the controller holds but never reads or writes itself.
  static constexpr const char* PIC_URL = "PIC_URL";
  static constexpr const char* VARDELL_TRILOGY = "VARDELL_TRILOGY";
  static constexpr const char* SIGNIN_TIP_SHOWN = "SIGNIN_TIP_SHOWN";
  static constexpr const char* SIGNED_IN_ANONYMOUSLY = "SIGNED_IN_ANONYMOUSLY";

  GameController();
  ~GameController() override;

  // ---- Scene references (set when the scene is built) ----
  // The eight screens, moved by their anchored position.
  engine::RectTransform* mMainMenuUIPanel = nullptr;
  engine::RectTransform* mGameUIPanel = nullptr;
  engine::RectTransform* mSigninPanel = nullptr;
  engine::RectTransform* mScorePanel = nullptr;
  engine::RectTransform* mLeaderBoardPanel = nullptr;
  engine::RectTransform* mPuzzlePanel = nullptr;
  engine::RectTransform* mPuzzleScorePanel = nullptr;
  engine::RectTransform* mGameSelectionPanel = nullptr;
  // Sign-in screen.
  engine::GameObject* mSkipButton = nullptr;
  engine::GameObject* mLoadingAnimation = nullptr;
  std::shared_ptr<const engine::Sprite> mSprite_GPGS_SigninBtn;
  std::shared_ptr<const engine::Sprite> mSprite_GPGS_ConnectingBtn;
  // Main menu.
  engine::Image* mMuteMusicButton = nullptr;  // the music button's picture
  std::shared_ptr<const engine::Sprite> mSpriteAudioMuted;
  std::shared_ptr<const engine::Sprite> mSpriteAudioUnmuted;
  // The sound buttons say what they are set to ("Music on", "Sounds off",
  // "Volume 75%").
  LocalizedText* mMusicCaption = nullptr;
  engine::Image* mMuteSoundsButton = nullptr;  // the sound-effects button's picture
  LocalizedText* mSoundsCaption = nullptr;
  LocalizedText* mVolumeCaption = nullptr;
  engine::Dropdown* mDropdown = nullptr;  // language: English 0, Hindi 1
  engine::Text* mMenuPlayerNameText = nullptr;
  engine::Text* mMenuPlayerScoreText = nullptr;
  engine::Text* mMenuPlayerLevelText = nullptr;
  engine::Text* mMenuGem1ScoreText = nullptr;
  engine::Text* mMenuGem2ScoreText = nullptr;
  engine::Text* mMenuGem3ScoreText = nullptr;
  engine::Image* mMenuAvatarImg = nullptr;
  // Others.
  engine::GameObject* mAnswerAdGO = nullptr;
  engine::GameObject* mLeaderBoardControllerGO = nullptr;
  engine::GameObject* mLeaderBoardEntryTemplate = nullptr;
  AudioManager* mAudioManager = nullptr;  // null: the game's one sound player
  InfoDialog* mInfoDialog = nullptr;      // the plain dialog on "DialogCanvas"
  // The anonymous player's picture address ("anonymous_picture_url"; empty: none).
  std::string ANONYMOUS_USER_PROFILE_PIC_URL;

  // ---- State the ads and the leaderboard share with the screens ----
  bool mAmobRewardedAdClosed = false;  // a rewarded ad closed while in the background
  std::int64_t mPrevRank = 2147483647;
  std::int64_t mCurrentRank = 2147483647;

  // ---- Player and sign-in state ----
  std::string mCurrentPlayerName;
  std::string mUserProfilePicURL;
  std::optional<services::FirebaseUser> mFirebaseUser;
  bool mFirebaseAuthenticationDone = false;  // the leaderboard may be posted to

  // ---- Screens (GameControllerScreens.cpp) ----
  Windows currentWindow() const override { return mCurrWindow; }
  void SetCurrentWindow(Windows window) override { mCurrWindow = window; }
  void activatePanel(engine::RectTransform* panel) override;
  void showSigninScreen();
  void showChoosePlayModeMenu() override;
  void showMainMenu() override;
  void ReturnToMenu();
  void CancelButtonClicked();
  // The mode selection screen's quiz button: the quiz's main menu.
  void ModeSelectionScr_PlayQuizBtnPressed();
  // Loads the main menu's player picture from `url`.
  engine::Routine DownloadImage(std::string url);
  // The plain dialog (forwarded to InfoDialog).
  void ShowInfoDialog(const std::string& Title, const std::string& Msg, std::function<void()> okPressed = {},
                      std::function<void()> cancelPressed = {}) override;
  // The same with the translations of two text keys, drawn in the display
  // font of the language.
  void ShowTranslatedInfoDialog(const std::string& titleKey, const std::string& msgKey,
                                std::function<void()> okPressed = {}, std::function<void()> cancelPressed = {}) override;
  // The animated dialog with the translations of its text keys (an empty
  // cancel key: no cancel button), every text in the display font of the language.
  void ShowTranslatedAnimatedInfoDialog(const std::string& titleKey, const std::string& msgKey, int animId,
                                        const std::string& okKey, const std::string& cancelKey,
                                        std::function<void()> okPressed = {}, std::function<void()> cancelPressed = {}) override;
  void CloseInfoDialog() override;
  void QuitApp();

  // ---- Translation lookup ----
  std::string getLocaleSpecificTranslation(const std::string& key) const override;
  void setLocale() const override;
  bool isMusicMuted() const override;

  // ---- The player ----
  const std::string& CurrentPlayerName() const override { return mCurrentPlayerName; }

  // ---- Main menu actions (shell/GameControllerMenu.cpp) ----
  // The language dropdown's change: the bank, the catalogues, the texts
  // and the map's names follow the dropdown's language.
  void DropdownValueChanged(engine::Dropdown& dropdown);
  void MainMenuUI_AudioBtnClicked();
  void MainMenuUI_SoundsBtnClicked();
  void MainMenuUI_VolumeBtnClicked();
  // The sound buttons' pictures and captions, and the table's volumes, as stored.
  void ShowAudioPreferences();
  void MainMenuUI_ShareBtnClicked();
  void shareLink();
  void MainMenuUI_RateBtnClicked();
  void rateApp();
  void ShowPlaystorePage();
  void MainMenuUI_AchievementsBtnClicked();
  void gotoSigninScreen();
  void doNothing();
  void MainMenuUI_QuitGame();
  // The rating dialog's answers (offered by the score screen's OK).
  void askRating() override;
  void UserDislikesGame() override;
  // The store's in-app review: ask for a flow, then launch it; a failure ends it silently.
  engine::Routine RequestInAppReview();

  // ---- Achievements (achievements/GameControllerAchievements.cpp) ----
  // The main menu's test button: the achievement harness's drag-and-drop test.
  void MainMenuUI_TestBtnClicked();
  // The main menu's check pass: every achievement rule checks itself.
  void CheckForAchievements();

  // ---- Sign-in screen (signin/GameControllerSignin.cpp) ----
  void SigninScr_SigninBtnClicked();
  void SigninScr_SkipBtnClicked();
  void SigninToGooglePlayGamesService();
  void LinkFirebaseAccountToGPGS(const services::Credential& credential);
  void SignInToFirebaseWithCredential(const services::Credential& credential);
  void showLoadingAnimation(bool enable);

  // ---- Application (GameControllerLifecycle.cpp) ----
  // The platform paused (true) or resumed (false) the game.
  void OnApplicationPause(bool pause) override;

  // ---- Handlers of the bus events (the puzzle; the quiz's are its own) ----
  void OnPuzzlePieceDroppedAtCorrAns(EventManager::EventParam* param);

  // ---- Held here for the menu, the leaderboard and the dialogs ----
  engine::GameObject* mShareToast = nullptr;  // main menu: "copied" after a share
  static constexpr float kShareToastSeconds = 2.5f;
  // The score screen's rank rows (the leaderboard fills them).
  engine::RectTransform* mPanelUserRank1 = nullptr;
  engine::RectTransform* mPanelUserRank2 = nullptr;
  engine::RectTransform* mPanelUserRank3 = nullptr;
  InfoDialogWithAnimation* mInfoDialogWithAnimation = nullptr;  // the animated dialog on "DialogCanvas"

  // ---- Ad wrappers (ads/GameControllerAds.cpp) ----
  // The controller's ad callback (defined in ads/GameControllerAdMgrCb.h).
  class AdMgrCb;
  // The ad manager's calls reach the game through this object (made on first use).
  AdMgrCb& adManagerCallback();
  void setupAds() override;
  void ShowBannerAd() override;
  void DisposeBannerAd() override;
  void DisposeInterstitialAd();

  // ---- Leaderboard screen and the score screen's ranking (shell/GameControllerLeaderboard.cpp) ----
  static constexpr int kLeaderboardRowsShown = 10;
  // Scene references of the leaderboard screen.
  engine::Transform* mLeaderBoardEntryContainer = nullptr;  // holds the rows
  std::shared_ptr<const engine::Sprite> mSprite_ListBar_LighterColor;  // the bar of every second row
  std::shared_ptr<const engine::Sprite> mSprite_ListBar_OwnRank;       // the player's own row below the ten
  engine::GameObject* mLeaderBoardLeftParticle = nullptr;
  engine::GameObject* mLeaderBoardRightParticle = nullptr;
  // The rows shown on the leaderboard screen, best first.
  std::vector<engine::Transform*> mHighscoreEntryTransformList;
  // The player's own row under the ten best, when they rank below them; null otherwise.
  engine::GameObject* mOwnRankRow = nullptr;
  // Puts the player's own row under the ten (or takes it away) from the board and the rank known now.
  void RefreshOwnRankRow();
  // Confetti over the board only while it has rows to celebrate.
  void ShowLeaderboardConfetti();
  void MainMenuUI_LeaderboardBtnClicked();
  void ScoreUILeaderboardBtnClicked();
  void showLeaderBoard();
  void LeaderboardUIOKBtnClicked();
  // The leaderboard component's five events.
  void ScoreAdded(LeaderboardController& sender, const UserScoreArgs& args);
  void TopScoresUpdatedCallback(LeaderboardController& sender, const TopScoreArgs& args);
  void UserRankUpdatedCallback(LeaderboardController& sender, const UserRankArgs& args);
  void InBetweenScoresUpdatedCallback(LeaderboardController& sender, const InBetweenScoresArgs& args);
  void UserScoreRetrievedCallback(LeaderboardController& sender, const UserScoreArgs& args);
  // Adds the row of `record` below the rows in `list`, a copy of the row template inside `container`.
  void CreateHighscoreEntryTransform(const UserScore& record, engine::Transform& container,
                                     std::vector<engine::Transform*>& list);
  // "1ST", "2ND", "3RD", then the number and "TH" ("4TH", "11TH", "21TH"); `index` counts from 0.
  static std::string LeaderboardPositionText(int index);
  // The same place in Hindi, in the display font's codes: "पहला", "दूसरा", ... "छठा", then "7वाँ".
  static std::string HindiLeaderboardPositionText(int index);

  // ---- Puzzle (puzzle/GameControllerPuzzle.cpp) ----
  // The puzzle runs in the player's language; its pieces are offered in random order.
  static constexpr float kPuzzleBannerDelaySeconds = 6.0f;
  // Scene references of the two puzzle screens.
  engine::Text* mBestTimeText = nullptr;         // puzzle screen: "Best Time  --:--" / "Best Time 01:23"
  engine::Text* mPuzzleScoreTime = nullptr;      // puzzle score screen: the time
  engine::Text* mPuzzleScoreMsg = nullptr;       // puzzle score screen: the message
  engine::GameObject* mPuzzleParticleEffect = nullptr;  // shown for a new best time
  // The mode selection screen's puzzle button: starts a puzzle.
  void ModeSelectionScr_PlayPuzzleBtnPressed();
  void showPuzzleScreen();
  // The end of a finished puzzle: the time, and the best-time rule.
  void showPuzzleScorePanel();
  void PuzzleScoreUI_OkBtnClicked();
  // The puzzle screen's end button: gives up (no score screen, no best time).
  void PuzzleUIPanel_EndGameBtn_Clicked();
  // Whole seconds as minutes and seconds, two digits at least: 75.9 -> "01:15".
  static std::string FormatTime(float time);

  // The model facade found at start-up (none before).
  Model* model() const override { return mModel; }
  LeaderboardController* leaderboard() const { return mLeaderBoard; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct BusHandler {
    EventManager::_events event;
    EventManager::Listener listener;
  };

  // Start-up (GameControllerLifecycle.cpp).
  void OnCloudDependencyStatus(services::DependencyStatus status);
  void RegisterMessagingHandlers();
  void RemoveMessagingHandlers();
  void RestoreMusic();
  void EnableLeaderboard();

  // Screens.
  void ShowPlayerDetails();
  // Sets a text from a translation key, in the display font of the language.
  void ShowTranslatedText(engine::Text* text, const std::string& key) override;
  // Krutidev text (a Hindi translation) in the display font; other text in
  // the font the text had before.
  void UseFontForText(engine::Text* text, bool krutidev) override;
  static bool IsHindiShown();
  AudioManager* Sounds() const override;
  void PlaySound(const std::string& name) override;
  engine::Component& Behaviour() override { return *this; }

  // What the quiz asks of the rest of the game (quiz/QuizHost.h), served in
  // shell/GameControllerQuizHost.cpp.
  void RegisterMethod(const std::string& methodName, std::function<void()> method) override {
    engine::Component::RegisterMethod(methodName, std::move(method));
  }
  engine::RectTransform* gameUIPanel() const override { return mGameUIPanel; }
  engine::RectTransform* scorePanel() const override { return mScorePanel; }
  void SlidePanelOffScreen(engine::RectTransform& panel) override;
  bool HasAnimatedInfoDialog() const override { return mInfoDialogWithAnimation != nullptr; }
  void CloseAnimatedInfoDialog() override;
  void DismissInfoDialog() override;
  void DismissAnimatedInfoDialog() override;
  void ShowRewardedAd() override;
  bool ShowInterstitialAd() override;
  bool isConfirmBeforeShowingRewardedAdEnabled() const override;
  void RequestCurrentRank() override;
  void PostRoundScore() override;
  void RequestInBetweenScores() override;
  void ResetScoreScreenRanking() override;

  // Sign-in results (signin/GameControllerSignin.cpp).
  void OnPlayGamesSigninResult(IAuthProvider::Status status);
  void OnCredentialSigninResult(IAuthProvider::Status status);
  void OnLinkResult(IAuthProvider::Status status);
  void OnSkipSigninResult(IAuthProvider::Status status);
  void ShowSigninFailedDialog();
  void SetSigninButtonConnecting(bool connecting);
  void TakeSignedInCloudUser();
  void RequestStoredUserScore();
  // Leaderboard (shell/GameControllerLeaderboard.cpp).
  void RegisterLeaderboardHandlers(LeaderboardController& leaderboard);
  void EnableLeaderboardComponent();
  // Writes the current player's coins and gems to the board; once the board
  // holds them the rank is asked. A write that fails is tried again, with
  // the values of that moment, until one lands.
  void PostPlayerRecord();
  std::uint64_t mRecordPostNumber = 0;  // the latest post; older answers are stale
  float mRecordRetrySeconds = 0;        // wait before the next retry (game time); 0: none failed yet
  // A sign-in callback that reaches this controller only while it lives.
  std::function<void(IAuthProvider::Status)> WhileAlive(void (GameController::*handler)(IAuthProvider::Status));

  Windows mCurrWindow = Windows::NONE;
  EventManager::EventParam mEventParam;
  engine::RectTransform* mPreviousPanel = nullptr;
  std::vector<BusHandler> mBusHandlers;
  Translation mTranslation;
  services::FirebaseAuth* auth = nullptr;
  AdManager* mAdManager = nullptr;
  Model* mModel = nullptr;
  LeaderboardController* mLeaderBoard = nullptr;
  engine::Button* mAnswerAdButton = nullptr;
  std::shared_ptr<AdMgrCb> mAdMgrCallback;         // shared: its type is complete only in the ads files
  services::CloudMessaging* mMessaging = nullptr;  // where the two handlers below are registered
  services::MessagingHandlerId mTokenHandler = 0;
  services::MessagingHandlerId mMessageHandler = 0;
  // The font each translated text had before Hindi switched it.
  std::unordered_map<engine::Text*, std::string> mLatinFontOf;
  std::shared_ptr<int> mLifetime = std::make_shared<int>(0);  // watched by pending callbacks
};
