#pragma once
// The desktop backend: an SDL2 window (portrait by default, resizable,
// high-DPI aware) with its frame clock, the mouse and touch screen as
// touches, drawing of the cameras' world and the UI canvases each frame,
// SDL_mixer sound (silent when no sound device opens) and the picture of
// the window as a PNG after a given number of frames (--screenshot).

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Backend.h"
#include "engine/SilentAudioDevice.h"
#include "engine/backend/sdl/SdlInputMapper.h"
#include "engine/backend/sdl/SdlMixerAudioDevice.h"
#include "engine/backend/sdl/SdlScreenshot.h"
#include "engine/backend/sdl/SdlWindow.h"

namespace engine {

class SdlFonts;
class SdlGeometryBatch;
class SdlStretchCache;
class SdlTextCache;
class SdlTextureCache;
class SdlUiRenderer;
class SdlWorldRenderer;

struct SdlBackendOptions {
  SdlWindowOptions window;
  bool sound = true;
  // Parts of the picture that did not change are reused: the map layer and,
  // on the software renderer, pictures stretched once. Off: every frame is
  // drawn from scratch (tests compare the two).
  bool reuseDrawings = true;
  // When set: after this many drawn frames the window's picture is written
  // here and the backend asks the game to quit.
  std::filesystem::path screenshotFile;
  long long screenshotAfterFrames = 1;
  // Above 0: every frame lasts this long in game time, however long it
  // really took (tests count frames, and a loaded machine must not change
  // what a number of frames means). 0: the real time between frames.
  float fixedFrameSeconds = 0;
};

class SdlBackend : public Backend {
 public:
  explicit SdlBackend(SdlBackendOptions options = {});
  ~SdlBackend() override;

  bool Start(Engine& engine) override;
  void Shutdown() override;
  float NextFrameSeconds() override;
  void PollInput(Input& input) override;
  void Render(Engine& engine) override;
  bool QuitRequested() const override { return mQuit; }
  Vector2 ScreenSize() const override { return mWindow.drawablePixels(); }
  AudioDevice& Audio() override;

  bool isOpen() const { return mWindow.isOpen(); }
  const std::string& lastError() const { return mLastError; }
  bool soundOpen() const { return mMixer.isOpen(); }
  long long renderedFrames() const { return mRenderedFrames; }
  // The --screenshot picture was written.
  bool screenshotWritten() const { return mScreenshotWritten; }

  // The next drawn frame is kept (read back before it is shown).
  void RequestCapture() { mCaptureRequested = true; }
  const SdlPixels& lastCapture() const { return mLastCapture; }

  const SdlWindow& window() const { return mWindow; }
  const SdlTextCache* textCache() const { return mTextCache.get(); }
  // Frames whose map layer came from the kept picture, and frames that moved it (a pan).
  long long mapLayerReuses() const;
  long long mapLayerShifts() const;
  // SDL_RenderGeometry calls since the start (the benchmark reports them per frame).
  long long drawCalls() const;

 private:
  bool Fail(const std::string& what);
  void FinishFrame();

  SdlBackendOptions mOptions;
  SdlWindow mWindow;
  SdlInputMapper mInputMapper;
  SilentAudioDevice mSilentAudio;
  SdlMixerAudioDevice mMixer;
  std::unique_ptr<SdlTextureCache> mTextures;
  std::unique_ptr<SdlFonts> mFonts;
  std::unique_ptr<SdlTextCache> mTextCache;
  std::unique_ptr<SdlStretchCache> mStretches;  // the software renderer only
  std::unique_ptr<SdlGeometryBatch> mBatch;
  std::unique_ptr<SdlWorldRenderer> mWorldRenderer;
  std::unique_ptr<SdlUiRenderer> mUiRenderer;
  bool mSdlStarted = false;
  unsigned long long mLastCounter = 0;
  long long mRenderedFrames = 0;
  bool mQuit = false;
  Engine* mEngine = nullptr;  // the engine this backend runs; set by Start
  bool mCaptureRequested = false;
  bool mScreenshotWritten = false;
  SdlPixels mLastCapture;
  std::string mLastError;
};

}  // namespace engine
