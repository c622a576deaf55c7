/*
 * Enables the note's text only while the list has no active child; rows already destroyed but
 * still listed are passed over.
 */
#include "app/scene/EmptyListNote.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace app {

bool EmptyListNote::ListHasRows() const {
  for (const std::unique_ptr<engine::GameObject>& child : mList.children()) {
    if (child->IsDestroyed()) continue;
    if (child->activeSelf()) return true;
  }
  return false;
}

void EmptyListNote::Refresh() {
  if (auto* text = gameObject().GetComponent<engine::Text>()) text->SetEnabled(!ListHasRows());
}

}  // namespace app
