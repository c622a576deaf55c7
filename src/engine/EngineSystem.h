#pragma once
// A per-engine service that takes part in the frame (tweens, animators,
// the UI event system). Each kind exists at most once per engine and is
// created on first use through Engine::System<T>().

namespace engine {

enum class FramePhase {
  AfterInput,       // input for the frame is known; before Start and Update
  AfterUpdate,      // after Update, timed calls and routines
  AfterLateUpdate,  // after LateUpdate, before destruction and drawing
};

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnFrame(FramePhase phase) = 0;
  // The active scene is about to be unloaded.
  virtual void OnSceneUnload() {}
};

}  // namespace engine
