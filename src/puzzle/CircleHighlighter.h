#pragma once
// The circle that pops up where the next puzzle piece waits, each time a
// piece is offered, and hides off the map when a puzzle starts or ends.
//
// Listens from its creation (removed when disabled):
//   PUZZLE_GAME_STARTED, PUZZLE_GAME_ENDED  hide at (800, 0, 0)
//   PUZZLE_SHOW_NEXT_PIECE                  show at (40, 65, 0) relative to
//                                           its parent, the offered piece's
//                                           place, and pop (scale 0 in 0.1 s,
//                                           then 1 in 2 s, elastic)
// A new offer restarts the pop. Main thread only.

#include <string>

#include "core/GameEvents.h"
#include "engine/Component.h"
#include "engine/Math.h"

class CircleHighlighter : public engine::Component {
 public:
  static constexpr engine::Vector3 kHidePosition{800, 0, 0};     // world units
  static constexpr engine::Vector3 kVisiblePosition{40, 65, 0};  // relative to the parent
  static constexpr float kShrinkSeconds = 0.1f;
  static constexpr float kGrowSeconds = 2.0f;

  CircleHighlighter();

  void PuzzleGameStartedListener();
  void PuzzleGameEndedListener();
  void PuzzleShowNextPieceListener(const GameEvents::PuzzleShowNextPiece& next);
  bool isVisible() const { return mIsVisible; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HideSelf();
  void ShowSelf();
  void Pop();

  GameEvents::Listeners mListeners;
  bool mIsVisible = false;
  const std::string TAG = "CircleHighlighter:";
};
