#pragma once
// The game's screens (GameController::Windows). Every screen change raises
// WINDOW_CHANGED with the new screen (GameEvents::WindowChanged), so the
// features that follow the screens (the camera, the puzzle's tips) read it
// from here, below the hub.

#include <cstdint>

enum class GameWindow : std::int32_t {
  MAIN_MENU = 0,
  GAME_SCREEN = 1,
  SIGNIN_SCREEN = 2,
  GAME_SCORE_SCREEN = 3,
  LEADER_BOARD_SCREEN = 4,
  PUZZLE_SCREEN = 5,
  PUZZLE_SCORE_SCREEN = 6,
  MODE_SELECTION_SCREEN = 7,
  NONE = 8,
};
