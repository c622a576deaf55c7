// SDL's mouse, finger, wheel and gesture events arrive as the engine's
// touches, in screen pixels from the bottom-left, and reach UI buttons
// through the event system.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "SdlEngineHarness.h"
#include "engine/Input.h"
#include "engine/backend/sdl/SdlInputMapper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;

// Checks in two layers how SDL events become touches. The first fixture feeds hand-built events
// straight to a mapper and reads the Input it fills; the second pushes them onto SDL's own queue
// and lets the engine's frames pick them up. Touches are read once a frame has begun, so the steps
// are feed, BeginFrame, check in the first layer and push, RunFrames, check in the second. The
// event builders zero each field they do not set.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// The motion's button state stays zero even in a drag, so the mapper has to know from the earlier
// press that the button is down.
SDL_Event MouseMotion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in points as for the
// mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event Wheel(float steps, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.preciseY = steps;
  // The whole-number field drops the fraction towards zero, so a step of 0.5 would leave 0 here
  // and 0.5 in preciseY.
  event.wheel.y = static_cast<Sint32>(steps);
  event.wheel.direction = direction;
  return event;
}

// ---- The mapping itself, on a high-DPI window -------------------------------

class SdlInputMapperTest : public ::testing::Test {
 protected:
  // The window size in points comes first, then the drawable size in pixels: two pixels to a
  // point, which the expected positions below are built on.
  SdlInputMapperTest() { mapper.SetWindowGeometry({540, 960}, {1080, 1920}); }
  void Feed(const SDL_Event& event) { mapper.Handle(event, input); }
  const engine::Touch& OnlyTouch() {
    EXPECT_EQ(input.touchCount(), 1);
    return input.GetTouch(0);
  }

  engine::SdlInputMapper mapper;
  engine::Input input;
};

TEST_F(SdlInputMapperTest, PointsBecomeDrawablePixelsFromTheBottomLeft) {
  struct Case {
    int xPoints, yPoints;
    Vector2 expected;
  };
  // The top left and bottom right corners, then a point inside: x is 100 * 2 = 200 and y is 1920 -
  // 300 * 2 = 1320.
  const Case cases[] = {{0, 0, {0, 1920}}, {540, 960, {1080, 0}}, {100, 300, {200, 1320}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.xPoints << "," << c.yPoints);
    // Each case gets its own input and mapper, because its press is never released and would still
    // be held in the next case.
    engine::Input fresh;
    engine::SdlInputMapper m;
    m.SetWindowGeometry({540, 960}, {1080, 1920});
    m.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, c.xPoints, c.yPoints), fresh);
    fresh.BeginFrame();
    ASSERT_EQ(fresh.touchCount(), 1);
    EXPECT_EQ(fresh.GetTouch(0).position, c.expected);
  }
}

TEST_F(SdlInputMapperTest, TheMouseIsTouchZeroThroughItsPhases) {
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
  input.BeginFrame();
  EXPECT_EQ(OnlyTouch().fingerId, engine::SdlInputMapper::kMouseFingerId);
  EXPECT_EQ(OnlyTouch().phase, TouchPhase::Began);

  Feed(MouseMotion(110, 100));
  input.BeginFrame();
  EXPECT_EQ(OnlyTouch().phase, TouchPhase::Moved);
  // Ten points to the right are 20 pixels.
  EXPECT_EQ(OnlyTouch().deltaPosition, Vector2(20, 0));

  // No event is fed before this frame, so a held touch must turn Stationary by itself.
  input.BeginFrame();
  EXPECT_EQ(OnlyTouch().phase, TouchPhase::Stationary);

  Feed(MouseButton(SDL_MOUSEBUTTONUP, 110, 100));
  input.BeginFrame();
  EXPECT_EQ(OnlyTouch().phase, TouchPhase::Ended);
  // Ended lasts for one frame; the next one drops the touch.
  input.BeginFrame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlInputMapperTest, OtherButtonsAndHoverMakeNoTouch) {
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
  Feed(MouseMotion(50, 60));
  Feed(MouseButton(SDL_MOUSEBUTTONUP, 50, 60));  // a release never pressed
  input.BeginFrame();
  EXPECT_EQ(input.touchCount(), 0);
  // The point (50, 60) gives x = 100 and y = 1920 - 120 = 1800.
  EXPECT_EQ(input.mousePosition(), Vector2(100, 1800)) << "the hover still moves the mouse";
}

TEST_F(SdlInputMapperTest, FingersGetTheLowestFreeIdAfterTheMouse) {
  // SDL's finger ids can be any number, so the mapper hands out small ones of its own, starting
  // after the mouse's.
  Feed(Finger(SDL_FINGERDOWN, 7001, 0.25f, 0.25f));
  Feed(Finger(SDL_FINGERDOWN, 7002, 0.5f, 0.5f));
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);
  // A quarter of 1080 is 270, and a quarter down from the top leaves 1920 - 480 = 1440.
  EXPECT_EQ(input.GetTouch(0).position, Vector2(270, 1440));
  EXPECT_EQ(input.GetTouch(1).fingerId, 2);

  Feed(Finger(SDL_FINGERUP, 7001, 0.25f, 0.25f));
  input.BeginFrame();
  // The first frame still carries the lifted finger as Ended and this one removes it, so the count
  // of 2 below is finger 7002 and the new one.
  input.BeginFrame();
  Feed(Finger(SDL_FINGERDOWN, 7003, 0.75f, 0.75f));
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 2);
  // The index follows the order of arrival, not the id: the new finger sits behind finger 7002
  // although its id is lower.
  EXPECT_EQ(input.GetTouch(1).fingerId, 1) << "the freed id 1 is given again";
  EXPECT_EQ(input.GetTouch(1).position, Vector2(810, 480));
}

TEST_F(SdlInputMapperTest, FingerMotionMovesOnlyItsOwnTouch) {
  Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  Feed(Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f));
  input.BeginFrame();
  Feed(Finger(SDL_FINGERMOTION, 2, 0.2f, 0.1f));
  Feed(Finger(SDL_FINGERMOTION, 99, 0.9f, 0.9f));  // never landed: ignored
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
  // The finger went from 0.1 to 0.2 of the width, and a tenth of 1080 is 108.
  EXPECT_EQ(input.GetTouch(1).deltaPosition.x, 108.0f);
}

TEST_F(SdlInputMapperTest, TheWheelScrollsAndAFlippedWheelScrollsBack) {
  const struct {
    float steps;
    Uint32 direction;
    float expected;
  } cases[] = {{1, SDL_MOUSEWHEEL_NORMAL, 1}, {-2, SDL_MOUSEWHEEL_NORMAL, -2}, {1, SDL_MOUSEWHEEL_FLIPPED, -1}};
  // All cases share one input, so they also show that scrolling does not pile up: after 1, the
  // step of -2 must read -2, not -1.
  for (const auto& c : cases) {
    Feed(Wheel(c.steps, c.direction));
    input.BeginFrame();
    EXPECT_EQ(input.mouseScrollDelta(), c.expected);
  }
}

TEST_F(SdlInputMapperTest, LosingFocusCancelsWhatIsHeld) {
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  Feed(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  input.BeginFrame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // Neither the button nor the finger gets a release event, so the mapper has to end both touches
  // itself.
  Feed(focus);
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Canceled);
  // The mapper must forget them too, or later motion would go on moving touches already cancelled.
  EXPECT_FALSE(mapper.mouseHeld());
  EXPECT_EQ(mapper.heldFingerCount(), 0);
}

// ---- Through the window's event queue ---------------------------------------

class SdlEventQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(harness.backend.isOpen()) << harness.backend.lastError(); }
  // SDL copies the event into its queue, so the local one may go away; nothing sees it until the
  // next RunFrames.
  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  engine::Input& input() { return harness.engine.input(); }

  // Built before SetUp, which therefore only checks that the window opened. The tests expect one
  // pixel to a point here: y 48 arrives as 480 - 48 = 432.
  SdlEngineHarness harness{SmallWindow(270, 480)};
};

TEST_F(SdlEventQueueTest, PushedMouseEventsArriveAsTouchZero) {
  harness.LoadScene([](engine::Scene&) {});
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 27, 48));
  harness.RunFrames(1);
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input().GetTouch(0).position, Vector2(27, 432));
  Push(MouseButton(SDL_MOUSEBUTTONUP, 27, 48));
  harness.RunFrames(1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlEventQueueTest, AClickOnAButtonReachesItAndCountsAsOverTheUi) {
  int clicks = 0;
  harness.LoadScene([&](engine::Scene& scene) {
    auto& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    // The window is a quarter of the reference size both ways, so the 400 by 200 button covers
    // about 100 by 50 pixels around (135, 240), where the click lands.
    canvas.AddComponent<engine::Canvas>().SetReferenceResolution({1080, 1920}, 0.5f);
    auto& button = canvas.CreateChild("SigninButton");
    auto& rect = button.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({400, 200});  // the middle of the screen
    button.AddComponent<engine::Image>();
    button.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
  });
  harness.RunFrames(1);
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 135, 240));
  harness.RunFrames(1);
  // Asked while the button is still down; 0 is the id of the mouse's touch.
  EXPECT_TRUE(harness.engine.System<engine::EventSystem>().IsPointerOverGameObject(0));
  Push(MouseButton(SDL_MOUSEBUTTONUP, 135, 240));
  harness.RunFrames(1);
  EXPECT_EQ(clicks, 1);

  // A press beside the button is not over the UI and clicks nothing.
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  harness.RunFrames(1);
  EXPECT_FALSE(harness.engine.System<engine::EventSystem>().IsPointerOverGameObject(0));
  Push(MouseButton(SDL_MOUSEBUTTONUP, 10, 10));
  harness.RunFrames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(SdlEventQueueTest, ClosingTheWindowAsksTheGameToQuit) {
  harness.LoadScene([](engine::Scene&) {});
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  harness.RunFrames(1);
  // Quitting is only a request held by the engine, so the test can go on and read it.
  EXPECT_TRUE(harness.engine.quitRequested());
}

}  // namespace
