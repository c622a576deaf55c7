/*
 * Translates between layer names and bits through the current engine's name table, or the default
 * table when no engine runs. Renaming needs a running engine, since the names are kept per engine.
 */
#include "engine/physics/LayerMask.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/physics/PhysicsLayerNames.h"

namespace engine {
namespace {

const PhysicsLayerNames& Names() {
  return Engine::HasCurrent() ? Engine::Current().System<PhysicsLayerNames>() : PhysicsLayerNames::Defaults();
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) { return Names().NameToLayer(name); }

std::string LayerMask::LayerToName(int layer) { return Names().LayerToName(layer); }

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (const std::string_view name : names) {
    const int layer = NameToLayer(name);
    // A negative layer means the name is unknown, and shifting by it would be undefined.
    if (layer < 0) {
      Log::Warning("LayerMask: no physics layer is named '" + std::string(name) + "'.");
      continue;
    }
    // Layers 3 and 5 give 8 | 32 = 40; a name given twice changes nothing.
    mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

bool LayerMask::SetLayerName(int layer, std::string name) {
  if (!Engine::HasCurrent()) {
    Log::Error("LayerMask: layer names belong to an engine; none is running.");
    return false;
  }
  return Engine::Current().System<PhysicsLayerNames>().SetLayerName(layer, std::move(name));
}

}  // namespace engine
