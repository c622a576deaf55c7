#pragma once
// Walks over the labelled places of a map layer. A place is an object at or
// below the layer whose tag contains its kind's word (PlaceKind::tagWord,
// content/PlaceKinds.h); its label is the first text on it or below it.
// Hierarchy order, the layer itself first.

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace quiz {

inline bool TagContains(const engine::GameObject& object, const std::string& word) {
  return object.tag().find(word) != std::string::npos;
}

// The places of `layer` tagged with `tagWord`: only those active in the
// hierarchy, or every one with `includeInactive`.
inline void CollectPlaces(engine::GameObject& object, const std::string& tagWord, bool includeInactive,
                          std::vector<engine::GameObject*>& found) {
  if (!includeInactive && !object.activeInHierarchy()) return;
  if (TagContains(object, tagWord)) found.push_back(&object);
  for (const auto& child : object.children()) CollectPlaces(*child, tagWord, includeInactive, found);
}

inline std::vector<engine::GameObject*> PlacesOf(engine::GameObject* layer, const std::string& tagWord,
                                                 bool includeInactive = false) {
  std::vector<engine::GameObject*> found;
  if (layer) CollectPlaces(*layer, tagWord, includeInactive, found);
  return found;
}

// The place's label (inactive ones count: a hidden marker keeps its text).
inline engine::Text* LabelOf(const engine::GameObject& place) {
  return place.GetComponentInChildren<engine::Text>(true);
}

}  // namespace quiz
