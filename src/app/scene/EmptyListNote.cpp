#include "app/scene/EmptyListNote.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace app {

bool EmptyListNote::ListHasRows() const {
  const engine::GameObject* container = gameObject().parent();
  if (!container) return false;
  for (const std::unique_ptr<engine::GameObject>& child : container->children()) {
    if (child.get() == &gameObject() || child->IsDestroyed()) continue;
    if (child->activeSelf()) return true;
  }
  return false;
}

void EmptyListNote::Refresh() {
  if (auto* text = gameObject().GetComponent<engine::Text>()) text->SetEnabled(!ListHasRows());
}

}  // namespace app
