#pragma once
// The animal character of a DROPPABLE question ("DroppableCharacter"): it
// waits at its resting place in the Bay of Bengal, follows a single finger
// that picks it up, highlights the place of the question's kind under it
// (and names that place in the answer box), and on release tells the game
// whether it was dropped on the answer.
//
// Listens while enabled:
//   CORRECT_ANSWER    the question's answer (font-converted in Hindi) and label
//   ENABLE_DROPPABLE  shows itself with the animal picture
//                     "Sprites/Droppables/<character>"
//   HIDE_OBJECTS      hides itself and undoes any highlight
// Raises:
//   DROPPABLE_OBJECT_PICKED              a finger landed on it (no payload)
//   DROPPABLE_OBJECT_RELEASED            every end of a single touch while shown
//   DROPPABLE_DROPPED_AT_CORRECT_ANSWER  the answer as compared
//   DROPPABLE_DROPPED_AT_WRONG_ANSWER    dropped on another place (no payload)
// Dropping on empty map only empties the answer box.
//
// Two choices beyond the plain rules, both so that the round cannot be
// scored twice or stall: after a correct drop the character takes no more
// touches until the next ENABLE_DROPPABLE (it would otherwise lie invisible
// at its resting place and could be dropped on the answer again while the
// reward coin flies); and hiding it during a drag raises
// DROPPABLE_OBJECT_RELEASED, so listeners that suspended something for the
// drag (the camera) resume.
//
// Main thread only.

#include <array>
#include <memory>
#include <string>

#include "content/Question.h"
#include "core/GameEvents.h"
#include "engine/Component.h"
#include "engine/SingleTouchReceiver.h"
#include "engine/Math.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "shell/Translation.h"

namespace engine {
class Renderer;
class Sprite;
class Text;
class Transform;
}  // namespace engine

class DroppableObject : public engine::Component, private engine::SingleTouchReceiver {
 public:
  static constexpr const char* kObjectName = "DroppableCharacter";
  static constexpr const char* kHighlightedSortingLayer = "Highlighted";
  static constexpr const char* kSpriteResourceFolder = "Sprites/Droppables/";
  static constexpr int kMaxHits = 10;
  // The character's picture is this tall when the object has no box
  // collider to measure, world units.
  static constexpr float kDefaultCharacterSize = 2.8f;

  DroppableObject();

  // ---- State ----
  bool isDroppableEnabled = false;     // shown and taking touches
  bool isTouching = false;             // a drag is in progress
  engine::Vector2 touch0LastPosition;  // pixels
  std::string mCorrectAnswer;
  Question::Label mAnswerLabel = Question::Label::NONE;
  engine::Transform* mDestSelection = nullptr;
  engine::Renderer* mDestRenderer = nullptr;
  std::string mDestOrigSortingLayer;
  engine::Vector3 mDestOrigScale{1, 1, 1};
  engine::Color mDestDefaultColor;
  engine::Vector3 mScaleChange{0.5f, 0.5f, 0};
  engine::Vector3 mOriginalPosition{6.8f, -11.7f, 0};  // world units
  std::shared_ptr<const engine::Sprite> mSpriteResource;
  // The quiz's answer box (the controller's mTopAnswerText); set by the scene.
  engine::Text* mTopAnswerText = nullptr;

  // ---- Listeners ----
  void saveCorrectAnswer(const GameEvents::CorrectAnswer& answer);
  void enableDroppable(const GameEvents::EnableDroppable& droppable);
  void hideObject();

  // ---- Operations ----
  void processTouch();
  // Moves the character to the world point under the screen point (pixels).
  void OnSwipe(engine::Vector2 screenPosition);
  void resetHighlightedObject();
  void UnloadSpriteResource();
  std::string getLocaleSpecificTranslation(const std::string& key) const;

  // Whether a hit place can be highlighted for the question's label.
  static bool QualifiesForLabel(const engine::GameObject& place, Question::Label label);
  // The character picture for a Question::Character number, or nullptr when
  // the package has none.
  std::shared_ptr<const engine::Sprite> LoadCharacterSprite(int character) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Point query at the screen point; the hits are in mRaycastHitResults.
  int CastAt(engine::Vector2 screenPosition);
  void OnTouchBegan(engine::Vector2 position) override;
  void OnTouchMoved(engine::Vector2 position, engine::Vector2 delta) override;
  void OnTouchEnded() override;
  void HighlightPlace(engine::GameObject& place);
  bool IsTheAnswer(const engine::GameObject& place) const;
  void SetAnswerBoxText(const std::string& text);
  void ShowSprite(std::shared_ptr<const engine::Sprite> sprite);

  std::array<engine::RaycastHit2D, kMaxHits> mRaycastHitResults{};
  engine::ContactFilter2D m2DFilter = engine::ContactFilter2D::NoFilter();
  Translation mTranslation;
  GameEvents::Listeners mListeners;
};
