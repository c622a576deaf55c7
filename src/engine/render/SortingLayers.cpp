/*
 * Keeps the ordered layer names and the index of "Default", which stands in for unknown names when
 * sorting. A successful SetLayers raises the version, which tells renderers to drop their cached
 * index.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <unordered_set>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

SortingLayers::SortingLayers() : mNames{kDefaultLayer} {}

SortingLayers& SortingLayers::Current() { return Engine::Current().System<SortingLayers>(); }

bool SortingLayers::SetLayers(std::vector<std::string> names) {
  std::unordered_set<std::string> seen;
  // The whole list is checked before any member changes, so a refusal leaves names, default index
  // and version as they were.
  for (const std::string& name : names)
    if (name.empty() || !seen.insert(name).second) {
      Log::Error("Sorting layers: the name '" + name + "' is empty or repeated; the list is unchanged.");
      return false;
    }
  if (!seen.count(kDefaultLayer)) names.insert(names.begin(), kDefaultLayer);
  mNames = std::move(names);
  // "Default" may stand anywhere in the given list, so its index is found again once the new names
  // are in place.
  mDefaultIndex = IndexOf(kDefaultLayer);
  ++mVersion;
  return true;
}

int SortingLayers::IndexOf(std::string_view name) const {
  const auto it = std::find(mNames.begin(), mNames.end(), name);
  return it == mNames.end() ? -1 : static_cast<int>(it - mNames.begin());
}

int SortingLayers::SortIndexOf(std::string_view name) const {
  const int index = IndexOf(name);
  return index >= 0 ? index : mDefaultIndex;
}

}  // namespace engine
