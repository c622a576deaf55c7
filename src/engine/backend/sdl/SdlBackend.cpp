#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace engine {
namespace {
// Touch-screen fingers get ids after the mouse's 0, in the order they land.
constexpr int kFirstTouchFingerId = 1;
}  // namespace

SdlBackend::SdlBackend(SdlBackendOptions options) : mOptions(std::move(options)) {}

SdlBackend::~SdlBackend() { Shutdown(); }

bool SdlBackend::Start(Engine& engine) {
  mAudio.SetClock(&engine.time());
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // we map the mouse ourselves
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    mLastError = SDL_GetError();
    Log::Error("SdlBackend: could not start video: " + mLastError);
    mQuit = true;
    return false;
  }
  mWindow = SDL_CreateWindow(mOptions.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, mOptions.width,
                             mOptions.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!mWindow) {
    mLastError = SDL_GetError();
    Log::Error("SdlBackend: could not open the window: " + mLastError);
    mQuit = true;
    return false;
  }
  mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!mRenderer) mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
  if (!mRenderer) {
    mLastError = SDL_GetError();
    Log::Error("SdlBackend: could not create a renderer: " + mLastError);
    mQuit = true;
    return false;
  }
  mLastCounter = SDL_GetPerformanceCounter();
  Log::Info("SdlBackend: window open, " + std::to_string(mOptions.width) + "x" + std::to_string(mOptions.height));
  return true;
}

void SdlBackend::Shutdown() {
  if (mRenderer) SDL_DestroyRenderer(mRenderer);
  if (mWindow) SDL_DestroyWindow(mWindow);
  if (mRenderer || mWindow) SDL_Quit();
  mRenderer = nullptr;
  mWindow = nullptr;
}

float SdlBackend::NextFrameSeconds() {
  const unsigned long long now = SDL_GetPerformanceCounter();
  const double seconds = static_cast<double>(now - mLastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
  mLastCounter = now;
  return static_cast<float>(seconds);
}

Vector2 SdlBackend::ScreenSize() const {
  if (!mRenderer) return {static_cast<float>(mOptions.width), static_cast<float>(mOptions.height)};
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(mRenderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 SdlBackend::ToScreenPixels(int windowX, int windowY) const {
  // Window points to drawable pixels, and y up from the bottom edge.
  int ww = 1, wh = 1;
  if (mWindow) SDL_GetWindowSize(mWindow, &ww, &wh);
  const Vector2 size = ScreenSize();
  const float sx = size.x / static_cast<float>(ww), sy = size.y / static_cast<float>(wh);
  return {static_cast<float>(windowX) * sx, size.y - static_cast<float>(windowY) * sy};
}

void SdlBackend::PollInput(Input& input) {
  SDL_Event event;
  const Vector2 size = ScreenSize();
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT: mQuit = true; break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
          input.PointerDown(0, ToScreenPixels(event.button.x, event.button.y));
          mMouseHeld = true;
        }
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) input.PointerMove(0, ToScreenPixels(event.motion.x, event.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && mMouseHeld) {
          input.PointerUp(0, ToScreenPixels(event.button.x, event.button.y));
          mMouseHeld = false;
        }
        break;
      case SDL_MOUSEWHEEL: input.Scroll(event.wheel.preciseY); break;
      case SDL_FINGERDOWN:
        input.PointerDown(kFirstTouchFingerId + static_cast<int>(event.tfinger.fingerId),
                          {event.tfinger.x * size.x, (1 - event.tfinger.y) * size.y});
        break;
      case SDL_FINGERMOTION:
        input.PointerMove(kFirstTouchFingerId + static_cast<int>(event.tfinger.fingerId),
                          {event.tfinger.x * size.x, (1 - event.tfinger.y) * size.y});
        break;
      case SDL_FINGERUP:
        input.PointerUp(kFirstTouchFingerId + static_cast<int>(event.tfinger.fingerId),
                        {event.tfinger.x * size.x, (1 - event.tfinger.y) * size.y});
        break;
      case SDL_MULTIGESTURE:
        // Two fingers moving apart zoom in, like the wheel away from you.
        if (event.mgesture.numFingers == 2) input.Pinch(event.mgesture.dDist);
        break;
      default: break;
    }
  }
}

void SdlBackend::Render(Engine&) {
  if (!mRenderer) return;
  SDL_SetRenderDrawColor(mRenderer, 0x1d, 0x4e, 0x6b, 0xff);  // the sea behind the map
  SDL_RenderClear(mRenderer);
  SDL_RenderPresent(mRenderer);
}

}  // namespace engine
