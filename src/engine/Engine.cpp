/*
 * Drives the frame loop and keeps track of which engine is current. Construction makes an engine
 * current and starts its backend; destruction undoes this and brings back the engine that was
 * current before. Engines that overlap must therefore be destroyed in reverse order of creation.
 */
#include "engine/Engine.h"

#include <stdexcept>

#include "engine/Application.h"
#include "engine/MainThreadDispatcher.h"

namespace engine {
namespace {
Engine*& CurrentEngine() {
  static Engine* current = nullptr;
  return current;
}
}  // namespace

Engine::Engine(Backend& backend) : mBackend(backend), mWorld(mTime), mPrevious(CurrentEngine()) {
  // Set before the backend starts, so code run from Start can already reach this engine through
  // Current.
  CurrentEngine() = this;
  mWorld.AddSceneUnloadListener([this] {
    for (auto& system : mSystems) system->OnSceneUnload();
  });
  mBackend.Start(*this);
}

Engine::~Engine() {
  mWorld.Shutdown();  // components' OnDestroy may still use the engine
  mBackend.Shutdown();
  MainThreadDispatcher::Instance().Discard();
  CurrentEngine() = mPrevious;
}

Engine& Engine::Current() {
  Engine* engine = CurrentEngine();
  if (!engine) throw std::logic_error("no engine is running");
  return *engine;
}

bool Engine::HasCurrent() { return CurrentEngine() != nullptr; }

void Engine::RunSystems(FramePhase phase) {
  // Indexed because OnFrame may create a system through System<T>(), which can reallocate the
  // vector; the newcomer then still runs in this phase.
  for (size_t i = 0; i < mSystems.size(); ++i) mSystems[i]->OnFrame(phase);
}

void Engine::SetPaused(PauseReason reason, bool paused) {
  const bool wasPaused = applicationPaused();
  const auto bit = static_cast<unsigned>(reason);
  mPauseReasons = paused ? (mPauseReasons | bit) : (mPauseReasons & ~bit);
  // Only a change of the combined state is broadcast. With Window (1) and FullScreenAd (2) both
  // held, releasing Window leaves 2, so nothing is sent.
  if (applicationPaused() != wasPaused) mWorld.BroadcastApplicationPause(applicationPaused());
}

void Engine::RunFrame() {
  mTime.Advance(mBackend.NextFrameSeconds(), applicationPaused());
  MainThreadDispatcher::Instance().RunPending();
  mWorld.ApplyPendingSceneLoad();
  mBackend.PollInput(mInput);
  mInput.BeginFrame();
  RunSystems(FramePhase::AfterInput);
  mWorld.RunStarts();
  mWorld.RunUpdates();
  mWorld.RunInvokes();
  mWorld.RunRoutines();
  RunSystems(FramePhase::AfterUpdate);
  mWorld.RunLateUpdates();
  RunSystems(FramePhase::AfterLateUpdate);
  mWorld.FlushDestroyed();
  mBackend.Render(*this);
}

bool Engine::quitRequested() const {
  return mQuitRequested || mBackend.QuitRequested() || Application::IsQuitRequested();
}

long long Engine::Run(long long maxFrames) {
  long long frames = 0;
  while (!quitRequested() && (maxFrames < 0 || frames < maxFrames)) {
    RunFrame();
    ++frames;
  }
  return frames;
}

}  // namespace engine
