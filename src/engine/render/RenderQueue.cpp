/*
 * Filters the engine's live renderers down to those that can be drawn and sorts them by a key
 * computed once for each, so the sort doesn't rebuild scene paths at every comparison.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/LiveComponents.h"
#include "engine/render/Renderer.h"

namespace engine {

std::vector<Renderer*> RenderQueue::Collect(Engine& engine) {
  std::vector<std::pair<DrawOrder, Renderer*>> keyed;
  for (Renderer* renderer : LiveComponents<Renderer>::Of(engine).items())
    if (renderer->isActiveAndEnabled() && !renderer->IsDestroyed() && renderer->HasSomethingToDraw())
      keyed.emplace_back(DrawOrder::Of(*renderer), renderer);
  // Compares the key alone, so that pointer addresses never influence the order.
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Renderer*> queue;
  queue.reserve(keyed.size());
  for (auto& entry : keyed) queue.push_back(entry.second);
  return queue;
}

}  // namespace engine
