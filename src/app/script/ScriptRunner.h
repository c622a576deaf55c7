#pragma once
// Plays a parsed script on a headless engine: drives the headless backend's
// pointer, runs frames and checks the expectations. The game tells it what
// it cannot know itself through hooks (the current screen's name, taking a
// picture).

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/script/Script.h"
#include "engine/Log.h"
#include "engine/Math.h"

namespace engine {
class Engine;
class GameObject;
class HeadlessBackend;
}  // namespace engine

namespace app {

struct ScriptHooks {
  std::function<std::string()> currentWindow;               // empty function: unknown
  std::function<bool(const std::string& file)> screenshot;  // empty function: unavailable
};

class ScriptRunner {
 public:
  ScriptRunner(engine::Engine& engine, engine::HeadlessBackend& backend, ScriptHooks hooks = {});
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Runs every command until the end or the first failed one. Returns true
  // when all held; otherwise `failure` names the line and the reason.
  bool Run(const ParsedScript& script, std::string& failure);

  // Service answers come from worker threads in real time, while headless
  // frames take none: an expectation not met yet keeps running frames for
  // up to this long before it fails.
  static constexpr std::chrono::milliseconds kDefaultPatience{5000};
  void SetExpectationPatience(std::chrono::milliseconds patience) { mPatience = patience; }

  // Where a tap on the object lands, in screen pixels: the centre of a UI
  // element, or a point inside a map object's collider.
  static bool ScreenPointOf(const engine::GameObject& object, engine::Vector2& pixels);

 private:
  bool Execute(const ScriptCommand& command, std::string& why);
  // Runs frames until `holds` is true, for a few seconds of real time at most.
  bool Eventually(const std::function<bool()>& holds);
  void RunFrames(int count);
  bool FindObject(const std::string& name, engine::GameObject*& object, engine::Vector2& pixels, std::string& why);

  engine::Engine& mEngine;
  engine::HeadlessBackend& mBackend;
  ScriptHooks mHooks;
  // Every line written while the script runs, in order.
  class ScriptLog;
  std::shared_ptr<ScriptLog> mLog;
  // The log's length when the last command that is not an expectation
  // began: expect-new-log looks at the lines from there on, that is at what
  // that command and everything after it wrote.
  size_t mNewLinesFrom = 0;
  engine::Vector2 mFingerAt;
  std::chrono::milliseconds mPatience = kDefaultPatience;
};

}  // namespace app
