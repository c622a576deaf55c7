#include "app/web/WebScriptBridge.h"

#include <cstdlib>
#include <string>

#include "app/script/ScriptRunner.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "shell/GameController.h"

namespace app {
namespace {

engine::Engine*& AttachedEngine() {
  static engine::Engine* engine = nullptr;
  return engine;
}

// The last answer, kept until the next call so that the page can read it.
const char* Answer(std::string text) {
  static std::string answer;
  answer = std::move(text);
  return answer.c_str();
}

}  // namespace

void WebScriptBridge::Attach(engine::Engine* engine) { AttachedEngine() = engine; }

}  // namespace app

// Exported to the page (see the link options of the web build).
extern "C" {

// "X Y" in the canvas's drawable pixels (origin bottom-left, as the
// engine counts them), or "!" and the reason. "NAME[N]" is row N of the open
// list of the dropdown NAME.
__attribute__((used)) const char* trivora_locate(const char* nameText) {
  engine::Engine* engine = app::AttachedEngine();
  if (!engine) return app::Answer("!the game has not started");
  std::string name = nameText;
  int row = -1;
  if (const size_t open = name.rfind('['); open != std::string::npos && name.back() == ']') {
    row = std::atoi(name.c_str() + open + 1);
    name.erase(open);
  }
  const engine::GameObject* object = engine->world().Find(name);
  if (!object) return app::Answer("!no active object named '" + name + "'");
  engine::Vector2 pixels;
  if (row >= 0) {
    const auto* dropdown = object->GetComponent<engine::Dropdown>();
    if (!dropdown) return app::Answer("!'" + name + "' is not a dropdown");
    pixels = dropdown->OptionRowRect(row).center();
  } else if (!app::ScriptRunner::ScreenPointOf(*object, pixels)) {
    return app::Answer("!'" + name + "' has no place on the screen");
  }
  return app::Answer(std::to_string(pixels.x) + " " + std::to_string(pixels.y));
}

// The screen the game controller shows ("MAIN_MENU"); empty before the game scene.
__attribute__((used)) const char* trivora_current_window() {
  engine::Engine* engine = app::AttachedEngine();
  if (!engine) return app::Answer("");
  const GameController* controller = engine->world().FindObjectOfType<GameController>();
  return app::Answer(controller ? GameController::WindowName(controller->currentWindow()) : std::string());
}

// The main camera as "X Y SIZE": its world position and orthographic size
// (half the height it shows, world units); empty without a camera.
__attribute__((used)) const char* trivora_camera() {
  if (!app::AttachedEngine()) return app::Answer("");
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return app::Answer("");
  const engine::Vector3 at = camera->transform().position();
  return app::Answer(std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(camera->orthographicSize()));
}

// This frame's touches as "FINGER:PHASE:DX,DY" words (phase as a number).
__attribute__((used)) const char* trivora_touches() {
  engine::Engine* engine = app::AttachedEngine();
  if (!engine) return app::Answer("");
  std::string text;
  for (const engine::Touch& touch : engine->input().touches()) {
    text += std::to_string(touch.fingerId) + ":" + std::to_string(static_cast<int>(touch.phase)) + ":" +
            std::to_string(touch.deltaPosition.x) + "," + std::to_string(touch.deltaPosition.y) + " ";
  }
  return app::Answer(text);
}

__attribute__((used)) double trivora_frame_count() {
  engine::Engine* engine = app::AttachedEngine();
  return engine ? static_cast<double>(engine->time().frameCount) : 0.0;
}

// Presses a UI button from code, as `click` does in a headless script; the
// tests tap buttons with real touches and keep this for buttons under a veil.
__attribute__((used)) int trivora_click(const char* name) {
  return app::AttachedEngine() && engine::EventSystem::Current().Click(name) ? 1 : 0;
}

}  // extern "C"
