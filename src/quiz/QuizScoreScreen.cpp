/*
 * Turns a finished quiz round into its consequences and its result screen. ApplyLevelAndGemRules
 * works on the stored player: it saves the level the round was played at in the round object, then
 * changes gems and level in the model. The screen later picks gem and level messages from that
 * saved level, while its summary line reads the model and so shows the level as it now stands. The
 * end animations and the game over all lead into ShowRoundScoreScreen, whose flag lets one screen
 * through per round. From there the player leaves by OK or by playing again, and both first clear
 * the pictures and the banner.
 */
#include "quiz/QuizScoreScreen.h"

#include <string>

#include "content/Model.h"
#include "core/AudioManager.h"
#include "core/DialogAnimation.h"
#include "core/GameEvents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "quiz/QuizHelp.h"
#include "quiz/QuizHost.h"
#include "quiz/QuizRound.h"
#include "shell/LocalizedText.h"

using engine::Log;
using Event = EventManager::_events;

namespace {

// Coins above which the player is asked once what they think of the game.
constexpr int kRatingRequestCoins = 50;

// Scene references start out null, so an unset one is skipped here and callers need no check of
// their own.
void SetText(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

std::string Vector2Text(engine::Vector2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

}  // namespace

// The handlers hold a pointer to this object, so it has to stay at the same address for as long as
// they can be called.
QuizScoreScreen::QuizScoreScreen(QuizHost& host, QuizRound& round, QuizHelp& help)
    : mHost(host), mRound(round), mHelp(help) {
  mBusHandlers.Add(Event::TIME_UP_ANIMATION_ENDED, {this, &QuizScoreScreen::OnTimeupAnimationCompleted});
  mBusHandlers.Add(Event::WELL_DONE_ANIMATION_ENDED, {this, &QuizScoreScreen::OnWellDoneAnimationCompleted});
}

void QuizScoreScreen::StartListening() { mBusHandlers.StartListening(); }

void QuizScoreScreen::StopListening() { mBusHandlers.StopListening(); }

// ---- Level and gems ----

void QuizScoreScreen::ApplyLevelAndGemRules() {
  Model* model = mHost.model();
  // Without a model the rules are skipped as a whole: no ROUND_ENDED goes out and
  // mPreviousPlayerLevel keeps its earlier value.
  if (!model) return;
  const std::string& player = mHost.CurrentPlayerName();
  const int score = mRound.mPlayerScore;
  const Player::Level level = model->GetPlayerLevel(player);
  // Must be saved before the model is changed below. CreateScoreScreen could not tell from the new
  // level which gem was won or which way the level moved.
  mRound.mPreviousPlayerLevel = level;

  // Filled in before the rules run, so the event carries the level the round was played at, even
  // when levelRaised is set further down.
  GameEvents::RoundEnded round{.score = score,
                               .level = static_cast<std::int32_t>(level),
                               .lives = mHelp.mLives,
                               .hints = mRound.mHintUsedCounter,
                               .reveals = mRound.mAnswerUsedCounter,
                               .secondsLeft = mRound.mTimeRemaining};

  // The fixed numbers 10 and 4, not the round's length: a short first round
  // shows a full score but changes nothing.
  Player::Level newLevel = level;
  if (score == 10) {
    // The gem belongs to the level just played, not to the one the player rises to. An expert
    // still gets a gem but has no higher level to reach.
    model->AddGemstoneToPlayer(player, level);
    if (level != Player::Level::EXPERT) {
      round.levelRaised = true;
      // Stepping by one relies on the levels being numbered without gaps from BEGINNER through
      // MEDIUM to EXPERT; the lowering below does too.
      newLevel = static_cast<Player::Level>(static_cast<int>(level) + 1);
      model->SetPlayerLevel(newLevel, player);
    }
  }
  // MEDIUM with 4 right drops to BEGINNER, with 5 it stays. A level raised above is never taken
  // back here, since a score of 10 fails the second test. BEGINNER is the floor.
  if (newLevel != Player::Level::BEGINNER && score <= 4)
    model->SetPlayerLevel(static_cast<Player::Level>(static_cast<int>(newLevel) - 1), player);

  // Raised last, so a listener that asks the model for the player's level gets the new one.
  GameEvents::Raise(round);
}

// ---- The ways to the score screen ----

void QuizScoreScreen::OnTimeupAnimationCompleted(EventManager::EventParam*) {
  Log::Info("onTimeupAnimationCompleted");
  if (AudioManager* sounds = mHost.Sounds()) sounds->Stop("AlarmClock");
  SetActive(mRound.mTimeupAnimation, false);
  ShowRoundScoreScreen();
}

void QuizScoreScreen::OnWellDoneAnimationCompleted(EventManager::EventParam*) {
  Log::Info("onWellDoneAnimationCompleted");
  if (AudioManager* sounds = mHost.Sounds()) sounds->Stop("WellDone");
  SetActive(mRound.mWellDoneAnimation, false);
  ShowRoundScoreScreen();
}

// The game over has no end animation to wait for on the bus, so this ends the round itself.
// EndRound comes before the screen, which reads the round's results.
void QuizScoreScreen::_GameOver_ShowScoreScreen() {
  mRound.mPauseRound = false;
  mRound.EndRound();
  if (engine::GameObject* gameOver = mRound.mGameOver) {
    engine::DOScale(gameOver->transform(), 1.0f, 0.1f).SetEase(engine::Ease::InBounce);
    gameOver->SetActive(false);
  }
  ShowRoundScoreScreen();
}

void QuizScoreScreen::ShowRoundScoreScreen() {
  // A round that ended one way while another was still under way (a game
  // over waiting for its screen, an end animation) shows its result once.
  if (mRoundScoreScreenShown) {
    Log::Warning("ShowScoreScreen: this round's score screen has already been shown");
    return;
  }
  // Set before the screen is built, so a second call arriving meanwhile is already turned away. It
  // stays set until ResetRoundScoreScreen.
  mRoundScoreScreenShown = true;
  ShowScoreScreen(CreateScoreScreen());
}

// ---- The screen ----

QuizScoreScreen::ScoreScreenArgs QuizScoreScreen::CreateScoreScreen() {
  // Needs the round's question list still filled, since its size is the total shown. With 10
  // questions, 10 right brings gem, confetti and fanfare; 7 gives "7/10" with the plain sound and
  // no message; 4 is below 10 / 2 and takes the level-down branch.
  Log::Info("CreateScoreScreen:AllocMem");
  const int questions = static_cast<int>(mRound.mRoundQuizDataList.size());
  const int score = mRound.mPlayerScore;
  ScoreScreenArgs args;
  args.ScoreText = std::to_string(score) + "/" + std::to_string(questions);
  args.AudioToPlay = "ScoreScreen";
  if (score == questions) {
    args.AudioToPlay = "Accomplishment";
    args.Subtext = mHost.getLocaleSpecificTranslation("earned_gem");
    args.ShowConfetti = true;
    // The level before the round decides: a MEDIUM player sees the blue diamond and the text for
    // reaching expert, although the model may already say EXPERT.
    switch (mRound.mPreviousPlayerLevel) {
      case Player::Level::EXPERT:
        args.GemToShow = ScoreScreenArgs::Gem::RedDiamond;
        args.LevelText = "";
        break;
      case Player::Level::MEDIUM:
        args.LevelIncreased = true;
        args.GemToShow = ScoreScreenArgs::Gem::BlueDiamond;
        args.LevelText = mHost.getLocaleSpecificTranslation("lvl_up_exp");
        break;
      case Player::Level::BEGINNER:
        args.LevelIncreased = true;
        args.GemToShow = ScoreScreenArgs::Gem::Ruby;
        args.LevelText = mHost.getLocaleSpecificTranslation("lvl_up_int");
        break;
    }
  } else if (score < questions / 2) {
    args.AudioToPlay = "LevelDown";
    // A beginner cannot drop, so the text stays empty, but the level-down sound set above still
    // plays.
    switch (mRound.mPreviousPlayerLevel) {
      case Player::Level::EXPERT:
        args.LevelDecreased = true;
        args.LevelText = mHost.getLocaleSpecificTranslation("lvl_dwn_int");
        break;
      case Player::Level::MEDIUM:
        args.LevelDecreased = true;
        args.LevelText = mHost.getLocaleSpecificTranslation("lvl_dwn_beg");
        break;
      case Player::Level::BEGINNER:
        args.LevelText = "";
        break;
    }
  }
  return args;
}

void QuizScoreScreen::ShowScoreScreen(const ScoreScreenArgs& args) {
  Log::Info("ShowScoreScreen" + std::string("ScoreScreenArgs"));
  mHost.RequestInBetweenScores();
  if (AudioManager* sounds = mHost.Sounds(); sounds && !mHost.isMusicMuted()) sounds->Play("Vareve_MainMenu", true);

  mHost.ResetScoreScreenRanking();
  mHost.ShowBannerAd();
  mHost.SetCurrentWindow(GameWindow::GAME_SCORE_SCREEN);
  // Has to come before ShowGemPicture and the confetti, which only switch things on; otherwise the
  // last round's gem would remain beside the new one.
  HideScoreScreenPictures();
  engine::RectTransform* panel = mHost.scorePanel();
  mHost.activatePanel(panel);
  if (panel) Log::Info("ShowScorePanel: AnchorPos" + Vector2Text(panel->anchoredPosition()));

  SetText(mScoreDisplay, args.ScoreText);
  SetText(mGemstoneDisplay, args.Subtext);
  SetText(mLevelUpDisplay, args.LevelText);
  ShowRoundSummary();
  // An empty message never asks for the Hindi font, even while Hindi is shown.
  mHost.UseFontForText(mGemstoneDisplay, LocalizedText::IsHindiShown() && !args.Subtext.empty());
  mHost.UseFontForText(mLevelUpDisplay, LocalizedText::IsHindiShown() && !args.LevelText.empty());
  ShowGemPicture(args.GemToShow);
  if (args.ShowConfetti) SetActive(mParticleEffect, true);
  if (!args.AudioToPlay.empty()) mHost.PlaySound(args.AudioToPlay);
}

void QuizScoreScreen::ShowGemPicture(ScoreScreenArgs::Gem gem) {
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

void QuizScoreScreen::HideScoreScreenPictures() {
  SetActive(mScoreUIGemstone, false);
  SetActive(mScoreUIBlueDiamond, false);
  SetActive(mScoreUIRedDiamond, false);
  SetActive(mParticleEffect, false);
}

// Without a model the level reads as beginner. Seven right answers and 35 coins at MEDIUM give the
// translated labels with "7", "+35" and the word for intermediate, set apart by three spaces.
std::string QuizScoreScreen::RoundSummaryText() const {
  Model* model = mHost.model();
  const Player::Level level = model ? model->GetPlayerLevel(mHost.CurrentPlayerName()) : Player::Level::BEGINNER;
  const char* levelKey = level == Player::Level::EXPERT   ? "expert"
                         : level == Player::Level::MEDIUM ? "intermediate"
                                                          : "beginner";
  // The Hindi display font draws '+' as a nukta: the coins go without it there.
  const std::string earned = (LocalizedText::IsHindiShown() ? "" : "+") + std::to_string(mRound.mRoundCoinsEarned);
  return mHost.getLocaleSpecificTranslation("right_answers") + " " + std::to_string(mRound.mPlayerScore) + "   " +
         mHost.getLocaleSpecificTranslation("coins") + " " + earned + "   " +
         mHost.getLocaleSpecificTranslation("level") + " " + mHost.getLocaleSpecificTranslation(levelKey);
}

// Reads the round and the model afresh on each call, so it can be repeated while the screen is up
// without rebuilding the rest.
void QuizScoreScreen::ShowRoundSummary() {
  SetText(mRoundSummaryDisplay, RoundSummaryText());
  mHost.UseFontForText(mRoundSummaryDisplay, LocalizedText::IsHindiShown());
}

// Unlike OK, this way asks for no rating and requests no interstitial ad.
void QuizScoreScreen::ScoreUIPlayAgainBtnClicked() {
  HideScoreScreenPictures();
  mHost.DisposeBannerAd();
  // The round starts as from the main menu's Play (its click sound, music and tip rules).
  mRound.MainMenuUI_PlayQuiz();
}

void QuizScoreScreen::ScoreUIOkBtnClicked() {
  HideScoreScreenPictures();
  mHost.PlaySound("ButtonClick");
  mHost.DisposeBannerAd();

  Model* model = mHost.model();
  const int coins = model ? model->GetGoldCoinCountOfPlayer(mHost.CurrentPlayerName()) : 0;
  engine::Settings& settings = engine::Settings::Shared();
  // Exactly 50 coins is not enough; 51 is. The -1 is the setting's default, meaning the player has
  // not been asked.
  if (coins > kRatingRequestCoins && QuizStoredSettings::kRatingRequested.Get(settings) == -1) {
    // Stored before the dialog opens, so a player who quits the game without answering is not
    // asked again.
    QuizStoredSettings::kRatingRequested.Set(settings, 1);
    if (engine::RectTransform* panel = mHost.scorePanel()) mHost.SlidePanelOffScreen(*panel);
    if (mHost.HasAnimatedInfoDialog()) {
      // Both answers run later and use this object, so it must outlive the dialog.
      mHost.ShowTranslatedAnimatedInfoDialog(
          "feedback", "user_likes_game", dialog::Like, "yes", "no", [this] { mHost.askRating(); },
          [this] { mHost.UserDislikesGame(); });
      // The dialog's answers take over from here, so neither the ad nor the play mode menu may
      // appear on top of it.
      return;
    }
  }
  // The menu is opened here only if no ad was shown.
  if (!mHost.ShowInterstitialAd()) mHost.showChoosePlayModeMenu();
}
