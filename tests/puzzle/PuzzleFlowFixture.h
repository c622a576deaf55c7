#pragma once
// The real game on a fresh device, past the sign-in (skipped) to the mode
// selection, with a player who drags the offered piece wherever the test
// says: onto its own state, onto another, or out to sea.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/script/ScriptRunner.h"
#include "core/AudioManager.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/CONSTANTS.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleObjects.h"
#include "shell/controller/ControllerFlowFixture.h"

// What the bus carried, in the order heard.
struct HeardEvent {
  EventManager::_events event;
  std::string paramStr;
  bool hadPayload;
};
// Listens to one event and notes it in a journal shared by several. It
// listens untyped, as the hub's own listeners do, so that a test sees
// which events come without a payload.
struct PuzzleBusRecorder {
  EventManager::_events event;
  std::vector<HeardEvent>* journal;
  void On(EventManager::EventParam* param) {
    journal->push_back({event, param ? param->paramStr : "", param != nullptr});
  }
};

class PuzzleFlowTest : public ControllerFlowTest {
 protected:
  using Event = EventManager::_events;
  static constexpr int kFinger = 0;
  static constexpr int kDragSteps = 12;

  void TearDown() override {
    for (auto& recorder : mRecorders)
      if (EventManager::exists())
        EventManager::StopListening(EventManager::getEventName(recorder->event),
                                    {recorder.get(), &PuzzleBusRecorder::On});
    mRecorders.clear();
    ControllerFlowTest::TearDown();
  }

  // The mode selection screen, with the stored settings in `settings`
  // written first.
  void StartOnModeSelection(const std::vector<std::pair<std::string, int>>& settings = {}) {
    for (const auto& [key, value] : settings) engine::Settings::Shared().SetInt(key, value);
    StartGame();
    Click("SkipButton");
    ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
    RunFrames(70);
  }
  void StartPuzzle() {
    Click("PlayPuzzleButton", 70);
    ASSERT_EQ(Hub().currentWindow(), Windows::PUZZLE_SCREEN);
  }

  // Notes `events` in mJournal from now on.
  void Record(std::initializer_list<Event> events) {
    for (const Event event : events) {
      mRecorders.push_back(std::make_unique<PuzzleBusRecorder>(PuzzleBusRecorder{event, &mJournal}));
      EventManager::StartListening(EventManager::getEventName(event),
                                   {mRecorders.back().get(), &PuzzleBusRecorder::On});
    }
  }
  int TimesOf(Event event) const {
    int times = 0;
    for (const HeardEvent& heard : mJournal) times += heard.event == event ? 1 : 0;
    return times;
  }
  std::vector<Event> EventsHeard() const {
    std::vector<Event> events;
    for (const HeardEvent& heard : mJournal) events.push_back(heard.event);
    return events;
  }

  // ---- The pieces and the map ----
  PuzzleObjects& PieceNamed(const std::string& name) const {
    engine::GameObject* object = Find("Map/PuzzlePieces/" + name);
    if (!object || !object->GetComponent<PuzzleObjects>()) throw std::runtime_error("no piece " + name);
    return *object->GetComponent<PuzzleObjects>();
  }
  engine::GameObject& Region(const std::string& name) const {
    engine::GameObject* object = Find("Map/mStates/" + name);
    if (!object) throw std::runtime_error("no region " + name);
    return *object;
  }
  engine::SpriteRenderer& RegionRenderer(const std::string& name) const {
    return *Region(name).GetComponent<engine::SpriteRenderer>();
  }
  // The piece on offer: shown and not yet placed.
  PuzzleObjects& Offered() const {
    for (const std::string& name : Puzzle::getInstance().alphabeticList()) {
      PuzzleObjects& piece = PieceNamed(name);
      if (piece.mIsVisible && !piece.mIsLocked) return piece;
    }
    throw std::runtime_error("no piece on offer");
  }
  // A state that is neither `name` nor a neighbour test's other choice:
  // the first of the list that differs.
  std::string OtherState(const std::string& name, const std::string& notThisEither = "") const {
    for (const std::string& other : Puzzle::getInstance().alphabeticList())
      if (other != name && other != notThisEither && other != "Goa_base") return other;
    return "";
  }

  engine::Vector2 ScreenPoint(const engine::GameObject& object) const {
    engine::Vector2 pixels;
    EXPECT_TRUE(app::ScriptRunner::ScreenPointOf(object, pixels)) << object.name();
    return pixels;
  }
  // A point of the screen over open sea: no state region under it.
  engine::Vector2 SeaPoint() const {
    const engine::Camera* camera = engine::Camera::main();
    engine::ContactFilter2D states = engine::ContactFilter2D::NoFilter();
    states.SetLayerMask(engine::LayerMask::GetMask("States"));
    for (float y = 500; y < 1500; y += 40)
      for (float x = 60; x < 1020; x += 40) {
        const engine::Vector3 world = camera->ScreenToWorldPoint({x, y, 0});
        if (!engine::Physics2D::OverlapPoint({world.x, world.y}, states)) return {x, y};
      }
    throw std::runtime_error("no sea on screen");
  }

  void Press(engine::Vector2 at) {
    mBackend.PressPointer(kFinger, at);
    RunFrames(1);
    mFingerAt = at;
  }
  void MoveTo(engine::Vector2 to) {
    const engine::Vector2 from = mFingerAt;
    for (int step = 1; step <= kDragSteps; ++step) {
      mBackend.MovePointer(kFinger, engine::Vector2::Lerp(from, to, static_cast<float>(step) / kDragSteps));
      RunFrames(1);
    }
    mFingerAt = to;
  }
  void Release() { ReleaseAt(mFingerAt); }
  // Lifts the finger at `at` with no move there first.
  void ReleaseAt(engine::Vector2 at) {
    mBackend.ReleasePointer(kFinger, at);
    RunFrames(1);
  }
  void Drag(engine::Vector2 from, engine::Vector2 to) {
    Press(from);
    MoveTo(to);
    Release();
  }
  // Drags the offered piece onto its own state; returns its name.
  std::string PlaceOffered() {
    PuzzleObjects& piece = Offered();
    const std::string name = piece.gameObject().name();
    Drag(ScreenPoint(piece.gameObject()), ScreenPoint(Region(name)));
    return name;
  }
  // Touches somewhere neutral (the top of the map) and lets go.
  void TouchAnywhere() {
    Press({540, 1500});
    Release();
  }

  AudioManager& Sounds() const { return *Find("AudioManager")->GetComponent<AudioManager>(); }
  engine::Vector2 TipPosition() const {
    return Find("Canvas/HelpfulHintsPanel")->GetComponent<engine::RectTransform>()->anchoredPosition();
  }
  static float Stored(const char* key, float otherwise) { return engine::Settings::Shared().GetFloat(key, otherwise); }

  engine::Vector2 mFingerAt;
  std::vector<std::unique_ptr<PuzzleBusRecorder>> mRecorders;
  std::vector<HeardEvent> mJournal;
};
