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
using Event = EventManager::_events;

namespace {

// "(800, 0, 0)".
std::string PositionText(engine::Vector3 p) {
  return "(" + puzzle_text::Decimal(p.x) + ", " + puzzle_text::Decimal(p.y) + ", " + puzzle_text::Decimal(p.z) + ")";
}

}  // namespace

CircleHighlighter::CircleHighlighter() {
  mListeners.Listen(Event::PUZZLE_GAME_STARTED, {this, &CircleHighlighter::PuzzleGameStartedListener});
  mListeners.Listen(Event::PUZZLE_GAME_ENDED, {this, &CircleHighlighter::PuzzleGameEndedListener});
  mListeners.Listen(Event::PUZZLE_SHOW_NEXT_PIECE, {this, &CircleHighlighter::PuzzleShowNextPieceListener});
}

void CircleHighlighter::Awake() { mListeners.Add(); }
void CircleHighlighter::OnEnable() { mListeners.Add(); }
void CircleHighlighter::OnDisable() { mListeners.Remove(); }

void CircleHighlighter::PuzzleGameStartedListener(EventManager::EventParam*) {
  Log::Info(TAG + "PuzzleGameStartedListener");
  HideSelf();
}

void CircleHighlighter::PuzzleGameEndedListener(EventManager::EventParam*) {
  Log::Info(TAG + "PuzzleGameEndedListener");
  HideSelf();
}

void CircleHighlighter::PuzzleShowNextPieceListener(EventManager::EventParam* param) {
  Log::Info(TAG + "PuzzleShowNextPieceListener:" + (param ? param->paramStr : std::string()));
  ShowSelf();
  Pop();
}

void CircleHighlighter::HideSelf() {
  Log::Info(TAG + "HideSelf:" + PositionText(kHidePosition));
  mIsVisible = false;
  transform().SetPosition(kHidePosition);
}

void CircleHighlighter::ShowSelf() {
  Log::Info(TAG + "ShowSelf:" + gameObject().name());
  mIsVisible = true;
  transform().SetLocalPosition(kVisiblePosition);
}

void CircleHighlighter::Pop() {
  // The pop of an earlier offer would fight this one over the scale.
  engine::DOKill(transform());
  engine::Sequence& pop = engine::DOTween::Sequence();
  pop.Append(engine::DOScale(transform(), 0.0f, kShrinkSeconds).SetEase(engine::Ease::Linear));
  pop.Append(engine::DOScale(transform(), 1.0f, kGrowSeconds).SetEase(engine::Ease::OutElastic));
}
