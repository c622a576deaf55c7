#pragma once
// The desktop backend: an SDL2 window (portrait by default, resizable,
// high-DPI aware), the mouse as touch 0, real touch screens as further
// fingers, the wheel and trackpad pinches as the camera's pinch.

#include <memory>
#include <string>

#include "engine/Backend.h"
#include "engine/SilentAudioDevice.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct SdlBackendOptions {
  std::string title = "Trivora";
  int width = 540;   // window points
  int height = 960;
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
  Vector2 ScreenSize() const override;
  AudioDevice& Audio() override { return mAudio; }

  bool isOpen() const { return mWindow != nullptr; }
  const std::string& lastError() const { return mLastError; }

 private:
  Vector2 ToScreenPixels(int windowX, int windowY) const;

  SdlBackendOptions mOptions;
  SDL_Window* mWindow = nullptr;
  SDL_Renderer* mRenderer = nullptr;
  SilentAudioDevice mAudio;
  unsigned long long mLastCounter = 0;
  bool mQuit = false;
  bool mMouseHeld = false;
  std::string mLastError;
};

}  // namespace engine
