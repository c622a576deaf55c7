#pragma once
// A real SDL window (the offscreen video driver unless the environment
// names another, e.g. x11 under Xvfb) and sound device (the dummy driver),
// with an engine running on it, for the desktop backend's tests.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/backend/sdl/SdlBackend.h"

// Runs before the backend exists: SDL reads the drivers when it starts.
struct SdlTestDrivers {
  SdlTestDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
};

inline engine::SdlBackendOptions SmallWindow(int widthPoints = 270, int heightPoints = 480) {
  engine::SdlBackendOptions options;
  options.window.widthPoints = widthPoints;
  options.window.heightPoints = heightPoints;
  options.window.vsync = false;
  options.fixedFrameSeconds = 1.0f / 60;  // the phone's pace, whatever the machine's load
  return options;
}

class SdlEngineHarness {
 public:
  explicit SdlEngineHarness(engine::SdlBackendOptions options = SmallWindow()) : backend(std::move(options)) {}
  ~SdlEngineHarness() { engine.world().Shutdown(); }

  engine::Scene& LoadScene(const std::function<void(engine::Scene&)>& build, const std::string& name = "Test") {
    engine.world().RegisterScene(name, build);
    engine.world().LoadSceneNow(name);
    return engine.world().activeScene();
  }
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame();
  }
  // Draws one frame and returns its picture.
  const engine::SdlPixels& CaptureFrame() {
    backend.RequestCapture();
    engine.RunFrame();
    return backend.lastCapture();
  }

  engine::ScopedLogCapture log;
  SdlTestDrivers drivers;
  engine::SdlBackend backend;
  engine::Engine engine{backend};
};

// Where the tests' pictures go for a reviewer to open.
inline std::filesystem::path ScreenshotPath(const std::string& fileName) {
  return std::filesystem::path(TRIVORA_BINARY_DIR) / "screenshots" / fileName;
}

// Channels within `tolerance` of each other (anti-aliased edges, rounding).
inline bool NearColor(engine::SdlPixels::Rgba pixel, engine::Color expected, int tolerance = 6) {
  const auto near = [tolerance](int a, float b) { return std::abs(a - engine::Color::ToByte(b)) <= tolerance; };
  return near(pixel.r, expected.r) && near(pixel.g, expected.g) && near(pixel.b, expected.b);
}

inline ::testing::AssertionResult PixelIs(const engine::SdlPixels& image, engine::Vector2 screenPoint,
                                          engine::Color expected) {
  const auto p = image.AtScreenPoint(static_cast<int>(screenPoint.x), static_cast<int>(screenPoint.y));
  if (NearColor(p, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel at (" << screenPoint.x << ", " << screenPoint.y << ") is "
                                       << int(p.r) << "," << int(p.g) << "," << int(p.b) << ", expected "
                                       << int(engine::Color::ToByte(expected.r)) << ","
                                       << int(engine::Color::ToByte(expected.g)) << ","
                                       << int(engine::Color::ToByte(expected.b));
}
