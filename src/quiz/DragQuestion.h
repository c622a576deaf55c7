#pragma once
// The quiz's side of a drag question: the character reports where it was
// dropped, and a drop on the answer scores like a map answer (the reward
// coin then moves the round on). A wrong drop costs neither a life nor
// coins. Main thread only.

#include <string>

#include "core/EventManager.h"
#include "quiz/BusHandlers.h"

class QuizAnswering;
class QuizHelp;
class QuizHost;
class QuizLabels;
class QuizRound;

namespace engine {
class GameObject;
}

class DragQuestion {
 public:
  DragQuestion(QuizHost& host, QuizRound& round, QuizAnswering& answering, QuizHelp& help, QuizLabels& labels);
  DragQuestion(const DragQuestion&) = delete;
  DragQuestion& operator=(const DragQuestion&) = delete;

  // The bus: the character was picked up, let go, dropped on the answer or elsewhere.
  void onDroppablePicked(EventManager::EventParam* param);
  void onDroppableReleased(EventManager::EventParam* param);
  void onDroppableDroppedAtCorrectAnswerListener(EventManager::EventParam* param);
  void onDroppableDroppedAtWrongAnswerListener(EventManager::EventParam* param);
  void StartListening();
  void StopListening();

 private:
  // The place of the map (state, park, river, city or peak) of this name, or nullptr.
  engine::GameObject* MapPlaceNamed(const std::string& name) const;

  QuizHost& mHost;
  QuizRound& mRound;
  QuizAnswering& mAnswering;
  QuizHelp& mHelp;
  QuizLabels& mLabels;
  BusHandlers mBusHandlers;
};
