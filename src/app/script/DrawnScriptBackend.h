#pragma once
// The backend of a scripted run that also draws (--script FILE --render):
// virtual time and scripted input as headless, every frame drawn by the
// desktop renderer into an offscreen window of the same size, so that a
// script's `screenshot FILE` saves what a player would see at that moment.

#include <filesystem>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"

namespace app {

class DrawnScriptBackend : public engine::HeadlessBackend {
 public:
  // The phone screen scripts touch: 1080 × 1920 pixels.
  explicit DrawnScriptBackend(engine::Vector2 screenSizePixels = {1080, 1920});

  bool Start(engine::Engine& engine) override;
  void Shutdown() override;
  void Render(engine::Engine& engine) override;
  bool QuitRequested() const override { return !mDrawing.isOpen(); }

  bool isOpen() const { return mDrawing.isOpen(); }
  const std::string& lastError() const { return mDrawing.lastError(); }
  // The desktop backend that draws the frames (its counters, for the benchmarks).
  const engine::SdlBackend& drawing() const { return mDrawing; }
  // Draws the game as it stands now, without running a frame, and writes
  // the picture as a PNG; false (logged) when it cannot.
  bool SavePicture(engine::Engine& engine, const std::filesystem::path& file);

 private:
  engine::SdlBackend mDrawing;
};

}  // namespace app
