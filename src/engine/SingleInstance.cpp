#include "engine/SingleInstance.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Registry {
  std::mutex mutex;
  std::vector<SingleInstances::Slot> classes;  // every class that has a slot
  std::vector<SingleInstances::Slot> made;     // the made instances, oldest first
};

// Never destroyed: a single instance may be made or forgotten at any time
// up to the end of the program.
Registry& TheRegistry() {
  static Registry* const registry = new Registry();
  return *registry;
}

bool SameClass(const SingleInstances::Slot& a, const SingleInstances::Slot& b) {
  return a.destroyMade == b.destroyMade;
}

}  // namespace

void SingleInstances::Join(const Slot& slot) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  registry.classes.push_back(slot);
}

void SingleInstances::Made(const Slot& slot) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  registry.made.push_back(slot);
}

void SingleInstances::Left(const Slot& slot) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  const auto it =
      std::find_if(registry.made.begin(), registry.made.end(), [&](const Slot& s) { return SameClass(s, slot); });
  if (it != registry.made.end()) registry.made.erase(it);
}

void SingleInstances::ResetAll() {
  Registry& registry = TheRegistry();
  std::vector<Slot> classes;
  {
    std::lock_guard lock(registry.mutex);
    classes = registry.classes;
  }
  for (const Slot& slot : classes) slot.takeAwayPlaced();
  // The newest first; a destructor may make another, which is then the newest.
  for (;;) {
    Slot newest{};
    {
      std::lock_guard lock(registry.mutex);
      if (registry.made.empty()) break;
      newest = registry.made.back();
    }
    newest.destroyMade();
  }
}

}  // namespace engine
