/*
 * Finds which regions touch by sorting their outline points into a square grid, then derives a
 * colour index for each region from the resulting pairs. ColourRegions calls NeighbouringRegions
 * and turns the pairs into a neighbour list per region before it picks colours. Only the outlines'
 * points are compared, not the edges between them. A region is known throughout by its position in
 * the input vector, and nothing is kept between calls.
 */
#include "app/scene/MapColouring.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <set>
#include <unordered_map>
#include <utility>

#include "content/MapData.h"

namespace app {
namespace {

// World units; outlines drawn from one source meet within this distance.
constexpr float kCellSize = 0.12f;

// The unsigned cast keeps a negative y from sign-extending into the half that holds x: (1, -1)
// gives 0x1FFFFFFFF.
std::int64_t CellKey(int x, int y) { return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(y); }

}  // namespace

std::vector<std::pair<int, int>> NeighbouringRegions(const std::vector<MapRegion>& regions) {
  std::unordered_map<std::int64_t, std::vector<int>> cells;
  for (int r = 0; r < static_cast<int>(regions.size()); ++r)
    for (const MapPolygon& polygon : regions[static_cast<size_t>(r)].polygons)
      for (const engine::Vector2& p : polygon.points) {
        std::vector<int>& owners = cells[CellKey(static_cast<int>(std::floor(p.x / kCellSize)),
                                                 static_cast<int>(std::floor(p.y / kCellSize)))];
        // Regions are visited in ascending order, so looking at the last owner is enough to keep
        // each region once per cell.
        if (owners.empty() || owners.back() != r) owners.push_back(r);
      }
  std::set<std::pair<int, int>> pairs;
  for (const auto& [key, owners] : cells) {
    const int cx = static_cast<int>(key >> 32);
    const int cy = static_cast<int>(static_cast<std::int32_t>(key & 0xFFFFFFFF));
    // Close points can straddle a cell border: x = 0.119 lies in cell 0 and x = 0.121 in cell 1.
    // Hence the search covers the cell and its eight neighbours; the ordered pair in the set
    // absorbs repeated finds.
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const auto other = cells.find(CellKey(cx + dx, cy + dy));
        if (other == cells.end()) continue;
        for (const int a : owners)
          for (const int b : other->second)
            if (a != b) pairs.insert({std::min(a, b), std::max(a, b)});
      }
  }
  return {pairs.begin(), pairs.end()};
}

std::vector<int> ColourRegions(const std::vector<MapRegion>& regions, int colourCount) {
  const int count = static_cast<int>(regions.size());
  std::vector<std::vector<int>> neighbours(static_cast<size_t>(count));
  for (const auto& [a, b] : NeighbouringRegions(regions)) {
    neighbours[static_cast<size_t>(a)].push_back(b);
    neighbours[static_cast<size_t>(b)].push_back(a);
  }
  std::vector<int> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  // Being stable, the sort leaves regions with equally many neighbours in input order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return neighbours[static_cast<size_t>(a)].size() > neighbours[static_cast<size_t>(b)].size();
  });
  std::vector<int> colours(static_cast<size_t>(count), -1);
  std::vector<int> uses(static_cast<size_t>(colourCount), 0);
  for (const int region : order) {
    std::vector<bool> taken(static_cast<size_t>(colourCount), false);
    for (const int n : neighbours[static_cast<size_t>(region)])
      if (const int c = colours[static_cast<size_t>(n)]; c >= 0) taken[static_cast<size_t>(c)] = true;
    // The least used free colour keeps the map balanced; with every colour
    // taken (never on a real map with seven), the least used one.
    int best = -1;
    for (int c = 0; c < colourCount; ++c)
      if (!taken[static_cast<size_t>(c)] &&
          (best < 0 || uses[static_cast<size_t>(c)] < uses[static_cast<size_t>(best)]))
        best = c;
    // Here the region does share its colour with a neighbour. colourCount must be at least 1,
    // because best indexes uses right after this.
    if (best < 0) best = static_cast<int>(std::min_element(uses.begin(), uses.end()) - uses.begin());
    colours[static_cast<size_t>(region)] = best;
    ++uses[static_cast<size_t>(best)];
  }
  return colours;
}

}  // namespace app
