#pragma once
// The end of a quiz round seen by the player: the level and gem rules with
// the round's summary on the bus, the three ways to the score screen (after
// the time-up or well-done animation, or after a game over), the screen
// itself and its OK button with the one-time rating request and the
// interstitial ad. Main thread only.

#include <cstdint>
#include <string>

#include "core/EventManager.h"
#include "quiz/QuizStoredSettings.h"
#include "quiz/BusHandlers.h"

class QuizHelp;
class QuizHost;
class QuizRound;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class QuizScoreScreen {
 public:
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
  // Stored-settings key (integer): 1 once the player was asked to rate the game.
  static constexpr const char* RATING_REQUESTED = QuizStoredSettings::kRatingRequested.key();

  QuizScoreScreen(QuizHost& host, QuizRound& round, QuizHelp& help);
  QuizScoreScreen(const QuizScoreScreen&) = delete;
  QuizScoreScreen& operator=(const QuizScoreScreen&) = delete;

  // Scene references of the score screen.
  engine::Text* mScoreDisplay = nullptr;
  engine::Text* mGemstoneDisplay = nullptr;
  engine::Text* mLevelUpDisplay = nullptr;
  engine::Text* mRoundSummaryDisplay = nullptr;  // right answers, coins earned and level of the round
  engine::GameObject* mScoreUIGemstone = nullptr;
  engine::GameObject* mScoreUIBlueDiamond = nullptr;
  engine::GameObject* mScoreUIRedDiamond = nullptr;
  engine::GameObject* mParticleEffect = nullptr;

  // The level and gem rules at a round's end, then ROUND_ENDED.
  void ApplyLevelAndGemRules();
  ScoreScreenArgs CreateScoreScreen();
  void ShowScoreScreen(const ScoreScreenArgs& args);
  void _GameOver_ShowScoreScreen();
  void ScoreUIOkBtnClicked();
  // The score screen's "Play again": straight into a new round of the quiz.
  void ScoreUIPlayAgainBtnClicked();
  // The summary under the score, again (a coin that lands after the round counts too).
  void ShowRoundSummary();
  // This round's score screen has been shown; a new round clears it.
  bool roundScoreScreenShown() const { return mRoundScoreScreenShown; }
  void ResetRoundScoreScreen() { mRoundScoreScreenShown = false; }

  // The bus: the end animations are over.
  void OnTimeupAnimationCompleted(EventManager::EventParam* param);
  void OnWellDoneAnimationCompleted(EventManager::EventParam* param);
  void StartListening();
  void StopListening();

 private:
  // The round's one score screen, by whichever way the round reached it.
  void ShowRoundScoreScreen();
  void ShowGemPicture(ScoreScreenArgs::Gem gem);
  void HideScoreScreenPictures();
  // What the round did, under the score: right answers, coins earned, level.
  std::string RoundSummaryText() const;

  QuizHost& mHost;
  QuizRound& mRound;
  QuizHelp& mHelp;
  BusHandlers mBusHandlers;
  bool mRoundScoreScreenShown = false;
};
