/*
 * Runs the game in an SDL window: pumps events into the engine's input, measures frame time, draws
 * the world and then the UI over it, and presents the result. Start builds the renderer and the
 * drawing helpers on top of one another, and Shutdown takes them down before the window. Render
 * relies on what a successful Start created and does nothing while the window is shut. Failures in
 * Start, a quit event and a finished screenshot meet in one quit flag.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <optional>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/backend/sdl/SdlFonts.h"
#include "engine/backend/sdl/SdlGeometryBatch.h"
#include "engine/backend/sdl/SdlStretchCache.h"
#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/backend/sdl/SdlUiRenderer.h"
#include "engine/backend/sdl/SdlWorldRenderer.h"

namespace engine {

SdlBackend::SdlBackend(SdlBackendOptions options) : mOptions(std::move(options)) {}

SdlBackend::~SdlBackend() { Shutdown(); }

// Returns false so Start can hand the result straight on; the quit flag is raised as well.
bool SdlBackend::Fail(const std::string& what) {
  mLastError = what;
  Log::Error("SdlBackend: " + what);
  mQuit = true;
  return false;
}

namespace {

// Whether the event sends the game away from the player (true), brings it
// back (false), or neither: a minimised or hidden window, or a phone's
// platform putting the application in the background.
std::optional<bool> SentToBackground(const SDL_Event& event) {
  if (event.type == SDL_APP_WILLENTERBACKGROUND) return true;
  if (event.type == SDL_APP_DIDENTERFOREGROUND) return false;
  if (event.type != SDL_WINDOWEVENT) return std::nullopt;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      return true;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      return false;
    default:
      return std::nullopt;
  }
}

}  // namespace

bool SdlBackend::Start(Engine& engine) {
  mEngine = &engine;
  Application::SetClipboardWriter([](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
  mSilentAudio.SetClock(&engine.time());
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mapper tells mouse and fingers apart itself
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // scaled pictures and texts filtered, not blocky
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail(std::string("could not start video: ") + SDL_GetError());
  // Set before the window is tried, so Shutdown still calls SDL_Quit when opening the window
  // fails.
  mSdlStarted = true;
  if (!mWindow.Open(mOptions.window)) return Fail(mWindow.lastError());

  SDL_Renderer* renderer = mWindow.renderer();
  mTextures = std::make_unique<SdlTextureCache>(renderer);
  mFonts = std::make_unique<SdlFonts>();
  mTextCache = std::make_unique<SdlTextCache>(renderer, *mFonts);
  mBatch = std::make_unique<SdlGeometryBatch>(renderer);
  mWorldRenderer = std::make_unique<SdlWorldRenderer>(renderer, *mBatch, *mTextures, mOptions.reuseDrawings);
  SDL_RendererInfo info;
  // The && keeps info from being read when SDL_GetRendererInfo failed and left it unfilled; the
  // renderer then counts as not software.
  const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (software && mOptions.reuseDrawings) {
    mStretches = std::make_unique<SdlStretchCache>(renderer);
    // The listener holds a bare pointer to the stretch cache, so Shutdown removes it before
    // destroying that cache; the text cache, freed later, could otherwise call into a dead object.
    mTextCache->SetTextureFreedListener([stretches = mStretches.get()](SDL_Texture* text) { stretches->Forget(text); });
  }
  mUiRenderer = std::make_unique<SdlUiRenderer>(*mBatch, *mTextures, *mTextCache, mStretches.get());

  // No sound card is an ordinary desktop (a server, a container): one line, and silence.
  if (mOptions.sound && !mMixer.Open())
    Log::Info("SdlBackend: no sound device (" + mMixer.lastError() + "); playing without sound");
  // Taken last, so the time spent starting up is not counted in the first frame.
  mLastCounter = SDL_GetPerformanceCounter();
  return true;
}

void SdlBackend::Shutdown() {
  if (mEngine) Application::SetClipboardWriter(nullptr);  // SDL's clipboard goes with SDL
  // Textures belong to the renderer: they go before it does.
  mUiRenderer.reset();
  mWorldRenderer.reset();
  mBatch.reset();
  if (mTextCache) mTextCache->SetTextureFreedListener(nullptr);
  mStretches.reset();
  mTextCache.reset();
  mFonts.reset();
  mTextures.reset();
  mMixer.Close();
  mWindow.Close();
  if (mSdlStarted) SDL_Quit();
  mSdlStarted = false;
}

// Reads 0 before Start and after Shutdown, when there is no world renderer to ask.
long long SdlBackend::mapLayerReuses() const {
  return mWorldRenderer ? mWorldRenderer->layerCache().reuseCount() : 0;
}

long long SdlBackend::mapLayerShifts() const {
  return mWorldRenderer ? mWorldRenderer->layerCache().shiftCount() : 0;
}

long long SdlBackend::drawCalls() const { return mBatch ? mBatch->drawCalls() : 0; }

AudioDevice& SdlBackend::Audio() {
  if (mMixer.isOpen()) return mMixer;
  return mSilentAudio;
}

float SdlBackend::NextFrameSeconds() {
  const unsigned long long now = SDL_GetPerformanceCounter();
  // Divided as doubles and narrowed afterwards: with 1,000,000 ticks a second, 16,667 ticks give
  // 0.016667 s.
  const double seconds = static_cast<double>(now - mLastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
  mLastCounter = now;
  if (mOptions.fixedFrameSeconds > 0) return mOptions.fixedFrameSeconds;
  return static_cast<float>(seconds);
}

void SdlBackend::PollInput(Input& input) {
  mInputMapper.SetWindowGeometry(mWindow.windowPoints(), mWindow.drawablePixels());
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      mQuit = true;
      continue;
    }
    // Tests whether the optional holds a value, not what it holds: a false inside means the player
    // is back and lifts the pause.
    if (const std::optional<bool> away = SentToBackground(event); away && mEngine) {
      mEngine->SetPaused(PauseReason::Window, *away);
      continue;
    }
    mInputMapper.Handle(event, input);
  }
}

void SdlBackend::Render(Engine& engine) {
  if (!mWindow.isOpen()) return;
  const Vector2 pixels = mWindow.drawablePixels();
  mWorldRenderer->Draw(engine, pixels);
  mUiRenderer->Draw(engine, pixels);
  FinishFrame();
}

void SdlBackend::FinishFrame() {
  mTextCache->EndFrame();
  if (mStretches) mStretches->EndFrame();
  ++mRenderedFrames;
  SDL_Renderer* renderer = mWindow.renderer();
  // Pictures are read before SDL_RenderPresent, after which SDL no longer guarantees the back
  // buffer's contents.
  if (mCaptureRequested) {
    mLastCapture = SdlScreenshot::Read(renderer);
    mCaptureRequested = false;
  }
  // The count was raised above, so 1 means the first drawn frame and 0 never matches. The equality
  // holds for one frame; quitting follows even if the PNG could not be saved.
  if (!mOptions.screenshotFile.empty() && mRenderedFrames == mOptions.screenshotAfterFrames) {
    mScreenshotWritten = SdlScreenshot::SavePng(SdlScreenshot::Read(renderer), mOptions.screenshotFile);
    mQuit = true;
  }
  // The stores' writes of this frame ran beside its drawing; the picture
  // goes out once what it shows is on disk.
  AtomicFile::PresentKeptChanges();
  SDL_RenderPresent(renderer);
}

}  // namespace engine
