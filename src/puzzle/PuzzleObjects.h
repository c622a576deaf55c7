#pragma once
// One draggable state piece of the map puzzle. It waits off the map until
// the puzzle offers it, then at the offered place until the player drags it
// with one finger; while dragged, the state region under the finger is
// highlighted (drawn on the layer "Highlighted" and made invisible, so the
// map beneath shows); released over the region of its own name it snaps
// onto it and is locked. Released anywhere else it stays where the finger
// left it and can be picked again.
//
// Listens from its creation (removed when disabled):
//   PUZZLE_GAME_STARTED     unlocked and hidden
//   PUZZLE_GAME_ENDED       hidden
//   PUZZLE_SHOW_NEXT_PIECE  shown when the piece offered is itself
// Raises:
//   PUZZLE_PIECE_OBJECT_PICKED              a finger lands on it (no payload)
//   PUZZLE_PIECE_DROPPED_AT_CORRECT_ANSWER  with its name, on its own region
//   PUZZLE_PIECE_OBJECT_RELEASED            every release of a held piece,
//                                           after the correct drop if any
//
// One choice beyond the plain rules: a piece hidden while it is held (the
// end button pressed with a finger still on it, or after all fingers lifted
// at once) ends its drag there, with the highlight undone and the release
// raised, so the camera does not stay blocked for the next screen.
//
// Main thread only.

#include <array>
#include <string>

#include "content/PlaceKinds.h"
#include "core/GameEvents.h"
#include "engine/Component.h"
#include "engine/SingleTouchReceiver.h"
#include "engine/Math.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {
class Renderer;
class Transform;
}  // namespace engine

class AudioManager;

class PuzzleObjects : public engine::Component, private engine::SingleTouchReceiver {
 public:
  static constexpr const char* kPiecesLayer = "Puzzle_Pieces";  // physics layer of the pieces
  static constexpr const char* kStatesLayer = "States";         // physics layer of the regions
  static constexpr const char* kHighlightedSortingLayer = "Highlighted";
  static constexpr const char* kStateTagWord = PlaceKinds::Of(QuestionLabel::NONE).tagWord;
  static constexpr int kMaxHits = 10;

  PuzzleObjects();

  engine::Vector2 VECTOR_HIDE_POSITION{800, 0};     // world units
  engine::Vector2 VECTOR_VISIBLE_POSITION{40, 65};  // relative to the parent
  // A piece dropped anywhere but on its own state goes back to where it
  // waits (never left half off screen), with this sound.
  static constexpr const char* kWrongDropSound = "WrongAnswer";
  AudioManager* mAudioManager = nullptr;  // the scene's sounds; none in a bare fixture

  // ---- State ----
  engine::Vector2 touch0LastPosition;  // pixels
  bool isTouching = false;
  engine::Transform* mDestSelection = nullptr;
  engine::Renderer* mDestRenderer = nullptr;
  std::string mDestOrigSortingLayer;
  bool mIsLocked = false;
  bool mIsVisible = false;

  void PuzzleGameStartedListener();
  void PuzzleGameEndedListener();
  void PuzzleShowNextPieceListener(const GameEvents::PuzzleShowNextPiece& next);

  void HideSelf();
  void ShowSelf();
  // Back to where the piece waits for the player, with the wrong-drop sound.
  void ReturnToWaitingPlace();
  void resetHighlightedObject();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ProcessTouch();
  void OnTouchBegan(engine::Vector2 position) override;
  void OnTouchMoved(engine::Vector2 position, engine::Vector2 delta) override;
  void OnTouchEnded() override;
  void MoveUnderFinger(engine::Vector2 screenPosition);
  void HighlightRegionUnderFinger(engine::Vector2 screenPosition);
  void Highlight(engine::GameObject& region);
  // Point query on one physics layer at a screen point; the hits are in
  // mRaycastHitResults.
  int CastAt(engine::Vector2 screenPosition, const char* layer);
  void SetSortingOrder(int order);

  GameEvents::Listeners mListeners;
  std::array<engine::RaycastHit2D, kMaxHits> mRaycastHitResults{};
  engine::ContactFilter2D m2DFilter;
};
