#pragma once
// A line such as "No scores yet" that stands over a list's container while
// the list is empty. The controller that fills the list adds its rows as
// children of the container and destroys them again; this note, kept beside
// the container (the controller and its tests take every shown child of the
// container for a row), shows its Text only while no child of the container
// is shown (the list's hidden row template does not count), so the
// controller need not know about it.

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace app {

class EmptyListNote : public engine::Component {
 public:
  explicit EmptyListNote(const engine::GameObject& list) : mList(list) {}
  // Whether the list's container holds a shown row.
  bool ListHasRows() const;
  // Shows the note's Text exactly while the list has no rows.
  void Refresh();

 protected:
  void OnEnable() override { Refresh(); }
  void LateUpdate() override { Refresh(); }

 private:
  const engine::GameObject& mList;  // the rows' container; the scene owns both
};

}  // namespace app
