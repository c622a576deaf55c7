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

const std::vector<SDL_Rect>& SdlSpanFiller::Spans(int widthPixels, int heightPixels) {
  mSpans.clear();
  if (mEdges.empty()) return mSpans;
  std::sort(mEdges.begin(), mEdges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  float bottom = mEdges.front().y1;
  for (const Edge& e : mEdges) bottom = std::max(bottom, e.y1);
  // Rows whose centre (row + 0.5) lies within the outline's height.
  const int firstRow = std::max(0, static_cast<int>(std::ceil(mEdges.front().y0 - 0.5f)));
  const int lastRow = std::min(heightPixels - 1, static_cast<int>(std::ceil(bottom - 0.5f)) - 1);
  mActive.clear();
  size_t next = 0;
  for (int row = firstRow; row <= lastRow; ++row) {
    const float y = static_cast<float>(row) + 0.5f;
    while (next < mEdges.size() && mEdges[next].y0 <= y) mActive.push_back(&mEdges[next++]);
    std::erase_if(mActive, [y](const Edge* e) { return e->y1 <= y; });
    mCrossings.clear();
    for (const Edge* e : mActive) {
      if (e->y0 > y) continue;
      const float t = (y - e->y0) / (e->y1 - e->y0);
      mCrossings.push_back({e->x0 + (e->x1 - e->x0) * t, e->winding});
    }
    std::sort(mCrossings.begin(), mCrossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    int winding = 0;
    float start = 0;
    for (const Crossing& c : mCrossings) {
      const int before = winding;
      winding += c.winding;
      if (before == 0 && winding != 0) {
        start = c.x;
      } else if (before != 0 && winding == 0) {
        // Pixels whose centre x + 0.5 lies in [start, c.x).
        const int x0 = std::max(0, static_cast<int>(std::ceil(start - 0.5f)));
        const int x1 = std::min(widthPixels, static_cast<int>(std::ceil(c.x - 0.5f)));
        if (x1 > x0) mSpans.push_back({x0, row, x1 - x0, 1});
      }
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
