/*
 * Drives one piece from being offered to being locked on its region. Listeners show and hide it;
 * while it is visible and unlocked, Update routes the touch to the three OnTouch methods, which
 * find pieces and regions through CastAt and match them by object name. isTouching marks a drag in
 * progress, and both ways of ending one, a lifted finger or HideSelf, clear it before raising the
 * release, so each drag is released once.
 */
#include "puzzle/PuzzleObjects.h"

#include <span>

#include "core/AudioManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace {

// Movement below this (squared pixels) counts as none.
constexpr float kNoMovementSqrPixels = 1e-10f;

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

}  // namespace

PuzzleObjects::PuzzleObjects() {
  mListeners.On<GameEvents::PuzzleGameStarted>(this, &PuzzleObjects::PuzzleGameStartedListener)
      .On<GameEvents::PuzzleGameEnded>(this, &PuzzleObjects::PuzzleGameEndedListener)
      .On(this, &PuzzleObjects::PuzzleShowNextPieceListener);
}

// From its creation on, so that it hears a puzzle start even before its
// first enable has run; Start does nothing when already listening.
void PuzzleObjects::Awake() { mListeners.Start(); }
void PuzzleObjects::OnEnable() { mListeners.Start(); }
void PuzzleObjects::OnDisable() { mListeners.Stop(); }

// ---- Listeners ----

void PuzzleObjects::PuzzleGameStartedListener() {
  mIsLocked = false;
  HideSelf();
}

void PuzzleObjects::PuzzleGameEndedListener() { HideSelf(); }

void PuzzleObjects::PuzzleShowNextPieceListener(const GameEvents::PuzzleShowNextPiece& next) {
  if (next.piece == gameObject().name()) ShowSelf();
}

void PuzzleObjects::HideSelf() {
  mIsVisible = false;
  transform().SetPosition({VECTOR_HIDE_POSITION.x, VECTOR_HIDE_POSITION.y, 0});
  if (!isTouching) return;
  // A drag cut short still ends for everyone who heard it begin.
  isTouching = false;
  resetHighlightedObject();
  GameEvents::Raise(GameEvents::PuzzlePieceObjectReleased{});
}

void PuzzleObjects::ReturnToWaitingPlace() {
  transform().SetLocalPosition({VECTOR_VISIBLE_POSITION.x, VECTOR_VISIBLE_POSITION.y, 0});
  if (mAudioManager) mAudioManager->Play(kWrongDropSound, false);
}

void PuzzleObjects::ShowSelf() {
  mIsVisible = true;
  transform().SetLocalPosition({VECTOR_VISIBLE_POSITION.x, VECTOR_VISIBLE_POSITION.y, 0});
  // Draws the offered piece above those already placed, which go down to order 0.
  SetSortingOrder(1);
}

// ---- Touch ----

void PuzzleObjects::Update() {
  if (mIsVisible) ProcessTouch();
}

void PuzzleObjects::ProcessTouch() {
  // A placed piece stays visible, so Update still gets here; the lock is what keeps it from being
  // picked up again.
  if (mIsLocked) return;
  RouteSingleTouch(engine::Engine::Current().input());
}

void PuzzleObjects::OnTouchBegan(engine::Vector2 position) {
  const int hits = CastAt(position, kPiecesLayer);
  for (int i = 0; i < hits; ++i) {
    const engine::Collider2D* collider = mRaycastHitResults[static_cast<size_t>(i)].collider;
    // Other pieces may lie under the same point, so every hit is searched for this piece's own
    // name.
    if (!collider || collider->gameObject().name() != gameObject().name()) continue;
    // A finger that lifts without moving is judged by this position.
    touch0LastPosition = position;
    isTouching = true;
    GameEvents::Raise(GameEvents::PuzzlePieceObjectPicked{});
    return;
  }
}

void PuzzleObjects::OnTouchMoved(engine::Vector2 position, engine::Vector2 delta) {
  touch0LastPosition = position;
  if (!isTouching) return;
  // A resting finger, with a delta of (0, 0), leaves the piece in place, but the region below is
  // still looked up; a move of one pixel gives 1 and passes.
  if (delta.SqrMagnitude() >= kNoMovementSqrPixels) MoveUnderFinger(position);
  HighlightRegionUnderFinger(position);
}

void PuzzleObjects::OnTouchEnded() {
  if (!isTouching) return;
  // Must precede the correct-drop event: if that ends the puzzle, HideSelf runs inside it and
  // would otherwise raise the release too.
  isTouching = false;
  // The last moved position decides, not where the finger lifted.
  const int hits = CastAt(touch0LastPosition, kStatesLayer);
  for (int i = 0; i < hits; ++i) {
    const engine::Collider2D* collider = mRaycastHitResults[static_cast<size_t>(i)].collider;
    if (!collider || collider->gameObject().name() != gameObject().name()) continue;
    transform().SetPosition(collider->gameObject().transform().position());
    // Locked before the event, so that the check after the loop does not send the piece back to
    // its waiting place.
    mIsLocked = true;
    SetSortingOrder(0);
    // The puzzle moves on inside this call: the next piece is offered, or
    // the puzzle ends and every piece hides.
    GameEvents::Raise(GameEvents::PuzzlePieceDroppedAtCorrectAnswer{gameObject().name()});
    break;
  }
  // Read after the event, whose listeners may have hidden the piece; a hidden one must not
  // reappear at the waiting place.
  if (!mIsLocked && mIsVisible) ReturnToWaitingPlace();
  resetHighlightedObject();
  GameEvents::Raise(GameEvents::PuzzlePieceObjectReleased{});
}

void PuzzleObjects::MoveUnderFinger(engine::Vector2 screenPosition) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  transform().SetPosition(camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0}));
}

// ---- Highlight ----

void PuzzleObjects::HighlightRegionUnderFinger(engine::Vector2 screenPosition) {
  const int hits = CastAt(screenPosition, kStatesLayer);
  if (hits == 0) {
    resetHighlightedObject();
    return;
  }
  for (int i = 0; i < hits; ++i) {
    engine::Collider2D* collider = mRaycastHitResults[static_cast<size_t>(i)].collider;
    // With several tagged regions under the finger the last hit stays highlighted, as each
    // Highlight undoes the one before.
    if (collider && Contains(collider->gameObject().tag(), kStateTagWord)) Highlight(collider->gameObject());
  }
}

void PuzzleObjects::Highlight(engine::GameObject& region) {
  // Both are compared because a reset clears the renderer but leaves mDestSelection set; the
  // selection alone would keep a region from being highlighted again after the finger left it.
  if (mDestRenderer && mDestSelection == &region.transform()) return;  // already the highlighted one
  // Has to run before the fields are overwritten, or the previous region would stay invisible with
  // its sorting layer forgotten.
  resetHighlightedObject();
  mDestSelection = &region.transform();
  mDestRenderer = region.GetComponent<engine::Renderer>();
  if (!mDestRenderer) return;
  mDestOrigSortingLayer = mDestRenderer->sortingLayerName();
  mDestRenderer->SetSortingLayerName(kHighlightedSortingLayer);
  engine::Color color = mDestRenderer->color();
  color.a = 0;
  mDestRenderer->SetColor(color);
}

void PuzzleObjects::resetHighlightedObject() {
  // With nothing highlighted this does nothing, so callers need not check first.
  if (!mDestRenderer) return;
  mDestRenderer->SetSortingLayerName(mDestOrigSortingLayer);
  engine::Color color = mDestRenderer->color();
  color.a = 255;  // far above full: opaque
  mDestRenderer->SetColor(color);
  mDestRenderer = nullptr;
}

// ---- Helpers ----

int PuzzleObjects::CastAt(engine::Vector2 screenPosition, const char* layer) {
  const engine::Camera* camera = engine::Camera::main();
  // Zero hits makes the callers skip their loops, so without a main camera nothing is picked,
  // dropped or highlighted.
  if (!camera) return 0;
  // Rebuilt for each cast, since the same filter serves both the piece and the region layer.
  m2DFilter = engine::ContactFilter2D::NoFilter();
  m2DFilter.SetLayerMask(engine::LayerMask::GetMask(layer));
  const engine::Vector3 world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
  // Each cast reuses the one result array, so callers must finish with its entries before casting
  // again and read no further than the returned count.
  return engine::Physics2D::Raycast(engine::Vector2(world), engine::Vector2{}, m2DFilter,
                                    std::span<engine::RaycastHit2D>(mRaycastHitResults));
}

void PuzzleObjects::SetSortingOrder(int order) {
  if (auto* renderer = gameObject().GetComponent<engine::Renderer>()) renderer->SetSortingOrder(order);
}
