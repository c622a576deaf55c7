/*
 * Hands the finished scene objects to the quiz's controller by copying widget pointers and
 * pictures into its fields and adding click listeners that call its handlers. WireGameController
 * adds the leaderboard component, then the controller, runs the Fill functions and sets the
 * remaining fields itself. No Fill function reads a controller field that another one wrote, so
 * their order among themselves is free. The widget handles must be filled in beforehand, because
 * buttons are dereferenced without a null check; the wiring therefore runs after the map, the
 * screens and the dialogs are built.
 */
#include "app/scene/GameControllerWiring.h"

#include "app/PlatformServices.h"
#include "app/scene/GameSceneObjects.h"
#include "app/scene/LeaderboardScreenBuilder.h"
#include "app/scene/MainMenuBuilder.h"
#include "app/scene/SigninScreenBuilder.h"
#include "app/scene/UiKit.h"
#include "core/AudioManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "quiz/HoldRing.h"
#include "quiz/PlaceFeedback.h"
#include "shell/GameController.h"
#include "shell/LocalizedText.h"
#include "shell/dialogs/InfoDialog.h"
#include "shell/dialogs/InfoDialogWithAnimation.h"
#include "shell/leaderboard/LeaderboardController.h"

namespace app {
namespace {

// Takes the root panels only; the widgets inside them are handed over by the functions below.
void FillScreens(const ScreenWidgets& screens, GameController& c) {
  c.mMainMenuUIPanel = screens.mainMenu.panel;
  c.mGameUIPanel = screens.game.panel;
  c.mSigninPanel = screens.signin.panel;
  c.mScorePanel = screens.score.panel;
  c.mLeaderBoardPanel = screens.leaderboard.panel;
  c.mPuzzlePanel = screens.puzzle.panel;
  c.mPuzzleScorePanel = screens.puzzleScore.panel;
  c.mGameSelectionPanel = screens.modeSelection.panel;
}

void FillSigninScreen(const SigninScreenWidgets& signin, GameController& c) {
  // The builder returns the Button component while this field takes a game object, hence the step
  // through gameObject().
  c.mSkipButton = &signin.skipButton->gameObject();
  c.mLoadingAnimation = signin.loadingAnimation;
  c.mSprite_GPGS_SigninBtn = SigninButtonPicture();
  c.mSprite_GPGS_ConnectingBtn = SigninConnectingPicture();
  // Capturing the reference parameter `c` by reference binds the listener to the controller
  // itself, so it stays valid after this function returns. It must not be called once the
  // controller is destroyed; the same holds for the other listeners in these functions.
  signin.signinButton->onClick.AddListener([&c] { c.SigninScr_SigninBtnClicked(); });
  signin.skipButton->onClick.AddListener([&c] { c.SigninScr_SkipBtnClicked(); });
}

void FillMainMenu(const ScreenWidgets& screens, GameController& c) {
  const MainMenuWidgets& menu = screens.mainMenu;
  // The music and sounds buttons each hand over a picture and a localized caption, but the volume
  // button only a caption. The muted and unmuted pictures are set once, from the music pair.
  c.mMuteMusicButton = menu.muteMusic.picture;
  c.mSpriteAudioMuted = MusicOffPicture();
  c.mSpriteAudioUnmuted = MusicOnPicture();
  c.mMusicCaption = menu.muteMusic.localizedCaption;
  c.mMuteSoundsButton = menu.muteSounds.picture;
  c.mSoundsCaption = menu.muteSounds.localizedCaption;
  c.mVolumeCaption = menu.volume.localizedCaption;
  c.mDropdown = menu.language;
  c.mMenuPlayerNameText = menu.playerName;
  c.mMenuPlayerScoreText = menu.playerScore;
  c.mMenuPlayerLevelText = menu.playerLevel;
  // The array counts from 0 and the fields from 1, so gemScores[0] belongs to Gem1 and
  // gemScores[2] to Gem3.
  c.mMenuGem1ScoreText = menu.gemScores[0];
  c.mMenuGem2ScoreText = menu.gemScores[1];
  c.mMenuGem3ScoreText = menu.gemScores[2];
  c.mMenuAvatarImg = menu.avatar;
  c.mShareToast = menu.shareToast;
  menu.play.button->onClick.AddListener([&c] { c.MainMenuUI_PlayQuiz(); });
  menu.muteMusic.button->onClick.AddListener([&c] { c.MainMenuUI_AudioBtnClicked(); });
  menu.muteSounds.button->onClick.AddListener([&c] { c.MainMenuUI_SoundsBtnClicked(); });
  menu.volume.button->onClick.AddListener([&c] { c.MainMenuUI_VolumeBtnClicked(); });
  menu.share.button->onClick.AddListener([&c] { c.MainMenuUI_ShareBtnClicked(); });
  menu.rate.button->onClick.AddListener([&c] { c.MainMenuUI_RateBtnClicked(); });
  menu.achievements.button->onClick.AddListener([&c] { c.MainMenuUI_AchievementsBtnClicked(); });
  menu.leaderboard.button->onClick.AddListener([&c] { c.MainMenuUI_LeaderboardBtnClicked(); });
  menu.quit.button->onClick.AddListener([&c] { c.MainMenuUI_QuitGame(); });
  // This button stands on the mode selection screen, not in the menu, which is why the function
  // takes the whole set of screens.
  screens.modeSelection.playQuizButton->onClick.AddListener([&c] { c.ModeSelectionScr_PlayQuizBtnPressed(); });
}

// The quiz's game screen: question card, answer box, counters and the end pictures.
void FillGameScreen(const GameSceneObjects& objects, GameController& c) {
  const GameScreenWidgets& game = objects.screens.game;
  c.mQuestionText = game.question;
  c.mQuestionNumText = game.questionNumber;
  c.mTopAnswerParchment = game.answerBox;
  c.mTopAnswerText = game.answer;
  c.mTopAnswerTitleText = game.answerTitle;
  c.mTotalGoldCoinCount = game.totalGoldCoins;
  c.timeRemainingDisplay = game.timeRemaining;
  // Only the button's object is stored here; its click is bound in FillHelpsAndMapLayers.
  c.mHintButton = game.hint.object;
  c.mGemStonePanel = game.gemStonePanel;
  c.mTimeupAnimation = game.endAnimations.timeUp;
  c.mWellDoneAnimation = game.endAnimations.wellDone;
  c.mGameOver = game.endAnimations.gameOver;
  c.mCanvasScrambledText = game.scrambledText;
  c.mInfoDialogWithAnimation = objects.dialogs.behaviours.animated;
  c.mHoldRing = objects.actors.holdRing;
  // No builder makes this component: it is added here, to the controller's own object, so a second
  // wiring of the same object would add another one.
  c.mPlaceFeedback = &c.gameObject().AddComponent<PlaceFeedback>();
}

// The quiz's score screen.
void FillScoreScreen(const ScoreScreenWidgets& score, GameController& c) {
  c.mScoreDisplay = score.score;
  c.mGemstoneDisplay = score.gemstone;
  c.mLevelUpDisplay = score.levelUp;
  c.mRoundSummaryDisplay = score.roundSummary;
  c.mScoreUIGemstone = score.gemstonePicture;
  c.mScoreUIBlueDiamond = score.blueDiamondPicture;
  c.mScoreUIRedDiamond = score.redDiamondPicture;
  c.mParticleEffect = score.confetti;
  c.mPanelUserRank1 = score.rankRows[0];
  c.mPanelUserRank2 = score.rankRows[1];
  c.mPanelUserRank3 = score.rankRows[2];
  // The score screen's third button, the one to the leaderboard, is bound in
  // FillLeaderboardScreen.
  score.ok.button->onClick.AddListener([&c] { c.ScoreUIOkBtnClicked(); });
  score.playAgain.button->onClick.AddListener([&c] { c.ScoreUIPlayAgainBtnClicked(); });
}

// The place layers of the map and the game screen's two helps.
void FillHelpsAndMapLayers(const MapObjects& map, const ScreenWidgets& screens, GameController& c) {
  c.mStates = map.states;
  c.mRivers = map.rivers;
  c.mNationalParks = map.nationalParks;
  c.mCities = map.cities;
  c.mMountains = map.mountains;
  screens.game.hint.button->onClick.AddListener([&c] { c.HintButtonClicked(); });
  // Binding does not make the button usable: BuildGameScreen leaves it non-interactable until a
  // video is ready.
  screens.game.answerReveal.button->onClick.AddListener([&c] { c.AnswerButtonClicked(); });
}

// The leaderboard screen and the buttons that lead to it and back.
void FillLeaderboardScreen(const ScreenWidgets& screens, GameController& c) {
  const LeaderboardScreenWidgets& board = screens.leaderboard;
  // The field takes the transform because the rows are added as children of the container.
  c.mLeaderBoardEntryContainer = &board.entryContainer->transform();
  c.mLeaderBoardEntryTemplate = board.entryTemplate;
  c.mSprite_ListBar_LighterColor = ListBarLighterPicture();
  c.mSprite_ListBar_OwnRank = ui::ButtonPicture(ui::ButtonStyle::Orange);
  c.mLeaderBoardLeftParticle = board.leftConfetti;
  c.mLeaderBoardRightParticle = board.rightConfetti;
  board.ok.button->onClick.AddListener([&c] { c.LeaderboardUIOKBtnClicked(); });
  screens.score.leaderboard.button->onClick.AddListener([&c] { c.ScoreUILeaderboardBtnClicked(); });
}

}  // namespace

GameController& WireGameController(const GameSceneObjects& objects) {
  // Added before the controller, which is given only the object that carries this component,
  // through mLeaderBoardControllerGO below.
  auto& leaderboard = objects.leaderboardController->AddComponent<LeaderboardController>();
  leaderboard.SetEnabled(false);
  // Without platform services no database is set, and the rest of the wiring goes on as usual.
  if (const PlatformServices* platform = PlatformServices::Current()) leaderboard.SetDatabase(platform->database());

  // The component exists from here on, but its fields are filled in by the calls that follow; code
  // that runs while it is being added cannot count on them.
  auto& c = objects.gameController->AddComponent<GameController>();
  FillScreens(objects.screens, c);
  FillSigninScreen(objects.screens.signin, c);
  FillMainMenu(objects.screens, c);
  FillHelpsAndMapLayers(objects.map, objects.screens, c);
  FillGameScreen(objects, c);
  FillScoreScreen(objects.screens.score, c);
  FillLeaderboardScreen(objects.screens, c);
  // The object of the button whose click FillHelpsAndMapLayers has already bound.
  c.mAnswerAdGO = objects.screens.game.answerReveal.object;
  c.mLeaderBoardControllerGO = objects.leaderboardController;
  c.mAudioManager = objects.audioManager;
  c.mInfoDialog = objects.dialogs.behaviours.plain;
  return c;
}

}  // namespace app
