// The end of a quiz round seen by the player: the level and gem rules with
// the round's summary on the bus, the three ways to the score screen (after
// the time-up or well-done animation, or after a game over), the screen
// itself and its OK button with the one-time rating request and the
// interstitial ad.

#include <string>

#include "ads/AdConstants.h"
#include "ads/AdManager.h"
#include "content/Model.h"
#include "core/AudioManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/GameController.h"
#include "shell/dialogs/InfoDialogWithAnimation.h"
#include "shell/leaderboard/LeaderboardController.h"

using engine::Log;
using Event = EventManager::_events;

namespace {

// Coins above which the player is asked once what they think of the game.
constexpr int kRatingRequestCoins = 50;

// A display or object the scene does not have is skipped, so callers need no null checks of their
// own.
void SetText(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// std::to_string writes six decimals, so a panel at x 0, y -12.5 is logged as (0.000000,
// -12.500000).
std::string Vector2Text(engine::Vector2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

}  // namespace

// ---- Level and gems ----

void GameController::ApplyLevelAndGemRules() {
  // Without a model the whole step is skipped: no ROUND_ENDED goes out and mPreviousPlayerLevel
  // keeps its old value.
  if (!mModel) return;
  const Player::Level level = mModel->GetPlayerLevel(mCurrentPlayerName);
  // Kept from before the changes below, because CreateScoreScreen picks its gem and texts by the
  // level the round was played at.
  mPreviousPlayerLevel = level;

  // The parameter object is a member that outlives the call, and paramBool is written here only on
  // a promotion, so a true from an earlier round must not survive into this event.
  mEventParam.Clear();
  mEventParam.paramInt = mPlayerScore;
  mEventParam.paramInt2 = static_cast<std::int32_t>(level);
  mEventParam.paramInt3 = mLives;
  mEventParam.paramInt4 = mHintUsedCounter;
  mEventParam.paramInt5 = mAnswerUsedCounter;
  mEventParam.paramFloat = mTimeRemaining;

  // The fixed numbers 10 and 4, not the round's length: a short first round
  // shows a full score but changes nothing.
  Player::Level newLevel = level;
  if (mPlayerScore == 10) {
    // The gem is given for the level played, before the promotion: a MEDIUM player with 10 gets a
    // gem for MEDIUM and then becomes EXPERT, while an EXPERT gets the gem alone. Stepping by one
    // needs the levels to be consecutive values, lowest first.
    mModel->AddGemstoneToPlayer(mCurrentPlayerName, level);
    if (level != Player::Level::EXPERT) {
      mEventParam.paramBool = true;
      newLevel = static_cast<Player::Level>(static_cast<int>(level) + 1);
      mModel->SetPlayerLevel(newLevel, mCurrentPlayerName);
    }
  }
  // A score of 10 cannot pass this test, so newLevel is still the level played when it does. A
  // MEDIUM player with 4 falls to BEGINNER and with 5 stays; a BEGINNER has nowhere lower to go.
  if (newLevel != Player::Level::BEGINNER && mPlayerScore <= 4)
    mModel->SetPlayerLevel(static_cast<Player::Level>(static_cast<int>(newLevel) - 1), mCurrentPlayerName);

  // Sent last, after the model's changes, while paramInt2 still carries the level from before
  // them.
  EventManager::TriggerEvent(EventManager::getEventName(Event::ROUND_ENDED), &mEventParam);
}

// ---- The ways to the score screen ----

void GameController::OnTimeupAnimationCompleted(EventManager::EventParam*) {
  Log::Info("onTimeupAnimationCompleted");
  if (AudioManager* sounds = Sounds()) sounds->Stop("AlarmClock");
  SetActive(mTimeupAnimation, false);
  ShowRoundScoreScreen();
}

void GameController::OnWellDoneAnimationCompleted(EventManager::EventParam*) {
  Log::Info("onWellDoneAnimationCompleted");
  if (AudioManager* sounds = Sounds()) sounds->Stop("WellDone");
  SetActive(mWellDoneAnimation, false);
  ShowRoundScoreScreen();
}

// Unlike the two handlers above, this way calls EndRound itself, and it lifts the pause before
// doing so.
void GameController::_GameOver_ShowScoreScreen() {
  mPauseRound = false;
  EndRound();
  if (mGameOver) {
    engine::DOScale(mGameOver->transform(), 1.0f, 0.1f).SetEase(engine::Ease::InBounce);
    mGameOver->SetActive(false);
  }
  ShowRoundScoreScreen();
}

void GameController::ShowRoundScoreScreen() {
  // A round that ended one way while another was still under way (a game
  // over waiting for its screen, an end animation) shows its result once.
  if (mRoundScoreScreenShown) {
    Log::Warning("ShowScoreScreen: this round's score screen has already been shown");
    return;
  }
  // Set before the screen is built, so a second call made while it is being shown is turned away
  // too.
  mRoundScoreScreenShown = true;
  ShowScoreScreen(CreateScoreScreen());
}

// ---- The screen ----

GameController::ScoreScreenArgs GameController::CreateScoreScreen() {
  Log::Info("CreateScoreScreen:AllocMem");
  const int questions = static_cast<int>(mRoundQuizDataList.size());
  const int score = mPlayerScore;
  ScoreScreenArgs args;
  args.ScoreText = std::to_string(score) + "/" + std::to_string(questions);
  args.AudioToPlay = "ScoreScreen";
  // With 10 questions, 10 is a full score, 5 to 9 keep the plain sound with no gem or level text,
  // and 0 to 4 are low. The half is an integer division: for 5 questions it is 2, so a score of 1
  // is low but 2 is not.
  if (score == questions) {
    args.AudioToPlay = "Accomplishment";
    args.Subtext = getLocaleSpecificTranslation("earned_gem");
    args.ShowConfetti = true;
    // Goes by the level before the round's changes, so ApplyLevelAndGemRules must have run for
    // this round first. The model may already hold the next level, and by that a promoted MEDIUM
    // player would be shown the EXPERT gem.
    switch (mPreviousPlayerLevel) {
      case Player::Level::EXPERT:
        args.GemToShow = ScoreScreenArgs::Gem::RedDiamond;
        args.LevelText = "";
        break;
      case Player::Level::MEDIUM:
        args.LevelIncreased = true;
        args.GemToShow = ScoreScreenArgs::Gem::BlueDiamond;
        args.LevelText = getLocaleSpecificTranslation("lvl_up_exp");
        break;
      case Player::Level::BEGINNER:
        args.LevelIncreased = true;
        args.GemToShow = ScoreScreenArgs::Gem::Ruby;
        args.LevelText = getLocaleSpecificTranslation("lvl_up_int");
        break;
    }
  } else if (score < questions / 2) {
    args.AudioToPlay = "LevelDown";
    switch (mPreviousPlayerLevel) {
      case Player::Level::EXPERT:
        args.LevelDecreased = true;
        args.LevelText = getLocaleSpecificTranslation("lvl_dwn_int");
        break;
      case Player::Level::MEDIUM:
        args.LevelDecreased = true;
        args.LevelText = getLocaleSpecificTranslation("lvl_dwn_beg");
        break;
      // The lowest level cannot fall, so only the sound marks the low score.
      case Player::Level::BEGINNER:
        args.LevelText = "";
        break;
    }
  }
  return args;
}

void GameController::ShowScoreScreen(const ScoreScreenArgs& args) {
  Log::Info("ShowScoreScreen" + std::string("ScoreScreenArgs"));
  RequestInBetweenScores();
  if (AudioManager* sounds = Sounds(); sounds && !isMusicMuted()) sounds->Play("Vareve_MainMenu", true);

  ResetScoreScreenRanking();
  ShowBannerAd();
  mCurrWindow = Windows::GAME_SCORE_SCREEN;
  // Must come before ShowGemPicture and the confetti below, which only switch pictures on: a gem
  // left from an earlier round would otherwise stay beside the new one.
  HideScoreScreenPictures();
  activatePanel(mScorePanel);
  if (mScorePanel) Log::Info("ShowScorePanel: AnchorPos" + Vector2Text(mScorePanel->anchoredPosition()));

  SetText(mScoreDisplay, args.ScoreText);
  SetText(mGemstoneDisplay, args.Subtext);
  SetText(mLevelUpDisplay, args.LevelText);
  ShowRoundSummary();
  // An empty text does not ask for the Hindi font, whatever the language.
  UseFontForText(mGemstoneDisplay, IsHindiShown() && !args.Subtext.empty());
  UseFontForText(mLevelUpDisplay, IsHindiShown() && !args.LevelText.empty());
  ShowGemPicture(args.GemToShow);
  if (args.ShowConfetti) SetActive(mParticleEffect, true);
  if (!args.AudioToPlay.empty()) PlaySound(args.AudioToPlay);
}

void GameController::ShowGemPicture(ScoreScreenArgs::Gem gem) {
  switch (gem) {
    case ScoreScreenArgs::Gem::RedDiamond:
      SetActive(mScoreUIRedDiamond, true);
      break;
    case ScoreScreenArgs::Gem::BlueDiamond:
      SetActive(mScoreUIBlueDiamond, true);
      break;
    case ScoreScreenArgs::Gem::Ruby:
      SetActive(mScoreUIGemstone, true);
      break;
    case ScoreScreenArgs::Gem::None:
      break;
  }
}

void GameController::HideScoreScreenPictures() {
  SetActive(mScoreUIGemstone, false);
  SetActive(mScoreUIBlueDiamond, false);
  SetActive(mScoreUIRedDiamond, false);
  SetActive(mParticleEffect, false);
}

std::string GameController::RoundSummaryText() const {
  // Read from the model now, not from mPreviousPlayerLevel, so after a promotion the summary names
  // the new level while the gem picture is that of the old one. Without a model it reads as
  // beginner.
  const Player::Level level = mModel ? mModel->GetPlayerLevel(mCurrentPlayerName) : Player::Level::BEGINNER;
  const char* levelKey = level == Player::Level::EXPERT   ? "expert"
                         : level == Player::Level::MEDIUM ? "intermediate"
                                                          : "beginner";
  // The Hindi display font draws '+' as a nukta: the coins go without it there.
  const std::string earned = (IsHindiShown() ? "" : "+") + std::to_string(mRoundCoinsEarned);
  return getLocaleSpecificTranslation("right_answers") + " " + std::to_string(mPlayerScore) + "   " +
         getLocaleSpecificTranslation("coins") + " " + earned + "   " +
         getLocaleSpecificTranslation("level") + " " + getLocaleSpecificTranslation(levelKey);
}

void GameController::ShowRoundSummary() {
  SetText(mRoundSummaryDisplay, RoundSummaryText());
  UseFontForText(mRoundSummaryDisplay, IsHindiShown());
}

// Unlike the OK button, this way out has no rating request or interstitial step of its own.
void GameController::ScoreUIPlayAgainBtnClicked() {
  HideScoreScreenPictures();
  DisposeBannerAd();
  // The round starts as from the main menu's Play (its click sound, music and tip rules).
  MainMenuUI_PlayQuiz();
}

void GameController::ScoreUIOkBtnClicked() {
  HideScoreScreenPictures();
  PlaySound("ButtonClick");
  DisposeBannerAd();

  // No model counts as 0 coins, which rules the rating request out.
  const int coins = mModel ? mModel->GetGoldCoinCountOfPlayer(mCurrentPlayerName) : 0;
  engine::Settings& settings = engine::Settings::Shared();
  // The test is strict: 50 coins do not ask, 51 do. The mark is one settings key, not one for each
  // player name, so a single request covers them all.
  if (coins > kRatingRequestCoins && settings.GetInt(RATING_REQUESTED, -1) == -1) {
    // Marked before the dialog opens, so the question does not come back even if it is left
    // unanswered.
    settings.SetInt(RATING_REQUESTED, 1);
    if (mScorePanel) SlidePanelOffScreen(*mScorePanel);
    if (mInfoDialogWithAnimation) {
      // What follows is left to the answer callbacks, hence the return without ad or menu. They
      // hold a bare pointer to this controller, which must still exist when they run.
      ShowTranslatedAnimatedInfoDialog("feedback", "user_likes_game", InfoDialogWithAnimation::Like, "yes", "no",
                                       [this] { askRating(); }, [this] { UserDislikesGame(); });
      return;
    }
  }
  // The menu opens at once only when no ad is shown; otherwise nothing more is opened from here.
  if (!ShowInterstitialAd()) showChoosePlayModeMenu();
}
