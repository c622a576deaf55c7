#pragma once
// The behaviour of one state region of the map during the puzzle: when a
// puzzle starts the region turns black, so the player sees only the
// silhouettes to fill, and when it ends (finished or abandoned) it gets its
// colour and its sorting layer "States" back.
//
// The colour given back is the one the region wore before it turned black
// (the map paints each state in its own fill colour), not plain white.
//
// Listens while enabled: PUZZLE_GAME_STARTED, PUZZLE_GAME_ENDED.
// Main thread only.

#include "core/GameEvents.h"
#include "engine/Component.h"
#include "engine/Math.h"

class State : public engine::Component {
 public:
  static constexpr const char* kStatesSortingLayer = "States";
  // Black, drawn fully opaque: alpha above 1 saturates.
  static constexpr engine::Color kPuzzleColor{0, 0, 0, 125};

  State();

  void TurnColorToBlack();
  void ResetColor();
  void ResetSortingLayer();

  void PuzzleGameStartedListener();
  void PuzzleGameEndedListener();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  GameEvents::Listeners mListeners;
  bool mIsBlack = false;
  engine::Color mColorBeforePuzzle = engine::Color::White();
};
