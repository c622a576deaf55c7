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

#include <SDL2/SDL_rect.h>  // SDL_Rect, SDL_FPoint, SDL_Point only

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
  // The pixels whose centres lie inside, on the screen (the outline's origin
  // at screen pixel `origin`), within `clip`: rows of them, a row's run
  // that the rows under it repeat exactly made one taller rectangle. The
  // rectangles do not overlap.
  const std::vector<SDL_Rect>& Spans(const SDL_Rect& clip, SDL_Point origin);

  // A mesh's outline edges as index pairs (from, to), computed once per sprite.
  const std::vector<std::pair<int, int>>& OutlineOf(const std::shared_ptr<const Sprite>& mesh);

 private:
  struct Edge {
    float x0, y0, x1, y1;  // y0 < y1
    std::int8_t winding;   // +1 downwards in the original direction, −1 upwards
  };
  // An edge crossing the rows being filled, with what each row asks of it.
  struct KeptEdge {
    float x0, y0, y1, dx, dy;  // dx = x1 − x0, dy = y1 − y0
    int winding;
    bool leftOfClip;  // wholly left of the clip being filled: counted, not placed
    int fromRow, toRow;  // the screen rows it crosses within the clip: [fromRow, toRow)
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
    std::vector<Edge> edges;
    bool kept = false;
    long long lastUsedFrame = 0;
  };

  std::vector<Edge> mEdges;
  std::vector<Edge>* mCurrent = &mEdges;  // what Spans fills
  std::unordered_map<const void*, Shape> mShapes;
  long long mFrame = 0;
  std::vector<KeptEdge> mKept;       // the edges crossing the clip's rows
  std::vector<int> mRowFirstEdge;    // per row from the first: where its edges start in mByRow
  std::vector<int> mRowFill;
  std::vector<int> mLeftWinding;     // per row from the first: the change of the winding left of the clip
  std::vector<int> mByRow;           // indices into mKept by the row they start on
  std::vector<int> mActive;          // indices into mKept of the edges crossing the row
  std::vector<Crossing> mCrossings;
  std::vector<SDL_Rect> mSpans;
  std::vector<size_t> mRowAbove, mRowHere;  // the rectangles ending on the row above, on this row
  std::unordered_map<const Sprite*, Outline> mOutlines;
};

}  // namespace engine
