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
#include "content/QuizData.h"
#include "core/EventManager.h"
#include "core/GameHost.h"
#include "core/GameWindow.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "quiz/QuizHost.h"
#include "quiz/QuizLabels.h"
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
class HoldRing;
class PlaceFeedback;
struct InBetweenScoresArgs;
struct TopScoreArgs;
struct UserRankArgs;
struct UserScore;
struct UserScoreArgs;
class Model;

namespace engine {
class Button;
class Renderer;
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

class GameController : public engine::Component, private QuizHost, public QuizLabels {
 public:
  // The screens (core/GameWindow.h); the current one is mCurrWindow. Every
  // change raises WINDOW_CHANGED with the value in paramInt.
  using Windows = GameWindow;
  // The enumerator's name ("SIGNIN_SCREEN"); a value outside it as its number.
  static std::string WindowName(Windows window);

  // ---- Constants ----
  static constexpr int NUM_OF_QUESTIONS = 10;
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
  static constexpr const char* LONGPRESS_TIP_SHOWN = "LONGPRESS_TIP_SHOWN";
  static constexpr const char* RATING_REQUESTED = "RATING_REQUESTED";
  static constexpr const char* FIRST_ROUND = "FIRST_ROUND";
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

  // ---- Round constants and state the other screens share ----
  float ROUND_DURATION = kRoundSeconds;  // seconds
  int ROUND_LIVES = 3;
  int mLives = 3;
  bool mPauseRound = false;
  bool mAmobRewardedAdClosed = false;  // a rewarded ad closed while in the background
  std::int64_t mPrevRank = 2147483647;
  std::int64_t mCurrentRank = 2147483647;
  engine::Vector3 mScaleChange{0.5f, 0.5f, 0};
  engine::Color mLerpedColor = engine::Color::White();
  engine::Color lerpedColor = engine::Color::White();
  std::vector<engine::RaycastHit2D> mRaycastHitResults;  // room for 10 hits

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

  // ---- Handlers of the bus events (the quiz, droppable and puzzle features) ----
  void onDroppablePicked(EventManager::EventParam* param);
  void onDroppableReleased(EventManager::EventParam* param);
  void onDroppableDroppedAtCorrectAnswerListener(EventManager::EventParam* param);
  void onDroppableDroppedAtWrongAnswerListener(EventManager::EventParam* param);
  void onCoinAddedToChest(EventManager::EventParam* param);
  void OnTimeupAnimationCompleted(EventManager::EventParam* param);
  void OnWellDoneAnimationCompleted(EventManager::EventParam* param);
  void OnPuzzlePieceDroppedAtCorrAns(EventManager::EventParam* param);
  // The game screen's per-frame update (the quiz round).
  void updateGameScreen();

  // ---- Quiz round, answers on the map, score screen ----
  // (quiz/GameControllerRound.cpp, GameControllerAnswer.cpp,
  // GameControllerScore.cpp, GameControllerDroppable.cpp)
  // The score screen's contents, built once per score screen.
  struct ScoreScreenArgs {
    enum class Gem : std::int32_t { None = 0, Ruby = 1, BlueDiamond = 2, RedDiamond = 3 };
    std::string TitleText = "SCORE";  // not displayed
    std::string ScoreText;            // "7/10"
    bool EarnedGem = false;           // never set by the game
    std::string Subtext;              // the gem message
    bool LevelIncreased = false;
    std::string LevelText;
    bool LevelDecreased = false;
    std::string AudioToPlay;  // "": no sound
    Gem GemToShow = Gem::None;
    bool ShowConfetti = false;
  };
  static constexpr int kRoundSeconds = 120;
  static constexpr float kLongPressSeconds = 1.0f;  // stillness that submits a place
  static constexpr float kClockTickingFromSeconds = 20.0f;
  static constexpr float kFirstSecondsFlashing = 117.0f;  // the answer box flashes while more is left

  // Scene references of the game and score screens.
  engine::Text* mQuestionText = nullptr;
  engine::Text* mQuestionNumText = nullptr;
  engine::Text* mTopAnswerText = nullptr;       // the answer box
  engine::Text* mTopAnswerTitleText = nullptr;  // its title
  engine::Text* mTotalGoldCoinCount = nullptr;
  engine::Text* timeRemainingDisplay = nullptr;
  engine::Image* mTopAnswerParchment = nullptr;
  engine::GameObject* mHintButton = nullptr;
  engine::GameObject* mGemStonePanel = nullptr;
  engine::GameObject* mTimeupAnimation = nullptr;
  engine::GameObject* mWellDoneAnimation = nullptr;
  engine::GameObject* mGameOver = nullptr;
  engine::GameObject* mCanvasScrambledText = nullptr;
  engine::Text* mScoreDisplay = nullptr;
  engine::Text* mGemstoneDisplay = nullptr;
  engine::Text* mLevelUpDisplay = nullptr;
  engine::Text* mRoundSummaryDisplay = nullptr;  // right answers, coins earned and level of the round
  engine::GameObject* mShareToast = nullptr;     // main menu: "copied" after a share
  static constexpr float kShareToastSeconds = 2.5f;
  engine::GameObject* mScoreUIGemstone = nullptr;
  engine::GameObject* mScoreUIBlueDiamond = nullptr;
  engine::GameObject* mScoreUIRedDiamond = nullptr;
  engine::GameObject* mParticleEffect = nullptr;
  engine::RectTransform* mPanelUserRank1 = nullptr;
  engine::RectTransform* mPanelUserRank2 = nullptr;
  engine::RectTransform* mPanelUserRank3 = nullptr;
  InfoDialogWithAnimation* mInfoDialogWithAnimation = nullptr;  // the animated dialog on "DialogCanvas"

  // Round state.
  std::vector<QuizData> mRoundQuizDataList;  // in asking order
  int mQuestionNum = 0;                      // the counter shown; 0 after a round
  int mPlayerScore = 0;                      // correct answers this round
  float mTimeRemaining = kRoundSeconds;      // seconds, never below 0
  int mSecondsRemaining = kRoundSeconds;     // whole seconds at the last display update
  static constexpr int kClockOut = -1;        // mSecondsRemaining once the display reads 0:00
  int mRoundCoinsEarned = 0;                 // coins the round's right answers paid
  bool isRoundActive = false;
  bool isTimerEnabled = false;
  // The question on screen has been answered right (its coin is flying), or
  // lost the game, or the round is over: it takes no further answer, hint or
  // reveal until the next question appears.
  bool isQuestionAnswered = false;
  // The question on screen has had its answer revealed: no further hint or
  // reveal, though the player still has to answer it.
  bool isAnswerRevealed = false;
  int mHintUsedCounter = 0;
  int mAnswerUsedCounter = 0;
  float mHighlightTimer = 0;  // seconds of answer-box flashing left
  Player::Level mPreviousPlayerLevel = Player::Level::BEGINNER;
  // Touch state of the answer on the map.
  bool isTouched = false;             // a place is selected and highlighted
  bool isLongPressDetected = false;   // the selected place was submitted
  float mLongTouchTime = 0;           // seconds the finger rested on it
  engine::Transform* mSelection = nullptr;
  engine::Renderer* mRenderer = nullptr;
  std::string mOrigSortingLayer;
  engine::Vector3 mOrigScale{1, 1, 1};
  engine::Color mDefaultColor = engine::Color::White();
  // A river is highlighted where it runs (colour and a wider band), never
  // scaled: grown about its centre it would leave its course.
  engine::GameObject* mHighlightBand = nullptr;
  // The feel of a hold: the ring that fills under the finger, and what the
  // answered place does (a right one flashes, a wrong one shakes).
  HoldRing* mHoldRing = nullptr;
  PlaceFeedback* mPlaceFeedback = nullptr;
  static constexpr const char* kHighlightBandName = "HighlightBand";
  // Gold over the blue of the other rivers and the states' fills.
  static constexpr engine::Color kRiverHighlightColor{1.0f, 0.68f, 0.12f, 1};
  engine::RaycastHit2D mRaycastHit;
  engine::ContactFilter2D m2DFilter = engine::ContactFilter2D::NoFilter();  // reset before each cast

  // The question on screen, or none before the first and after the last.
  const QuizData* currentQuizData() const;
  void MainMenuUI_PlayQuiz();
  // Builds and starts the round; false (with the player told why and back on
  // the main menu) when the bank cannot supply one.
  bool showGameScreen(const std::string& playerName);
  void ShowQuestion();
  void ShowNextQuestion();
  void UpdateTimeRemainingDisplay();
  void stopTimer();
  void startTimer();
  void EndRound();
  bool isFirstRound() const;
  bool isLongPressTipShown() const;
  void setScrambledText(const std::string& text);
  void checkAnswer();
  void resetTouchedObject();
  // Whether a place with `tag` can be chosen as the answer to a question with `label`.
  static bool IsSelectableForLabel(const std::string& tag, Question::Label label);
  ScoreScreenArgs CreateScoreScreen();
  void ShowScoreScreen(const ScoreScreenArgs& args);
  void _GameOver_ShowScoreScreen();
  void ScoreUIOkBtnClicked();
  // The score screen's "Play again": straight into a new round of the quiz.
  void ScoreUIPlayAgainBtnClicked();

  // ---- Hints, answer reveal, lives, game over; ad wrappers ----
  // (quiz/GameControllerHints.cpp, ads/GameControllerAds.cpp)
  // The controller's ad callback (defined in ads/GameControllerAdMgrCb.h).
  class AdMgrCb;
  static constexpr float kHelpFlashSeconds = 3.0f;        // the answer box flashes after a help
  static constexpr float kGameOverScoreDelaySeconds = 3.5f;
  engine::Transform* mCorrectAnsGameObj = nullptr;  // the revealed place that blinks
  void HintButtonClicked();
  void AnswerButtonClicked();
  void AnswerDialog_Ok();
  void AnswerDialog_Cancel();
  void HighlightCorrectAnswer();
  // Step 2 of the round's frame update: the revealed place blinks.
  void BlinkHighlightedAnswer();
  void StopHighlightingAnswer();
  void ResetLives();
  void UseLife();
  void playPopSound();
  void BuyLives();
  void UserBoughtLives();
  void UserRefusedLives();
  // A wrong map answer with no life left: the shake, then the score screen 3.5 s later.
  void GameOver();
  // The ad manager's calls reach the game through this object (made on first use).
  AdMgrCb& adManagerCallback();
  void setupAds() override;
  void ShowBannerAd() override;
  void DisposeBannerAd() override;
  void DisposeInterstitialAd();
  // A hint or a reveal costs the player's level value plus one, in gold coins.
  int HelpPriceInCoins() const;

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

  // Quiz round, answers and score screen (quiz/GameControllerRound.cpp, ...).
  // The round's questions by the selection rules; empty when the bank cannot supply them.
  std::vector<QuizData> SelectRoundQuestions(const std::string& playerName, Question::grade grade);
  void ShowRoundUnavailable();
  void FlashAnswerBox();
  void ProcessAnswerTouch();
  void SelectPlaceAt(engine::Vector2 screenPixels, Question::Label label);
  void HighlightRiverInPlace(engine::GameObject& river);
  void ShowHoldRing(engine::Vector2 screenPixels);
  // The place of the map (state, park, river, city or peak) of this name, or nullptr.
  engine::GameObject* MapPlaceNamed(const std::string& name) const;
  // The level and gem rules at a round's end, then ROUND_ENDED.
  void ApplyLevelAndGemRules();
  void ShowGemPicture(ScoreScreenArgs::Gem gem);
  void HideScoreScreenPictures();
  // What the round did, under the score: right answers, coins earned, level.
  std::string RoundSummaryText() const;
  void ShowRoundSummary();
  void RaiseRightAnswer(const std::string& answer);
  // Whether the question on screen still takes a hint or a reveal; logs why
  // not under `who` otherwise.
  bool QuestionTakesHelp(const char* who) const;
  // The round's one score screen, by whichever way the round reached it.
  void ShowRoundScoreScreen();
  int mEnumerator = -1;  // index of the question on screen in mRoundQuizDataList; -1: none
  // The frame the question on screen appeared in.
  long long mQuestionShownFrame = -1;
  // This round's score screen has been shown.
  bool mRoundScoreScreenShown = false;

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
  engine::Color mColorBeforeReveal = engine::Color::White();  // the revealed place's colour, restored after
  // Finds the place showing `shownAnswer` in the layer of `label` and makes it blink.
  void MarkRevealedPlace(Question::Label label, const std::string& shownAnswer);
  // The heart "Life<number>" of the game panel, if there is one.
  engine::GameObject* FindHeart(int number) const;
  services::CloudMessaging* mMessaging = nullptr;  // where the two handlers below are registered
  services::MessagingHandlerId mTokenHandler = 0;
  services::MessagingHandlerId mMessageHandler = 0;
  // The font each translated text had before Hindi switched it.
  std::unordered_map<engine::Text*, std::string> mLatinFontOf;
  std::shared_ptr<int> mLifetime = std::make_shared<int>(0);  // watched by pending callbacks
};
