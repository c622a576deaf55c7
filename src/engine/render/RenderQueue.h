#pragma once
// What is drawn this frame, back to front: every live renderer (enabled,
// on an object active in the hierarchy) that has something to draw, sorted
// by DrawOrder. The SDL backend draws the list in order.

#include <vector>

namespace engine {

class Engine;
class Renderer;

class RenderQueue {
 public:
  static std::vector<Renderer*> Collect(Engine& engine);
};

}  // namespace engine
