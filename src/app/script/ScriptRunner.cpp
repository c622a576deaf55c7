/*
 * Plays a parsed script against the engine, one command after the other, and stops at the first
 * that fails. Run hands each command to Execute, which turns it into pointer input on the backend,
 * engine calls or hooks, and runs the frames in which the game reacts. Named objects become screen
 * pixels through FindObject and ScreenPointOf. Expectations poll through Eventually, reading the
 * log that ScriptLog gathers while the runner lives. The commands share the finger's last position
 * and a mark in the log, so their order matters.
 */
#include "app/script/ScriptRunner.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace app {
namespace {

constexpr int kFinger = 0;
constexpr int kDragSteps = 12;  // frames a scripted drag takes to travel

float Number(const std::string& text) { return std::stof(text); }

}  // namespace

// The run's log; lines keep their place, so that a mark in it names "what
// was written after this". Written from any thread.
class ScriptRunner::ScriptLog : public engine::LogSink {
 public:
  void Write(engine::LogLevel, const std::string& line) override {
    std::lock_guard lock(mMutex);
    mLines.push_back(line);
  }
  size_t LineCount() const {
    std::lock_guard lock(mMutex);
    return mLines.size();
  }
  // A line at index `first` or later contains `text`.
  bool ContainsFrom(size_t first, const std::string& text) const {
    std::lock_guard lock(mMutex);
    for (size_t i = first; i < mLines.size(); ++i)
      if (mLines[i].find(text) != std::string::npos) return true;
    return false;
  }
  // Takes no lock itself: ContainsFrom does, and a std::mutex must not be locked twice by one
  // thread.
  bool Contains(const std::string& text) const { return ContainsFrom(0, text); }

 private:
  mutable std::mutex mMutex;
  std::vector<std::string> mLines;
};

ScriptRunner::ScriptRunner(engine::Engine& engine, engine::HeadlessBackend& backend, ScriptHooks hooks)
    : mEngine(engine), mBackend(backend), mHooks(std::move(hooks)), mLog(std::make_shared<ScriptLog>()) {
  // Expectations know only lines logged from here on; the destructor takes the sink off again.
  engine::Log::AddSink(mLog);
}

ScriptRunner::~ScriptRunner() { engine::Log::RemoveSink(mLog); }

void ScriptRunner::RunFrames(int count) {
  // A quit request ends the loop early, so fewer than `count` frames may have run on return.
  for (int i = 0; i < count && !mEngine.quitRequested(); ++i) mEngine.RunFrame();
}

bool ScriptRunner::ScreenPointOf(const engine::GameObject& object, engine::Vector2& pixels) {
  if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
    pixels = rect->screenRect().center();
    return true;
  }
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  engine::Vector2 world = object.transform().position();
  // A concave state's centre can lie outside it: find a point the collider holds.
  if (const auto* collider = object.GetComponent<engine::PolygonCollider2D>(); collider && !collider->OverlapPoint(world)) {
    bool found = false;
    for (int p = 0; p < collider->pathCount() && !found; ++p) {
      const auto& path = collider->GetPath(p);
      if (path.size() < 3) continue;
      for (size_t i = 0; i < path.size() && !found; ++i) {
        // The middle of three neighbouring corners, wrapping round at the path's end, is tried
        // until the collider holds one. In an L with corners (0,0), (3,0), (3,1), (1,1), (1,3),
        // (0,3) the first three give (2, 0.33), which lies inside. Corners are local, so the
        // middle is transformed before the test. If none fits, the object's own position stays.
        const engine::Vector2 a = path[i % path.size()], b = path[(i + 1) % path.size()], c = path[(i + 2) % path.size()];
        const engine::Vector2 candidate = object.transform().TransformPoint((a + b + c) / 3.0f);
        if (collider->OverlapPoint(candidate)) {
          world = candidate;
          found = true;
        }
      }
    }
  }
  pixels = camera->WorldToScreenPoint(world);
  return true;
}

bool ScriptRunner::FindObject(const std::string& name, engine::GameObject*& object, engine::Vector2& pixels,
                              std::string& why) {
  object = mEngine.world().Find(name);
  if (!object) {
    why = "no active object named '" + name + "'";
    return false;
  }
  if (!ScreenPointOf(*object, pixels)) {
    why = "'" + name + "' has no place on the screen (no camera)";
    return false;
  }
  return true;
}

bool ScriptRunner::Run(const ParsedScript& script, std::string& failure) {
  if (!script.error.empty()) {
    failure = script.error;
    return false;
  }
  for (const ScriptCommand& command : script.commands) {
    std::string why;
    if (!Execute(command, why)) {
      failure = "line " + std::to_string(command.line) + ": " + command.text + ": " + why;
      return false;
    }
  }
  return true;
}

// Tests before running a frame, so a condition that already holds costs none. The deadline is on
// the real clock while frames advance the game; the short sleep gives other threads time to answer
// between frames.
bool ScriptRunner::Eventually(const std::function<bool()>& holds) {
  const auto deadline = std::chrono::steady_clock::now() + mPatience;
  while (!holds()) {
    if (std::chrono::steady_clock::now() >= deadline || mEngine.quitRequested()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    mEngine.RunFrame();
  }
  return true;
}

bool ScriptRunner::Execute(const ScriptCommand& c, std::string& why) {
  const auto& a = c.args;
  const float frameSeconds = mBackend.NextFrameSeconds();
  // Commands that act move the mark to the log's present end, before they do anything;
  // expectations leave it alone. If 40 lines exist when a click starts, expect-new-log searches
  // from index 40, and several expectations in a row after that click all search the same stretch.
  if (c.verb.rfind("expect-", 0) != 0) mNewLinesFrom = mLog->LineCount();
  if (c.verb == "frames") {
    if (a.size() > 1) mBackend.SetFrameSeconds(Number(a[1]));
    RunFrames(static_cast<int>(Number(a[0])));
    // A DT holds for this command only; later waits count in the earlier frame length again.
    mBackend.SetFrameSeconds(frameSeconds);
  } else if (c.verb == "wait") {
    // Rounds up to whole frames, less a small tolerance for float error: at 1/60 s a wait of 0.51
    // gives 30.6 and so 31 frames, while 0.5 stays at 30 even if the division lands a hair above
    // it.
    RunFrames(static_cast<int>(std::ceil(Number(a[0]) / frameSeconds - 1e-4f)));
  } else if (c.verb == "click") {
    // A dropdown is no button: a click on it opens (or shuts) its list, as a press of the finger does.
    engine::GameObject* object = mEngine.world().Find(a[0]);
    if (auto* list = object ? object->GetComponent<engine::Dropdown>() : nullptr) {
      if (!list->IsInteractable()) {
        why = "the dropdown '" + a[0] + "' is not interactable";
        return false;
      }
      list->OnPointerClick();
    } else if (!engine::EventSystem::Current().Click(a[0])) {
      why = "no clickable button named '" + a[0] + "'";
      return false;
    }
    // Gives the game a frame to react before the next command looks at it.
    RunFrames(1);
  } else if (c.verb == "touch-down") {
    // The touch commands run no frames themselves; the script puts them in between. The position
    // is kept because touch-up has no arguments and lifts the finger where it last was.
    mFingerAt = {Number(a[0]), Number(a[1])};
    mBackend.PressPointer(kFinger, mFingerAt);
  } else if (c.verb == "touch-move") {
    mFingerAt = {Number(a[0]), Number(a[1])};
    mBackend.MovePointer(kFinger, mFingerAt);
  } else if (c.verb == "touch-up") {
    mBackend.ReleasePointer(kFinger, mFingerAt);
  } else if (c.verb == "tap" || c.verb == "hold") {
    engine::GameObject* object = nullptr;
    engine::Vector2 at;
    if (!FindObject(a[0], object, at, why)) return false;
    mBackend.PressPointer(kFinger, at);
    // Press and release fall in different frames, so the game gets to see the finger down. A hold
    // adds its own frames to this one.
    RunFrames(1);
    if (c.verb == "hold") RunFrames(static_cast<int>(std::ceil(Number(a[1]) / frameSeconds - 1e-4f)));
    mBackend.ReleasePointer(kFinger, at);
    RunFrames(1);
    mFingerAt = at;
  } else if (c.verb == "drag") {
    engine::GameObject* from = nullptr;
    engine::GameObject* to = nullptr;
    engine::Vector2 start, end;
    // Both ends are looked up before the press, so a missing target leaves no finger down. The end
    // point is fixed here and does not follow an object that moves during the drag.
    if (!FindObject(a[0], from, start, why) || !FindObject(a[1], to, end, why)) return false;
    mBackend.PressPointer(kFinger, start);
    RunFrames(1);
    for (int step = 1; step <= kDragSteps; ++step) {
      // The last step has a fraction of exactly 1, so the finger is on the target before it is
      // lifted.
      mBackend.MovePointer(kFinger, engine::Vector2::Lerp(start, end, static_cast<float>(step) / kDragSteps));
      RunFrames(1);
    }
    mBackend.ReleasePointer(kFinger, end);
    RunFrames(1);
    mFingerAt = end;
  } else if (c.verb == "pinch") {
    // Fingers 0 and 1 side by side about the centre, moving apart together.
    const engine::Vector2 centre{Number(a[0]), Number(a[1])};
    // Halved because each finger travels half the gap: "pinch 400 300 100 300" starts at x = 350
    // and 450, has half = 100 at step 6, and ends at x = 250 and 550, both at y = 300.
    const float from = Number(a[2]) / 2, to = Number(a[3]) / 2;
    mBackend.PressPointer(kFinger, centre - engine::Vector2{from, 0});
    mBackend.PressPointer(kFinger + 1, centre + engine::Vector2{from, 0});
    RunFrames(1);
    float half = from;
    for (int step = 1; step <= kDragSteps; ++step) {
      half = from + (to - from) * static_cast<float>(step) / kDragSteps;
      mBackend.MovePointer(kFinger, centre - engine::Vector2{half, 0});
      mBackend.MovePointer(kFinger + 1, centre + engine::Vector2{half, 0});
      RunFrames(1);
    }
    mBackend.ReleasePointer(kFinger, centre - engine::Vector2{half, 0});
    mBackend.ReleasePointer(kFinger + 1, centre + engine::Vector2{half, 0});
    RunFrames(1);
    mFingerAt = centre - engine::Vector2{half, 0};
  } else if (c.verb == "expect-window") {
    if (!mHooks.currentWindow) {
      why = "the game does not tell its current screen";
      return false;
    }
    if (!Eventually([&] { return mHooks.currentWindow() == a[0]; })) {
      // Asked anew after the wait, so the message names the screen shown when patience ran out.
      why = "the current screen is " + mHooks.currentWindow();
      return false;
    }
  } else if (c.verb == "expect-log") {
    if (!Eventually([&] { return mLog->Contains(a[0]); })) {
      why = "no log line contains it";
      return false;
    }
  } else if (c.verb == "expect-new-log") {
    if (!Eventually([&] { return mLog->ContainsFrom(mNewLinesFrom, a[0]); })) {
      why = mLog->Contains(a[0]) ? "only lines written before the previous command contain it"
                                 : "no log line contains it";
      return false;
    }
  } else if (c.verb == "background" || c.verb == "foreground") {
    mEngine.SetPaused(engine::PauseReason::Window, c.verb == "background");
    RunFrames(1);
  } else if (c.verb == "screenshot") {
    if (!mHooks.screenshot) {
      why = "screenshots are not available in this run";
      return false;
    }
    if (!mHooks.screenshot(a[0])) {
      why = "the picture could not be written";
      return false;
    }
  }
  // A verb without a branch above also ends here as a success, so a new entry in the parser's
  // table needs its branch in this chain.
  return true;
}

}  // namespace app
