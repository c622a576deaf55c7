#pragma once
// A push button: a click (press and release on it, or Press() from code
// and scripts) calls the onClick listeners, in the order they were added,
// while the button is interactable and active.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
 public:
  UiEvent<> onClick;

  // Clicks the button; false (and nothing called) when it cannot be clicked.
  bool Press();
  void OnPointerClick() override { Press(); }
};

}  // namespace engine
