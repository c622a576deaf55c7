#pragma once
// Gives every state region one of a few fill colours so that no two
// neighbours share one, as a political map does. Neighbours are regions
// whose outlines come within one grid cell of each other; the regions are
// coloured greedily, the most crowded first, so the result is the same on
// every run.

#include <utility>
#include <vector>

struct MapRegion;

namespace app {

// The colour index (0 .. colourCount-1) of each region, in the regions' order.
std::vector<int> ColourRegions(const std::vector<MapRegion>& regions, int colourCount);

// Pairs of region indexes (first < second) whose outlines touch.
std::vector<std::pair<int, int>> NeighbouringRegions(const std::vector<MapRegion>& regions);

}  // namespace app
