#pragma once
// The backend without a window: virtual time advancing by a fixed step per
// frame, pointer events queued by tests and scripts, a silent audio device.
// Everything the game does works the same here, only nothing is drawn.

#include <functional>
#include <vector>

#include "engine/Backend.h"
#include "engine/SilentAudioDevice.h"

namespace engine {

class HeadlessBackend : public Backend {
 public:
  static constexpr float kDefaultFrameSeconds = 1.0f / 60.0f;

  explicit HeadlessBackend(Vector2 screenSizePixels = {1080, 1920}, float frameSeconds = kDefaultFrameSeconds);

  bool Start(Engine& engine) override;
  float NextFrameSeconds() override { return mFrameSeconds; }
  void PollInput(Input& input) override;
  // Nothing is drawn; the frame counts as presented once the progress it
  // shows is on disk, as on a screen (AtomicFile::PresentKeptChanges).
  void Render(Engine& engine) override;
  bool QuitRequested() const override { return false; }
  Vector2 ScreenSize() const override { return mScreenSize; }
  AudioDevice& Audio() override { return mAudio; }

  void SetFrameSeconds(float seconds) { mFrameSeconds = seconds; }
  void SetScreenSize(Vector2 pixels) { mScreenSize = pixels; }
  long long renderedFrames() const { return mRenderedFrames; }

  // Scripted input: takes effect at the start of the next frame.
  void PressPointer(int fingerId, Vector2 pixels);
  void MovePointer(int fingerId, Vector2 pixels);
  void ReleasePointer(int fingerId, Vector2 pixels);
  void CancelPointer(int fingerId);
  void ScrollWheel(float steps);
  void PinchBy(float delta);

 private:
  Vector2 mScreenSize;
  float mFrameSeconds;
  SilentAudioDevice mAudio;
  std::vector<std::function<void(Input&)>> mQueuedInput;
  long long mRenderedFrames = 0;
};

}  // namespace engine
