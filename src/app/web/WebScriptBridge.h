#pragma once
// What the browser tests ask the running page, through functions the page
// exports (trivora_locate, trivora_current_window, ...): the test driver
// plays the same scripts as `--script`, sending real touch events to the
// canvas, and needs to know where a named object is on the screen, which
// screen the game shows, where the camera looks and how many frames have run.

namespace engine {
class Engine;
}

namespace app {

class WebScriptBridge {
 public:
  // The engine the exported functions look into (not owned).
  static void Attach(engine::Engine* engine);
};

}  // namespace app
