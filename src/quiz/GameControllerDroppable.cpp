// The controller's side of a drag question: the character reports where it
// was dropped, and a drop on the answer scores like a map answer (the reward
// coin then moves the round on). A wrong drop costs neither a life nor coins.

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "quiz/PlaceFeedback.h"
#include "shell/GameController.h"

using engine::Log;

void GameController::onDroppablePicked(EventManager::EventParam*) {
  Log::Info("GameController: onDroppablePicked");
  // A map selection in progress gives way to the drag.
  isTouched = false;
}

void GameController::onDroppableReleased(EventManager::EventParam*) {}

void GameController::onDroppableDroppedAtCorrectAnswerListener(EventManager::EventParam*) {
  // The character goes still once it has been dropped on the answer; a drop
  // reported while the coin flies, or after the round, still scores nothing.
  if (isQuestionAnswered || !isRoundActive) {
    Log::Info("onDroppableDroppedAtCorrectAnswer: the question is already answered");
    return;
  }
  PlaySound("CorrectAnswer");
  ShowTranslatedText(mTopAnswerText, "well_done");
  isQuestionAnswered = true;
  ++mPlayerScore;
  StopHighlightingAnswer();
  // The answer as stored in the bank, not font-converted.
  const QuizData* quiz = currentQuizData();
  RaiseRightAnswer(quiz ? quiz->mAnswer.mAnswerText : "");
  // The place the character landed on flashes, as a right place on the map does.
  if (engine::GameObject* place = quiz ? MapPlaceNamed(quiz->mAnswer.mAnswerText) : nullptr; place && mPlaceFeedback)
    mPlaceFeedback->Burst(*place);
}

engine::GameObject* GameController::MapPlaceNamed(const std::string& name) const {
  for (engine::GameObject* layer : {mStates, mNationalParks, mRivers, mCities, mMountains})
    if (engine::GameObject* place = layer ? layer->FindChild(name) : nullptr) return place;
  return nullptr;
}

void GameController::onDroppableDroppedAtWrongAnswerListener(EventManager::EventParam*) {
  if (isQuestionAnswered || !isRoundActive) return;
  PlaySound("WrongAnswer");
  ShowTranslatedText(mTopAnswerText, "wrong");
}
