#pragma once
// The thirty puzzle pieces and the circle that marks where the next piece
// waits. The pieces live under "PuzzlePieces", placed so that its local
// (40, 65), where an offered piece and the circle wait, is the open sea of
// the Bay of Bengal in the default view. Each piece is named like its state,
// sits on the physics layer "Puzzle_Pieces" with a mesh sprite and a
// collider local to the state's pivot (so that, moved to the state's
// position, it covers the state exactly), and waits hidden off the map at
// (800, 0) until the puzzle offers it.

#include <vector>

#include "content/MapData.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace app {

// The world point where an offered piece waits, in the default view.
inline constexpr engine::Vector2 kPieceWaitingPoint{6.0f, -14.0f};
// The pieces' own numbers: waiting place relative to their parent, hiding place in the world.
inline constexpr engine::Vector2 kPieceVisiblePosition{40, 65};
inline constexpr engine::Vector2 kPieceHidePosition{800, 0};

struct PuzzlePieceObjects {
  engine::GameObject* pieces = nullptr;             // "PuzzlePieces", a child per piece named like its state
  engine::GameObject* circleHighlighter = nullptr;  // "CircleHighlighter"
};

// `fills` are the regions' fill colours (by region order), so a piece
// wears its state's colour.
PuzzlePieceObjects BuildPuzzlePieces(engine::GameObject& mapRoot, const MapData& map,
                                     const std::vector<engine::Color>& fills);

}  // namespace app
