#include "engine/backend/sdl/SdlSpanFiller.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>

#include "engine/render/Sprite.h"

namespace engine {

void SdlSpanFiller::AddEdge(SDL_FPoint from, SDL_FPoint to) {
  if (from.y == to.y) return;  // horizontal edges cross no row centre
  if (from.y < to.y) {
    mEdges.push_back({from.x, from.y, to.x, to.y, 1});
  } else {
    mEdges.push_back({to.x, to.y, from.x, from.y, -1});
  }
}

void SdlSpanFiller::AddClosedPath(const SDL_FPoint* points, int count) {
  for (int i = 0; i < count; ++i) AddEdge(points[i], points[(i + 1) % count]);
}

void SdlSpanFiller::UseShape(const void* owner, const std::shared_ptr<const Sprite>& mesh, const Affine2D& toOrigin,
                             std::uint32_t flips, const std::function<void()>& build) {
  Shape& shape = mShapes[owner];
  shape.lastUsedFrame = mFrame;
  const Affine2D& m = shape.toOrigin;
  const bool same = shape.sprite.lock() == mesh && shape.flips == flips && m.a == toOrigin.a && m.b == toOrigin.b &&
                    m.c == toOrigin.c && m.d == toOrigin.d && m.tx == toOrigin.tx && m.ty == toOrigin.ty;
  if (same && shape.kept) {
    mCurrent = &shape.edges;
    return;
  }
  Clear();
  build();
  if (!same) {
    // A shape that changes every frame (a zoom) is not worth keeping: it
    // is kept once it comes again the same.
    shape.sprite = mesh;
    shape.toOrigin = toOrigin;
    shape.flips = flips;
    shape.kept = false;
    shape.edges.clear();
    shape.edges.shrink_to_fit();
    return;
  }
  shape.edges = mEdges;
  shape.kept = true;
  mCurrent = &shape.edges;
}

void SdlSpanFiller::EndFrame() {
  for (auto it = mShapes.begin(); it != mShapes.end();) {
    if (mFrame - it->second.lastUsedFrame > kForgetShapeAfterFrames) {
      it = mShapes.erase(it);
    } else {
      ++it;
    }
  }
  ++mFrame;
}

namespace {

// Crossings of a row, by x: a row of an outline has few, and a plain
// insertion sort beats the general one on those.
template <class Crossing>
void SortByX(std::vector<Crossing>& crossings) {
  if (crossings.size() > 24) {
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    return;
  }
  for (size_t i = 1; i < crossings.size(); ++i) {
    const Crossing c = crossings[i];
    size_t j = i;
    for (; j > 0 && c.x < crossings[j - 1].x; --j) crossings[j] = crossings[j - 1];
    crossings[j] = c;
  }
}

}  // namespace

const std::vector<SDL_Rect>& SdlSpanFiller::Spans(const SDL_Rect& clip, SDL_Point origin) {
  mSpans.clear();
  const std::vector<Edge>& edges = *mCurrent;
  if (edges.empty() || clip.w <= 0 || clip.h <= 0) return mSpans;
  // Row centres lie at row + 0.5 from the origin; an edge crosses the rows
  // whose centre lies in [y0, y1).
  const float left = static_cast<float>(clip.x - origin.x), right = static_cast<float>(clip.x + clip.w - origin.x);
  const auto centre = [&](int row) { return static_cast<float>(row - origin.y) + 0.5f; };
  const auto firstRowAtOrBelow = [&](float edgeY) {
    // The estimate may come a row early through rounding, never late.
    int row = static_cast<int>(std::ceil(edgeY - 0.5f)) + origin.y - 1;
    while (centre(row) < edgeY) ++row;
    return row;
  };
  // Only edges that cross a row of the clip matter (most of a far view's
  // short edges cross none). Of those, one wholly to the clip's right
  // changes nothing inside it, and one wholly to its left only adds its
  // winding to every pixel of the clip on its rows: it is counted, never
  // placed among the crossings.
  mKept.clear();
  int firstRow = 0, lastRow = -1;
  for (const Edge& e : edges) {
    if (std::min(e.x0, e.x1) >= right) continue;
    const int from = std::max(clip.y, firstRowAtOrBelow(e.y0));
    const int to = std::min(clip.y + clip.h, firstRowAtOrBelow(e.y1));
    if (from >= to) continue;
    if (mKept.empty() || from < firstRow) firstRow = from;
    if (mKept.empty() || to - 1 > lastRow) lastRow = to - 1;
    mKept.push_back({e.x0, e.y0, e.y1, e.x1 - e.x0, e.y1 - e.y0, e.winding, std::max(e.x0, e.x1) < left, from, to});
  }
  if (mKept.empty()) return mSpans;
  const int clipRight = clip.x + clip.w;
  // The edges by the row they start on, in one pass over them (no sort). An
  // edge left of the clip only adds its winding to its rows: that goes into
  // a running count instead.
  const int rows = lastRow - firstRow + 1;
  mRowFirstEdge.assign(static_cast<size_t>(rows) + 1, 0);
  mLeftWinding.assign(static_cast<size_t>(rows) + 1, 0);
  for (const KeptEdge& e : mKept) {
    if (e.leftOfClip) {
      mLeftWinding[static_cast<size_t>(e.fromRow - firstRow)] += e.winding;
      mLeftWinding[static_cast<size_t>(e.toRow - firstRow)] -= e.winding;
      continue;
    }
    ++mRowFirstEdge[static_cast<size_t>(e.fromRow - firstRow) + 1];
  }
  for (int r = 0; r < rows; ++r) mRowFirstEdge[static_cast<size_t>(r) + 1] += mRowFirstEdge[static_cast<size_t>(r)];
  mByRow.resize(static_cast<size_t>(mRowFirstEdge.back()));
  mRowFill.assign(mRowFirstEdge.begin(), mRowFirstEdge.end() - 1);
  for (size_t i = 0; i < mKept.size(); ++i)
    if (!mKept[i].leftOfClip)
      mByRow[static_cast<size_t>(mRowFill[static_cast<size_t>(mKept[i].fromRow - firstRow)]++)] = static_cast<int>(i);

  mActive.clear();
  mRowAbove.clear();
  mRowHere.clear();
  // A span right under one of the row above with the same ends makes that
  // rectangle a row taller: the same pixels in fewer rectangles (a steep
  // stretch of a border, the sea's rectangle).
  size_t above = 0;
  const auto emit = [&](int x0, int x1, int row) {
    while (above < mRowAbove.size() && mSpans[mRowAbove[above]].x < x0) ++above;
    if (above < mRowAbove.size()) {
      SDL_Rect& taller = mSpans[mRowAbove[above]];
      if (taller.x == x0 && taller.w == x1 - x0 && taller.y + taller.h == row) {
        ++taller.h;
        mRowHere.push_back(mRowAbove[above]);
        return;
      }
    }
    mRowHere.push_back(mSpans.size());
    mSpans.push_back({x0, row, x1 - x0, 1});
  };
  int leftWinding = 0;
  for (int row = firstRow; row <= lastRow; ++row) {
    std::swap(mRowAbove, mRowHere);
    mRowHere.clear();
    above = 0;
    const float y = static_cast<float>(row - origin.y) + 0.5f;
    const size_t r = static_cast<size_t>(row - firstRow);
    leftWinding += mLeftWinding[r];
    for (int k = mRowFirstEdge[r]; k < mRowFirstEdge[r + 1]; ++k) mActive.push_back(mByRow[static_cast<size_t>(k)]);
    // The edges that end above this row's centre go; the others cross it.
    mCrossings.resize(mActive.size());
    const KeptEdge* const kept = mKept.data();
    int* const active = mActive.data();
    Crossing* const crossings = mCrossings.data();
    const size_t count = mActive.size();
    size_t stay = 0, crossed = 0;
    int winding = leftWinding;
    for (size_t i = 0; i < count; ++i) {
      const KeptEdge& e = kept[active[i]];
      if (e.y1 <= y) continue;
      active[stay++] = active[i];
      const float t = (y - e.y0) / e.dy;
      crossings[crossed++] = {e.x0 + e.dx * t, e.winding};
    }
    mActive.resize(stay);
    mCrossings.resize(crossed);
    SortByX(mCrossings);
    // Inside from the clip's left edge on when the edges to its left say so.
    float start = left - 1;
    for (const Crossing& c : mCrossings) {
      const int before = winding;
      winding += c.winding;
      if (before == 0 && winding != 0) {
        start = c.x;
      } else if (before != 0 && winding == 0) {
        // Pixels whose centre x + 0.5 lies in [start, c.x).
        const int x0 = std::max(clip.x, static_cast<int>(std::ceil(start - 0.5f)) + origin.x);
        const int x1 = std::min(clipRight, static_cast<int>(std::ceil(c.x - 0.5f)) + origin.x);
        if (x1 > x0) emit(x0, x1, row);
      }
    }
    // Still inside: the outline closes to the clip's right.
    if (winding != 0) {
      const int x0 = std::max(clip.x, static_cast<int>(std::ceil(start - 0.5f)) + origin.x);
      if (clipRight > x0) emit(x0, clipRight, row);
    }
  }
  return mSpans;
}

const std::vector<std::pair<int, int>>& SdlSpanFiller::OutlineOf(const std::shared_ptr<const Sprite>& mesh) {
  Outline& outline = mOutlines[mesh.get()];
  if (outline.sprite.lock() == mesh) return outline.edges;
  outline.sprite = mesh;
  outline.edges.clear();
  // An edge inside the mesh belongs to two triangles, once in each
  // direction; the outline's edges belong to one.
  const auto key = [](int from, int to) { return (static_cast<std::uint64_t>(from) << 32) | static_cast<std::uint32_t>(to); };
  std::unordered_set<std::uint64_t> directed;
  const std::vector<int>& t = mesh->triangles();
  for (size_t i = 0; i + 2 < t.size(); i += 3)
    for (int k = 0; k < 3; ++k) directed.insert(key(t[i + k], t[i + (k + 1) % 3]));
  for (size_t i = 0; i + 2 < t.size(); i += 3)
    for (int k = 0; k < 3; ++k) {
      const int from = t[i + k], to = t[i + (k + 1) % 3];
      if (!directed.contains(key(to, from))) outline.edges.emplace_back(from, to);
    }
  return outline.edges;
}

}  // namespace engine
