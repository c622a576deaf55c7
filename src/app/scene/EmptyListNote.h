#pragma once
// A line such as "No scores yet" that stands in a list's container while the
// list is empty. The controller that fills the list adds its rows as
// children of the container and destroys them again; this note, a child of
// the same container, shows its Text only while no other child is shown
// (the list's hidden row template does not count), so the controller need
// not know about it.

#include "engine/Component.h"

namespace app {

class EmptyListNote : public engine::Component {
 public:
  // Whether the container holds a shown row besides this note.
  bool ListHasRows() const;
  // Shows the note's Text exactly while the list has no rows.
  void Refresh();

 protected:
  void OnEnable() override { Refresh(); }
  void LateUpdate() override { Refresh(); }
};

}  // namespace app
