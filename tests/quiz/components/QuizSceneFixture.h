#pragma once
// The real game scene (see scene/SceneFixture.h) with what the quiz
// components' tests need on top: screen points of world places, single-
// finger gestures of one frame each, and a journal of the quiz's bus events.

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "engine/Localization.h"
#include "engine/render/Camera.h"
#include "scene/SceneFixture.h"

// Records, in order, the events a quiz component raises or hears.
class EventJournal {
 public:
  struct Entry {
    std::string event;
    std::string answer;  // what a correct drop carried; empty for the others
  };

  EventJournal() {
    Note<GameEvents::DroppableObjectPicked>();
    Note<GameEvents::DroppableObjectReleased>();
    mListeners.On<GameEvents::DroppableDroppedAtCorrectAnswer>(
        [this](const GameEvents::DroppableDroppedAtCorrectAnswer& drop) {
          entries.push_back({NameOf<GameEvents::DroppableDroppedAtCorrectAnswer>(), drop.answer});
        });
    Note<GameEvents::DroppableDroppedAtWrongAnswer>();
    Note<GameEvents::CoinAddedToChest>();
    mListeners.Start();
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
  template <class E>
  static std::string NameOf() {
    return EventManager::getEventName(E::kEvent);
  }
  template <class E>
  void Note() {
    mListeners.On<E>([this] { entries.push_back({NameOf<E>(), ""}); });
  }

  GameEvents::Listeners mListeners;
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
  // Raises an event as only an untyped raiser can: without its payload.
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
