#pragma once
// What a platform gives the engine: the frame clock, input, drawing, audio
// and the screen. Headless runs on virtual time without a window; the SDL
// backend opens a real one.

#include "engine/Audio.h"
#include "engine/Math.h"

namespace engine {

class Engine;
class Input;

class Backend {
 public:
  virtual ~Backend() = default;
  // Called once by the engine it is given to.
  virtual bool Start(Engine& engine) = 0;
  virtual void Shutdown() {}
  // Seconds since the previous frame (real or virtual).
  virtual float NextFrameSeconds() = 0;
  // Feeds this frame's pointer events into the input model.
  virtual void PollInput(Input& input) = 0;
  virtual void Render(Engine& engine) = 0;
  // The window was closed or the platform asked the game to leave.
  virtual bool QuitRequested() const = 0;
  // Drawable size in pixels.
  virtual Vector2 ScreenSize() const = 0;
  virtual AudioDevice& Audio() = 0;
};

}  // namespace engine
