/*
 * Resolves a renderer's layer name to a sort index and keeps the renderer listed while it is
 * enabled. The index is looked up again only when the layer list's version differs from the cached
 * one.
 */
#include "engine/render/Renderer.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/LiveComponents.h"
#include "engine/render/SortingLayers.h"

namespace engine {

void Renderer::SetSortingLayerName(std::string name) {
  if (name == mSortingLayerName) return;
  if (Engine::HasCurrent() && !SortingLayers::Current().Contains(name))
    Log::Warning("Sorting layer '" + name + "' is not defined; '" + gameObject().name() + "' sorts as 'Default'.");
  mSortingLayerName = std::move(name);
  // Layer versions start at 1, so 0 forces a fresh lookup for the new name.
  mCachedLayerVersion = 0;
}

int Renderer::sortingLayerIndex() const {
  const SortingLayers& layers = SortingLayers::Current();
  if (mCachedLayerVersion != layers.version()) {
    mCachedLayerIndex = layers.SortIndexOf(mSortingLayerName);
    mCachedLayerVersion = layers.version();
  }
  return mCachedLayerIndex;
}

void Renderer::OnEnable() {
  // Remembered so that OnDisable leaves this same engine's list even if another engine is current
  // by then.
  mRegisteredWith = &Engine::Current();
  LiveComponents<Renderer>::Of(*mRegisteredWith).Add(*this);
}

void Renderer::OnDisable() {
  if (mRegisteredWith) LiveComponents<Renderer>::Of(*mRegisteredWith).Remove(*this);
  mRegisteredWith = nullptr;
}

}  // namespace engine
