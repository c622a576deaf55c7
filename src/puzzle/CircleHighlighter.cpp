/*
 * Moves a circle between a hidden and a visible place in answer to puzzle events, and animates its
 * scale when a piece is offered. The constructor ties the handlers to their events, while Awake,
 * OnEnable and OnDisable decide when they are heard.
 */
#include "puzzle/CircleHighlighter.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "puzzle/PuzzleTimeText.h"

using engine::Log;

namespace {

// "(800, 0, 0)".
std::string PositionText(engine::Vector3 p) {
  return "(" + puzzle_text::Decimal(p.x) + ", " + puzzle_text::Decimal(p.y) + ", " + puzzle_text::Decimal(p.z) + ")";
}

}  // namespace

CircleHighlighter::CircleHighlighter() {
  mListeners.On<GameEvents::PuzzleGameStarted>(this, &CircleHighlighter::PuzzleGameStartedListener)
      .On<GameEvents::PuzzleGameEnded>(this, &CircleHighlighter::PuzzleGameEndedListener)
      .On(this, &CircleHighlighter::PuzzleShowNextPieceListener);
}

// From its creation on, so that it hears a puzzle start even before its
// first enable has run; Start does nothing when already listening.
void CircleHighlighter::Awake() { mListeners.Start(); }
void CircleHighlighter::OnEnable() { mListeners.Start(); }
void CircleHighlighter::OnDisable() { mListeners.Stop(); }

void CircleHighlighter::PuzzleGameStartedListener() {
  Log::Info(TAG + "PuzzleGameStartedListener");
  HideSelf();
}

void CircleHighlighter::PuzzleGameEndedListener() {
  Log::Info(TAG + "PuzzleGameEndedListener");
  HideSelf();
}

void CircleHighlighter::PuzzleShowNextPieceListener(const GameEvents::PuzzleShowNextPiece& next) {
  Log::Info(TAG + "PuzzleShowNextPieceListener:" + next.piece);
  ShowSelf();
  Pop();
}

// Hides by moving, not by deactivating the object, which would run OnDisable and stop the
// listeners. A pop still running changes only the scale, so it can't bring the circle back.
void CircleHighlighter::HideSelf() {
  Log::Info(TAG + "HideSelf:" + PositionText(kHidePosition));
  mIsVisible = false;
  transform().SetPosition(kHidePosition);
}

void CircleHighlighter::ShowSelf() {
  Log::Info(TAG + "ShowSelf:" + gameObject().name());
  mIsVisible = true;
  // Local, unlike the world position used for hiding, so the circle appears beside its parent
  // wherever that is.
  transform().SetLocalPosition(kVisiblePosition);
}

void CircleHighlighter::Pop() {
  // The pop of an earlier offer would fight this one over the scale.
  engine::DOKill(transform());
  engine::Sequence& pop = engine::DOTween::Sequence();
  // Appended steps run one after the other, 0.1 + 2 = 2.1 s in all; the elastic ease swings past
  // full size before settling at 1.
  pop.Append(engine::DOScale(transform(), 0.0f, kShrinkSeconds).SetEase(engine::Ease::Linear));
  pop.Append(engine::DOScale(transform(), 1.0f, kGrowSeconds).SetEase(engine::Ease::OutElastic));
}
