// One finger drags; two fingers are a pinch and drag nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/SingleTouchReceiver.h"

namespace {

// Takes on the receiver privately and feeds it the engine's input once per Update. Each callback
// becomes one line of text, so a single vector comparison checks order, count and coordinates
// together.
class DragJournal : public engine::Component, private engine::SingleTouchReceiver {
 public:
  std::vector<std::string> calls;

 protected:
  void Update() override { RouteSingleTouch(engine::Engine::Current().input()); }

 private:
  void OnTouchBegan(engine::Vector2 at) override { calls.push_back("began " + Point(at)); }
  void OnTouchMoved(engine::Vector2 at, engine::Vector2 delta) override {
    calls.push_back("moved " + Point(at) + " by " + Point(delta));
  }
  void OnTouchEnded() override { calls.push_back("ended"); }
  // The casts drop any fraction, which keeps the expected texts short; the coordinates in these
  // tests are whole numbers.
  static std::string Point(engine::Vector2 p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  }
};

class SingleTouchReceiverTest : public EngineTest {
 protected:
  DragJournal* journal = nullptr;
  void SetUp() override {
    LoadScene([this](engine::Scene& s) { journal = &s.CreateGameObject("Dragged").AddComponent<DragJournal>(); });
    RunFrames(1);
  }
};

TEST_F(SingleTouchReceiverTest, OneFingerBeginsMovesAndEndsTheDrag) {
  backend.PressPointer(1, {10, 20});
  RunFrames(2);  // the second frame the finger is still: nothing
  backend.MovePointer(1, {40, 60});
  RunFrames(1);
  backend.ReleasePointer(1, {40, 60});
  RunFrames(1);
  // The reported delta is the step since the last position: 40 - 10 = 30 and 60 - 20 = 40.
  EXPECT_EQ(journal->calls, (std::vector<std::string>{"began 10,20", "moved 40,60 by 30,40", "ended"}));
}

TEST_F(SingleTouchReceiverTest, ACancelledTouchEndsTheDragAndASecondFingerStopsIt) {
  backend.PressPointer(1, {10, 20});
  RunFrames(1);
  backend.CancelPointer(1);
  RunFrames(1);
  EXPECT_EQ(journal->calls, (std::vector<std::string>{"began 10,20", "ended"}));

  journal->calls.clear();
  // Both fingers go down before a frame runs, so the receiver never sees one finger alone. Not
  // even a "began" may appear, and the later 20-unit moves must add nothing either.
  backend.PressPointer(1, {10, 20});
  backend.PressPointer(2, {100, 200});
  RunFrames(1);
  backend.MovePointer(1, {30, 20});
  backend.MovePointer(2, {120, 200});
  RunFrames(1);
  EXPECT_TRUE(journal->calls.empty()) << "a pinch is the camera's, not a drag";
}

}  // namespace
