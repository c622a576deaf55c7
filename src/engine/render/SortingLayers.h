#pragma once
// The ordered list of sorting-layer names of one engine: renderers on a
// later layer are drawn over those on an earlier one. The list starts as
// just "Default"; the game sets its own ("Background", "States",
// "Highlighted", ...) once at start-up.

#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineSystem.h"

namespace engine {

class SortingLayers : public EngineSystem {
 public:
  static constexpr const char* kDefaultLayer = "Default";

  SortingLayers();
  // The layers of the current engine.
  static SortingLayers& Current();

  // Replaces the list, back to front. "Default" is added at the front when
  // missing; a list with a repeated or empty name is refused (logged) and
  // the old list stays.
  bool SetLayers(std::vector<std::string> namesBackToFront);
  const std::vector<std::string>& names() const { return mNames; }
  // Position in the list, -1 for an unknown name.
  int IndexOf(std::string_view name) const;
  // Position used for drawing: an unknown name sorts as "Default" does.
  int SortIndexOf(std::string_view name) const;
  bool Contains(std::string_view name) const { return IndexOf(name) >= 0; }
  // Grows at every change of the list, so renderers can cache their index.
  unsigned version() const { return mVersion; }

  void OnFrame(FramePhase) override {}

 private:
  std::vector<std::string> mNames;
  int mDefaultIndex = 0;
  unsigned mVersion = 1;
};

}  // namespace engine
