#pragma once
// The real game scene (see scene/SceneFixture.h) with what the quiz
// components' tests need on top: screen points of world places, single-
// finger gestures of one frame each, and a journal of the quiz's bus events.

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "engine/Localization.h"
#include "engine/render/Camera.h"
#include "scene/SceneFixture.h"

// Records, in order, the events a quiz component raises or hears.
class EventJournal {
 public:
  struct Entry {
    std::string event;
    std::string paramStr;
  };

  EventJournal() {
    using E = EventManager::_events;
    Listen<E::DROPPABLE_OBJECT_PICKED>();
    Listen<E::DROPPABLE_OBJECT_RELEASED>();
    Listen<E::DROPPABLE_DROPPED_AT_CORRECT_ANSWER>();
    Listen<E::DROPPABLE_DROPPED_AT_WRONG_ANSWER>();
    Listen<E::COIN_ADDED_TO_CHEST>();
  }
  ~EventJournal() {
    if (!EventManager::exists()) return;
    for (const auto& [name, listener] : mListeners) EventManager::StopListening(name, listener);
  }
  EventJournal(const EventJournal&) = delete;
  EventJournal& operator=(const EventJournal&) = delete;

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Entry& e : entries) names.push_back(e.event);
    return names;
  }
  int Count(EventManager::_events event) const {
    int n = 0;
    for (const Entry& e : entries) n += e.event == EventManager::getEventName(event);
    return n;
  }
  void Clear() { entries.clear(); }

  std::vector<Entry> entries;

 private:
  template <EventManager::_events E>
  void Record(EventManager::EventParam* param) {
    entries.push_back({EventManager::getEventName(E), param ? param->paramStr : ""});
  }
  template <EventManager::_events E>
  void Listen() {
    EventManager::Listener listener(this, &EventJournal::Record<E>);
    EventManager::StartListening(EventManager::getEventName(E), listener);
    mListeners.emplace_back(EventManager::getEventName(E), listener);
  }

  std::vector<std::pair<std::string, EventManager::Listener>> mListeners;
};

class QuizSceneTest : public SceneTest {
 protected:
  void TearDown() override {
    journal.reset();
    engine::Localization::Shared().SetLanguage(engine::Localization::kEnglish);
    SceneTest::TearDown();
  }
  void SetUp() override {
    SceneTest::SetUp();
    journal = std::make_unique<EventJournal>();
  }

  // Where the main camera shows a world point, pixels.
  engine::Vector2 ScreenOf(engine::Vector2 world) const {
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    return {screen.x, screen.y};
  }
  const MapRegion& Region(const std::string& name) const {
    for (const MapRegion& region : map.regions)
      if (region.name == name) return region;
    throw std::runtime_error("no region " + name);
  }
  // Raises an event as the game would, with a fresh payload.
  static void Raise(EventManager::_events event, const std::string& paramStr = "", int paramInt = 0) {
    EventManager::EventParam param;
    param.Clear();
    param.paramStr = paramStr;
    param.paramInt = paramInt;
    EventManager::TriggerEvent(EventManager::getEventName(event), &param);
  }
  static void RaiseWithoutPayload(EventManager::_events event) {
    EventManager::TriggerEvent(EventManager::getEventName(event), nullptr);
  }

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame();
  }
  void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  // Finger 0, one frame per step.
  void Press(engine::Vector2 pixels) {
    backend.PressPointer(0, pixels);
    engine.RunFrame();
  }
  void MoveTo(engine::Vector2 pixels) {
    backend.MovePointer(0, pixels);
    engine.RunFrame();
  }
  void Release(engine::Vector2 pixels) {
    backend.ReleasePointer(0, pixels);
    engine.RunFrame();
  }

  std::unique_ptr<EventJournal> journal;
};
