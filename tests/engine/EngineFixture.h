#pragma once
// A headless engine for one test: build the smallest scene that shows the
// behaviour, then step frames of virtual time (1/60 s each).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/backend/headless/HeadlessBackend.h"

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() { engine::Log::SetStderrEnabled(false); }
  ~EngineTest() override { engine::Log::SetStderrEnabled(true); }

  // Ends the scene while the derived fixture's members still exist: the
  // farewell calls (OnDisable, OnDestroy) may write into them.
  void TearDown() override { engine.world().Shutdown(); }

  engine::World& world() { return engine.world(); }

  // Registers and loads a scene built by `build`.
  engine::Scene& LoadScene(const std::function<void(engine::Scene&)>& build, const std::string& name = "Test") {
    world().RegisterScene(name, build);
    world().LoadSceneNow(name);
    return world().activeScene();
  }
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame();
  }
  // Frames until `seconds` of game time have passed.
  void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  engine::ScopedLogCapture log;
  engine::HeadlessBackend backend;
  engine::Engine engine{backend};
};

// Writes "name:Event" into a shared journal at every lifecycle call.
class LifecycleRecorder : public engine::Component {
 public:
  LifecycleRecorder(std::vector<std::string>& journal, std::string label)
      : mJournal(journal), mLabel(std::move(label)) {}
  std::function<void()> onAwake, onStart, onUpdate;

 protected:
  void Awake() override { Note("Awake"); if (onAwake) onAwake(); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); if (onStart) onStart(); }
  void Update() override { Note("Update"); if (onUpdate) onUpdate(); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { mJournal.push_back(mLabel + ":" + what); }
  std::vector<std::string>& mJournal;
  std::string mLabel;
};
