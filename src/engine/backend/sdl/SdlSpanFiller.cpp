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
    mCurrentSorted = true;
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
  std::sort(mEdges.begin(), mEdges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  shape.edges = mEdges;
  shape.kept = true;
  mCurrent = &shape.edges;
  mCurrentSorted = true;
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

const std::vector<SDL_Rect>& SdlSpanFiller::Spans(const SDL_Rect& clip, SDL_Point origin) {
  mSpans.clear();
  std::vector<Edge>& edges = *mCurrent;
  if (edges.empty() || clip.w <= 0 || clip.h <= 0) return mSpans;
  // The clip, from the origin; row centres at row + 0.5.
  const float firstCentre = static_cast<float>(clip.y - origin.y) + 0.5f;
  const float lastCentre = static_cast<float>(clip.y + clip.h - 1 - origin.y) + 0.5f;
  const float left = static_cast<float>(clip.x - origin.x), right = static_cast<float>(clip.x + clip.w - origin.x);
  // Only edges that cross a row of the clip matter. Of those, one wholly to
  // the clip's right changes nothing inside it, and one wholly to its left
  // only adds its winding to every pixel of the clip on its rows: it is
  // counted, never placed among the crossings.
  mKept.clear();
  for (Edge& e : edges) {
    if (e.y1 <= firstCentre || e.y0 > lastCentre) continue;
    if (std::min(e.x0, e.x1) >= right) continue;
    e.leftOfClip = std::max(e.x0, e.x1) < left;
    mKept.push_back(&e);
  }
  if (mKept.empty()) return mSpans;
  if (!mCurrentSorted)
    std::sort(mKept.begin(), mKept.end(), [](const Edge* a, const Edge* b) { return a->y0 < b->y0; });
  float bottom = mKept.front()->y1;
  for (const Edge* e : mKept) bottom = std::max(bottom, e->y1);
  // Rows whose centre (row + 0.5 from the origin) lies within the outline's height.
  const int firstRow = std::max(clip.y, static_cast<int>(std::ceil(mKept.front()->y0 - 0.5f)) + origin.y);
  const int lastRow = std::min(clip.y + clip.h - 1, static_cast<int>(std::ceil(bottom - 0.5f)) - 1 + origin.y);
  const int clipRight = clip.x + clip.w;
  mActive.clear();
  size_t next = 0;
  for (int row = firstRow; row <= lastRow; ++row) {
    const float y = static_cast<float>(row - origin.y) + 0.5f;
    while (next < mKept.size() && mKept[next]->y0 <= y) mActive.push_back(mKept[next++]);
    std::erase_if(mActive, [y](const Edge* e) { return e->y1 <= y; });
    mCrossings.clear();
    int winding = 0;
    for (const Edge* e : mActive) {
      if (e->y0 > y) continue;
      if (e->leftOfClip) {
        winding += e->winding;
        continue;
      }
      const float t = (y - e->y0) / (e->y1 - e->y0);
      mCrossings.push_back({e->x0 + (e->x1 - e->x0) * t, e->winding});
    }
    std::sort(mCrossings.begin(), mCrossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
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
        if (x1 > x0) mSpans.push_back({x0, row, x1 - x0, 1});
      }
    }
    // Still inside: the outline closes to the clip's right.
    if (winding != 0) {
      const int x0 = std::max(clip.x, static_cast<int>(std::ceil(start - 0.5f)) + origin.x);
      if (clipRight > x0) mSpans.push_back({x0, row, clipRight - x0, 1});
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
