#pragma once
// The engine: owns the world, the clocks, the input model and the per-engine
// systems, and runs frames on the backend it is given. One engine is current
// at a time; the game's static accessors (Time, the finds) read it.
//
// A frame, in order:
//   clocks advance; work posted from other threads runs; a requested scene
//   load happens; input is read; systems (AfterInput); Start of new
//   components; Update; timed calls; routines; systems (AfterUpdate);
//   LateUpdate; systems (AfterLateUpdate); destruction; drawing.
//
// The application is paused while anything holds it in the background (the
// window minimised, a full-screen ad over the game): components hear each
// change through OnApplicationPause, and game time stands still meanwhile,
// as on a phone that delivers no frames to a paused game. Frames still run,
// so what is drawn over the game keeps moving on real time.

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Backend.h"
#include "engine/EngineSystem.h"
#include "engine/Input.h"
#include "engine/TimeState.h"
#include "engine/World.h"

namespace engine {

// What holds the application in the background; several can at once.
enum class PauseReason : unsigned {
  Window = 1,        // minimised or hidden; the platform sent the game away
  FullScreenAd = 2,  // an ad covers the game
};

class Engine {
 public:
  explicit Engine(Backend& backend);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  World& world() { return mWorld; }
  Input& input() { return mInput; }
  TimeState& time() { return mTime; }
  Backend& backend() { return mBackend; }
  AudioDevice& audio() { return mBackend.Audio(); }
  Vector2 screenSize() const { return mBackend.ScreenSize(); }

  // The per-engine system of type T, created on first use.
  template <class T>
  T& System() {
    auto it = mSystemIndex.find(typeid(T));
    if (it != mSystemIndex.end()) return static_cast<T&>(*it->second);
    auto system = std::make_unique<T>();
    T& ref = *system;
    mSystemIndex.emplace(typeid(T), system.get());
    mSystems.push_back(std::move(system));
    return ref;
  }

  // Holds or releases the pause for one reason. When the application goes
  // from running to paused, or back, every active component is told at once.
  void SetPaused(PauseReason reason, bool paused);
  bool applicationPaused() const { return mPauseReasons != 0; }

  void RunFrame();
  // Runs frames until the backend or the game asks to quit, or until
  // maxFrames frames have run (negative: no limit). Returns frames run.
  long long Run(long long maxFrames = -1);
  void RequestQuit() { mQuitRequested = true; }
  // The game (Application::Quit), the engine's owner or the platform asked to stop.
  bool quitRequested() const;

 private:
  void RunSystems(FramePhase phase);

  Backend& mBackend;
  TimeState mTime;
  Input mInput;
  std::vector<std::unique_ptr<EngineSystem>> mSystems;
  std::unordered_map<std::type_index, EngineSystem*> mSystemIndex;
  World mWorld;  // after the systems: its teardown may still reach them
  bool mQuitRequested = false;
  unsigned mPauseReasons = 0;
  Engine* mPrevious = nullptr;
};

// The clocks of the current engine, the way game code reads them.
struct Time {
  static float deltaTime() { return Engine::Current().time().deltaTime; }
  static float unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
  static float time() { return static_cast<float>(Engine::Current().time().time); }
  static float unscaledTime() { return static_cast<float>(Engine::Current().time().unscaledTime); }
  static float timeScale() { return Engine::Current().time().timeScale; }
  static void SetTimeScale(float scale) { Engine::Current().time().timeScale = scale; }
  static long long frameCount() { return Engine::Current().time().frameCount; }
};

}  // namespace engine
