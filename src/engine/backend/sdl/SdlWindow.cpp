/*
 * Creates and tears down an SDL window with its renderer, preferring a GPU renderer and falling
 * back to software. Open builds the pair in order, window first, and a failed step goes through
 * Fail, which records the reason and undoes what was built. The size queries ask SDL while the
 * pair exists and otherwise answer with the size last requested.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstring>

#include "engine/Log.h"

namespace engine {

SdlWindow::~SdlWindow() { Close(); }

// Reads SDL's error text before Close, because the teardown calls could replace it. The false it
// returns is Open's own result.
bool SdlWindow::Fail(const std::string& what) {
  mLastError = what + ": " + SDL_GetError();
  Log::Error("SdlWindow: " + mLastError);
  Close();
  return false;
}

bool SdlWindow::Open(const SdlWindowOptions& options) {
  // Set before a step can fail, so the size queries have an answer even after a failed Open.
  mFallbackSize = {static_cast<float>(options.widthPoints), static_cast<float>(options.heightPoints)};
  mWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.widthPoints, options.heightPoints,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!mWindow) return Fail("could not open the window");

  // The offscreen driver has no GPU behind it; asking for one only fails slowly.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool offscreen = driver && std::strcmp(driver, "offscreen") == 0;
  if (!options.softwareRenderer && !offscreen) {
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : Uint32{0});
    mRenderer = SDL_CreateRenderer(mWindow, -1, flags);
  }
  // Also reached when the accelerated renderer could not be created, so software is the fallback
  // as well as a choice.
  if (!mRenderer) {
    // Without a screen to show it on, the software picture needs no GPU
    // texture to be presented through (which would load a whole GL stack).
    if (offscreen) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!mRenderer) return Fail("could not create a renderer");

  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(mRenderer, &info) == 0 && info.name) mRendererName = info.name;
  SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
  const Vector2 pixels = drawablePixels();
  Log::Info("SdlWindow: " + std::to_string(options.widthPoints) + "x" + std::to_string(options.heightPoints) +
            " points, " + std::to_string(static_cast<int>(pixels.x)) + "x" +
            std::to_string(static_cast<int>(pixels.y)) + " pixels, renderer " + mRendererName);
  return true;
}

void SdlWindow::Close() {
  // The renderer goes before the window it draws into. Clearing both pointers lets Close run
  // twice, as it does when Fail is followed by the destructor.
  if (mRenderer) SDL_DestroyRenderer(mRenderer);
  if (mWindow) SDL_DestroyWindow(mWindow);
  mRenderer = nullptr;
  mWindow = nullptr;
}

Vector2 SdlWindow::drawablePixels() const {
  if (!mRenderer) return mFallbackSize;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(mRenderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 SdlWindow::windowPoints() const {
  if (!mWindow) return mFallbackSize;
  int w = 0, h = 0;
  SDL_GetWindowSize(mWindow, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace engine
