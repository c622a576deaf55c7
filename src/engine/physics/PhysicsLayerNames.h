#pragma once
// The names of the 32 physics layers of one engine. The defaults are
// 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI";
// the game names its own ("States", "Puzzle_Pieces", ...) at start-up.

#include <array>
#include <string>
#include <string_view>

#include "engine/EngineSystem.h"

namespace engine {

class PhysicsLayerNames : public EngineSystem {
 public:
  static constexpr int kLayerCount = 32;

  PhysicsLayerNames();
  // The defaults, for code that runs without an engine.
  static const PhysicsLayerNames& Defaults();

  // -1 for an unknown or empty name.
  int NameToLayer(std::string_view name) const;
  // The empty text for an unnamed or out-of-range layer.
  std::string LayerToName(int layer) const;
  // Names (or renames) a layer; refused and logged for a layer outside
  // 0..31 or a name another layer already has.
  bool SetLayerName(int layer, std::string name);

  void OnFrame(FramePhase) override {}

 private:
  std::array<std::string, kLayerCount> mNames;
};

}  // namespace engine
