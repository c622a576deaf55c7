#include "app/script/DrawnScriptBackend.h"

#include <cstdlib>

#include "engine/Log.h"
#include "engine/backend/sdl/SdlScreenshot.h"

namespace app {
namespace {

engine::SdlBackendOptions OffscreenWindow(engine::Vector2 pixels) {
  // No desktop is needed to draw a script's pictures; a run that names a
  // driver (x11 under Xvfb) keeps it.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::SdlBackendOptions options;
  options.window.title = "Trivora script";
  options.window.widthPoints = static_cast<int>(pixels.x);
  options.window.heightPoints = static_cast<int>(pixels.y);
  options.window.vsync = false;
  options.sound = false;  // the script's clock is virtual; its sounds are the headless device's
  return options;
}

}  // namespace

DrawnScriptBackend::DrawnScriptBackend(engine::Vector2 screenSizePixels)
    : engine::HeadlessBackend(screenSizePixels), mDrawing(OffscreenWindow(screenSizePixels)) {}

bool DrawnScriptBackend::Start(engine::Engine& engine) {
  if (!engine::HeadlessBackend::Start(engine)) return false;
  return mDrawing.Start(engine);
}

void DrawnScriptBackend::Shutdown() {
  mDrawing.Shutdown();
  engine::HeadlessBackend::Shutdown();
}

void DrawnScriptBackend::Render(engine::Engine& engine) {
  engine::HeadlessBackend::Render(engine);
  mDrawing.Render(engine);
}

bool DrawnScriptBackend::SavePicture(engine::Engine& engine, const std::filesystem::path& file) {
  if (!mDrawing.isOpen()) return false;
  mDrawing.RequestCapture();
  mDrawing.Render(engine);
  const engine::SdlPixels& picture = mDrawing.lastCapture();
  if (picture.empty()) return false;
  if (!engine::SdlScreenshot::SavePng(picture, file)) return false;
  engine::Log::Info("trivora: picture " + file.string() + " written");
  return true;
}

}  // namespace app
