/*
 * Keeps a fixed table with one text per layer and looks names up by linear scan. An empty text
 * marks an unnamed layer, and SetLayerName uses the same lookup to keep a non-empty name from
 * belonging to two layers.
 */
#include "engine/physics/PhysicsLayerNames.h"

#include "engine/Log.h"

namespace engine {

PhysicsLayerNames::PhysicsLayerNames() {
  mNames[0] = "Default";
  mNames[1] = "TransparentFX";
  mNames[2] = "Ignore Raycast";
  mNames[4] = "Water";
  mNames[5] = "UI";
}

const PhysicsLayerNames& PhysicsLayerNames::Defaults() {
  static const PhysicsLayerNames defaults;
  return defaults;
}

int PhysicsLayerNames::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty texts, so without this check an empty name would match the first of
  // them, layer 3 under the defaults.
  if (name.empty()) return -1;
  for (int layer = 0; layer < kLayerCount; ++layer)
    if (mNames[static_cast<size_t>(layer)] == name) return layer;
  return -1;
}

std::string PhysicsLayerNames::LayerToName(int layer) const {
  return layer >= 0 && layer < kLayerCount ? mNames[static_cast<size_t>(layer)] : std::string{};
}

bool PhysicsLayerNames::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Error("Physics layer " + std::to_string(layer) + " is outside 0..31; '" + name + "' is not named.");
    return false;
  }
  // An empty name yields -1 here, so a layer's name can be cleared.
  const int existing = NameToLayer(name);
  if (existing >= 0 && existing != layer) {
    Log::Error("Physics layer name '" + name + "' already names layer " + std::to_string(existing) + ".");
    return false;
  }
  mNames[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

}  // namespace engine
