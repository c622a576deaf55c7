#include "quiz/DragQuestion.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "quiz/PlaceFeedback.h"
#include "quiz/QuizAnswering.h"
#include "quiz/QuizHelp.h"
#include "quiz/QuizHost.h"
#include "quiz/QuizLabels.h"
#include "quiz/QuizRound.h"

using engine::Log;
using Event = EventManager::_events;

DragQuestion::DragQuestion(QuizHost& host, QuizRound& round, QuizAnswering& answering, QuizHelp& help,
                           QuizLabels& labels)
    : mHost(host), mRound(round), mAnswering(answering), mHelp(help), mLabels(labels) {
  mBusHandlers.Add(Event::DROPPABLE_OBJECT_PICKED, {this, &DragQuestion::onDroppablePicked});
  mBusHandlers.Add(Event::DROPPABLE_OBJECT_RELEASED, {this, &DragQuestion::onDroppableReleased});
  mBusHandlers.Add(Event::DROPPABLE_DROPPED_AT_CORRECT_ANSWER,
                   {this, &DragQuestion::onDroppableDroppedAtCorrectAnswerListener});
  mBusHandlers.Add(Event::DROPPABLE_DROPPED_AT_WRONG_ANSWER,
                   {this, &DragQuestion::onDroppableDroppedAtWrongAnswerListener});
}

void DragQuestion::StartListening() { mBusHandlers.StartListening(); }

void DragQuestion::StopListening() { mBusHandlers.StopListening(); }

void DragQuestion::onDroppablePicked(EventManager::EventParam*) {
  Log::Info("GameController: onDroppablePicked");
  // A map selection in progress gives way to the drag.
  mAnswering.isTouched = false;
}

void DragQuestion::onDroppableReleased(EventManager::EventParam*) {}

void DragQuestion::onDroppableDroppedAtCorrectAnswerListener(EventManager::EventParam*) {
  // The character goes still once it has been dropped on the answer; a drop
  // reported while the coin flies, or after the round, still scores nothing.
  if (mRound.isQuestionAnswered || !mRound.isRoundActive) {
    Log::Info("onDroppableDroppedAtCorrectAnswer: the question is already answered");
    return;
  }
  mHost.PlaySound("CorrectAnswer");
  mHost.ShowTranslatedText(mRound.mTopAnswerText, "well_done");
  mRound.isQuestionAnswered = true;
  ++mRound.mPlayerScore;
  mHelp.StopHighlightingAnswer();
  // The answer as stored in the bank, not font-converted.
  const QuizData* quiz = mRound.currentQuizData();
  mAnswering.RaiseRightAnswer(quiz ? quiz->mAnswer.mAnswerText : "");
  // The place the character landed on flashes, as a right place on the map does.
  PlaceFeedback* feedback = mAnswering.mPlaceFeedback;
  if (engine::GameObject* place = quiz ? MapPlaceNamed(quiz->mAnswer.mAnswerText) : nullptr; place && feedback)
    feedback->Burst(*place);
}

engine::GameObject* DragQuestion::MapPlaceNamed(const std::string& name) const {
  for (engine::GameObject* layer :
       {mLabels.mStates, mLabels.mNationalParks, mLabels.mRivers, mLabels.mCities, mLabels.mMountains})
    if (engine::GameObject* place = layer ? layer->FindChild(name) : nullptr) return place;
  return nullptr;
}

void DragQuestion::onDroppableDroppedAtWrongAnswerListener(EventManager::EventParam*) {
  if (mRound.isQuestionAnswered || !mRound.isRoundActive) return;
  mHost.PlaySound("WrongAnswer");
  mHost.ShowTranslatedText(mRound.mTopAnswerText, "wrong");
}
