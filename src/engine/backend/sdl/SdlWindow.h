#pragma once
// The game's window and the SDL_Renderer that draws into it. Window sizes
// are in points (what the desktop measures), drawing is in drawable pixels:
// on a high-DPI screen there are more pixels than points.

#include <string>

#include "engine/Math.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct SdlWindowOptions {
  std::string title = "Trivora";
  int widthPoints = 540;  // portrait, like the phone the game was made for
  int heightPoints = 960;
  // The software renderer: always used with the offscreen video driver,
  // and on request (benchmarks measure it).
  bool softwareRenderer = false;
  bool vsync = true;
};

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window and its renderer; false (with lastError) when either fails.
  bool Open(const SdlWindowOptions& options);
  void Close();
  bool isOpen() const { return mRenderer != nullptr; }
  const std::string& lastError() const { return mLastError; }

  SDL_Window* window() const { return mWindow; }
  SDL_Renderer* renderer() const { return mRenderer; }
  // Drawable size, pixels.
  Vector2 drawablePixels() const;
  // Window size, points.
  Vector2 windowPoints() const;
  const std::string& rendererName() const { return mRendererName; }

 private:
  bool Fail(const std::string& what);

  SDL_Window* mWindow = nullptr;
  SDL_Renderer* mRenderer = nullptr;
  Vector2 mFallbackSize;
  std::string mRendererName;
  std::string mLastError;
};

}  // namespace engine
