#pragma once
// Answering on the map: the player touches a place of the question's kind,
// keeps the finger still on it for a second while the answer box names it,
// and the place is then checked against the question's answer. Lifting the
// finger earlier cancels without cost. Owns the touch state and the feel of
// a hold (the ring under the finger, the flash or shake of the answered
// place). Main thread only.

#include <string>
#include <vector>

#include "content/Question.h"
#include "core/EventManager.h"
#include "engine/Math.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/RaycastHit2D.h"

class HoldRing;
class PlaceFeedback;
class QuizHelp;
class QuizHost;
class QuizRound;

namespace engine {
class GameObject;
class Renderer;
class Transform;
}  // namespace engine

class QuizAnswering {
 public:
  static constexpr float kLongPressSeconds = 1.0f;  // stillness that submits a place
  static constexpr const char* kHighlightBandName = "HighlightBand";
  // Gold over the blue of the other rivers and the states' fills.
  static constexpr engine::Color kRiverHighlightColor{1.0f, 0.68f, 0.12f, 1};

  QuizAnswering(QuizHost& host, QuizRound& round, QuizHelp& help);
  QuizAnswering(const QuizAnswering&) = delete;
  QuizAnswering& operator=(const QuizAnswering&) = delete;

  engine::Vector3 mScaleChange{0.5f, 0.5f, 0};           // a held place grows by this
  std::vector<engine::RaycastHit2D> mRaycastHitResults;  // room for 10 hits
  // Touch state of the answer on the map.
  bool isTouched = false;            // a place is selected and highlighted
  bool isLongPressDetected = false;  // the selected place was submitted
  float mLongTouchTime = 0;          // seconds the finger rested on it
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
  engine::RaycastHit2D mRaycastHit;
  engine::ContactFilter2D m2DFilter = engine::ContactFilter2D::NoFilter();  // reset before each cast

  void checkAnswer();
  void resetTouchedObject();
  // Whether a place with `tag` can be chosen as the answer to a question with `label`.
  static bool IsSelectableForLabel(const std::string& tag, Question::Label label);
  // The finger on the map, each frame of a round (select, hold, submit).
  void ProcessAnswerTouch();
  // RIGHT_ANSWER_GIVEN_BY_USER for the question on screen, answered with `answer`.
  void RaiseRightAnswer(const std::string& answer);

 private:
  void SelectPlaceAt(engine::Vector2 screenPixels, Question::Label label);
  void HighlightRiverInPlace(engine::GameObject& river);
  void ShowHoldRing(engine::Vector2 screenPixels);

  QuizHost& mHost;
  QuizRound& mRound;
  QuizHelp& mHelp;
};
