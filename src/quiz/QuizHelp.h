#pragma once
// The helps and penalties around a quiz question: the hint (the first clue,
// bought with coins), the answer reveal paid by a rewarded ad with its
// confirmation dialog and the blinking of the revealed place, the three
// lives with their hearts, the offer to buy lives back with a gem, and the
// game-over sequence with the delayed score screen. Main thread only.

#include <string>

#include "content/Question.h"
#include "engine/Math.h"

class QuizAnswering;
class QuizHost;
class QuizLabels;
class QuizRound;
class QuizScoreScreen;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class QuizHelp {
 public:
  static constexpr float kHelpFlashSeconds = 3.0f;  // the answer box flashes after a help
  static constexpr float kGameOverScoreDelaySeconds = 3.5f;

  QuizHelp(QuizHost& host, QuizRound& round, QuizAnswering& answering, QuizLabels& labels,
           QuizScoreScreen& scoreScreen);
  QuizHelp(const QuizHelp&) = delete;
  QuizHelp& operator=(const QuizHelp&) = delete;

  int ROUND_LIVES = 3;
  int mLives = 3;
  engine::Color mLerpedColor = engine::Color::White();
  engine::Color lerpedColor = engine::Color::White();  // a revealed river's blink colour
  engine::Transform* mCorrectAnsGameObj = nullptr;     // the revealed place that blinks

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
  // A hint or a reveal costs the player's level value plus one, in gold coins.
  int HelpPriceInCoins() const;

 private:
  // Whether the question on screen still takes a hint or a reveal; logs why
  // not under `who` otherwise.
  bool QuestionTakesHelp(const char* who) const;
  // Finds the place showing `shownAnswer` in the layer of `label` and makes it blink.
  void MarkRevealedPlace(Question::Label label, const std::string& shownAnswer);
  // The heart "Life<number>" of the game panel, if there is one.
  engine::GameObject* FindHeart(int number) const;

  QuizHost& mHost;
  QuizRound& mRound;
  QuizAnswering& mAnswering;
  QuizLabels& mLabels;
  QuizScoreScreen& mScoreScreen;
  engine::Color mColorBeforeReveal = engine::Color::White();  // the revealed place's colour, restored after
};
