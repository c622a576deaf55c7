#pragma once
// Fills closed outlines (non-zero winding) as one-pixel-high rectangles,
// for SDL's software renderer: it rasterises a triangle by testing every
// pixel of the triangle's box, so the long slivers a state's triangulation
// is made of cost many times their area, while a filled row is a memset.
// A mesh is filled through the edges of its outline (the triangle edges no
// other triangle shares); the result covers the same pixels the triangles do.
//
// Outlines are given relative to a whole-pixel origin on the screen, so
// that the same outline moved by whole pixels fills exactly the same pixels
// moved by as much (a panned map's kept picture and the rows drawn afresh
// at its edge meet without a seam).
// Internal to the SDL backend.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Transform.h"

namespace engine {

class Sprite;

class SdlSpanFiller {
 public:
  void Clear() {
    mEdges.clear();
    mCurrent = &mEdges;
    mCurrentSorted = false;
  }
  // The outline of `mesh` as `toOrigin` places it (and `flips` mirror it),
  // kept from an earlier frame when all of them are the same (a panned map
  // shows its meshes at the same scale frame after frame), else made by
  // `build` through AddEdge (and kept when it comes again the same). The
  // next Spans fills it.
  void UseShape(const void* owner, const std::shared_ptr<const Sprite>& mesh, const Affine2D& toOrigin,
                std::uint32_t flips, const std::function<void()>& build);
  // Counts a frame; frees the shapes not used for kForgetShapeAfterFrames.
  void EndFrame();
  static constexpr long long kForgetShapeAfterFrames = 300;
  // A directed edge of an outline, pixels from the origin (y down).
  void AddEdge(SDL_FPoint from, SDL_FPoint to);
  void AddClosedPath(const SDL_FPoint* points, int count);
  // The rows of the pixels whose centres lie inside, on the screen (the
  // outline's origin at screen pixel `origin`), within `clip`.
  const std::vector<SDL_Rect>& Spans(const SDL_Rect& clip, SDL_Point origin);

  // A mesh's outline edges as index pairs (from, to), computed once per sprite.
  const std::vector<std::pair<int, int>>& OutlineOf(const std::shared_ptr<const Sprite>& mesh);

 private:
  struct Edge {
    float x0, y0, x1, y1;  // y0 < y1
    std::int8_t winding;      // +1 downwards in the original direction, −1 upwards
    bool leftOfClip = false;  // wholly left of the clip being filled: counted, not placed
  };
  struct Outline {
    std::weak_ptr<const Sprite> sprite;  // an expired one is computed again
    std::vector<std::pair<int, int>> edges;
  };
  struct Crossing {
    float x;
    int winding;
  };
  struct Shape {
    std::weak_ptr<const Sprite> sprite;
    Affine2D toOrigin;
    std::uint32_t flips = 0;
    std::vector<Edge> edges;  // top first, once kept
    bool kept = false;
    long long lastUsedFrame = 0;
  };

  std::vector<Edge> mEdges;
  std::vector<Edge>* mCurrent = &mEdges;  // what Spans fills
  bool mCurrentSorted = false;
  std::unordered_map<const void*, Shape> mShapes;
  long long mFrame = 0;
  std::vector<const Edge*> mKept;  // the edges crossing the clip's rows, top first
  std::vector<const Edge*> mActive;
  std::vector<Crossing> mCrossings;
  std::vector<SDL_Rect> mSpans;
  std::unordered_map<const Sprite*, Outline> mOutlines;
};

}  // namespace engine
