#pragma once
// The quiz round: the main menu's play button, choosing the round's
// questions, showing each question with its place layer, the per-frame
// clock with its display and warnings, moving on when the reward coin
// lands, and the end of the round with the leaderboard post. Owns the game
// screen's scene references and the round's state, which the quiz's other
// classes (answering, helps, score screen, drag question) read and change.
// Main thread only.

#include <string>
#include <vector>

#include "content/Player.h"
#include "content/QuizData.h"
#include "core/EventManager.h"
#include "quiz/QuizStoredSettings.h"
#include "quiz/BusHandlers.h"

class QuizAnswering;
class QuizHelp;
class QuizHost;
class QuizLabels;
class QuizScoreScreen;

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class QuizRound {
 public:
  // Stored-settings keys (integers) of the round.
  static constexpr const char* LONGPRESS_TIP_SHOWN = QuizStoredSettings::kLongpressTipShown.key();
  static constexpr const char* FIRST_ROUND = QuizStoredSettings::kFirstRound.key();
  static constexpr int NUM_OF_QUESTIONS = 10;
  static constexpr int kRoundSeconds = 120;
  static constexpr float kClockTickingFromSeconds = 20.0f;
  static constexpr float kFirstSecondsFlashing = 117.0f;  // the answer box flashes while more is left
  static constexpr int kClockOut = -1;                    // mSecondsRemaining once the display reads 0:00

  QuizRound(QuizHost& host, QuizLabels& labels, QuizAnswering& answering, QuizHelp& help, QuizScoreScreen& scoreScreen);
  QuizRound(const QuizRound&) = delete;
  QuizRound& operator=(const QuizRound&) = delete;

  float ROUND_DURATION = kRoundSeconds;  // seconds
  bool mPauseRound = false;              // the clock and the map stand still (a dialog over the round)

  // Scene references of the game screen.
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

  // Round state.
  std::vector<QuizData> mRoundQuizDataList;  // in asking order
  int mQuestionNum = 0;                      // the counter shown; 0 after a round
  int mPlayerScore = 0;                      // correct answers this round
  float mTimeRemaining = kRoundSeconds;      // seconds, never below 0
  int mSecondsRemaining = kRoundSeconds;     // whole seconds at the last display update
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

  // The question on screen, or none before the first and after the last.
  const QuizData* currentQuizData() const;
  // The frame the question on screen appeared in: a selection needs a touch after it.
  long long questionShownFrame() const { return mQuestionShownFrame; }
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
  // The game screen's per-frame update (the clock, the blinking helps, the finger on the map).
  void updateGameScreen();

  // The bus: the reward coin of a right answer has landed in the chest.
  void onCoinAddedToChest(EventManager::EventParam* param);
  void StartListening();
  void StopListening();

 private:
  // The round's questions by the selection rules; empty when the bank cannot supply them.
  std::vector<QuizData> SelectRoundQuestions(const std::string& playerName, Question::grade grade);
  void ShowRoundUnavailable();
  void FlashAnswerBox();

  QuizHost& mHost;
  QuizLabels& mLabels;
  QuizAnswering& mAnswering;
  QuizHelp& mHelp;
  QuizScoreScreen& mScoreScreen;
  BusHandlers mBusHandlers;
  int mEnumerator = -1;  // index of the question on screen in mRoundQuizDataList; -1: none
  // The frame the question on screen appeared in.
  long long mQuestionShownFrame = -1;
};
