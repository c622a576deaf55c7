// The whole of India on the desktop window at the start of a quiz round:
// on a 9:16 and a 9:19.5 phone-shaped window between the question card and
// the answer box, and on a wide window after a drag at that zoom and after
// the glide back from a close look. Each picture goes to build/screenshots/
// and is checked: the country's ends lie between the card and the box, and
// the states at its edges show their own colours there (not the
// interface's, not the sea's).

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "SdlGameFixture.h"
#include "camera/PanAndZoomDetailed.h"
#include "content/MapData.h"
#include "engine/GameObject.h"
#include "engine/render/BoundsBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/GameController.h"

namespace {

using engine::Rect;
using engine::Vector2;

// States at the country's ends, and the far islands large enough to show
// their colour at the widest zoom (Lakshadweep's are a pixel or two: the
// country's rectangle covers them).
constexpr const char* kEdgeStates[] = {"Ladakh", "Gujarat",    "Arunachal Pradesh",
                                       "Kerala", "Tamil Nadu", "Andaman and Nicobar Islands"};

// A point surely inside the region: the centre of its largest polygon's
// largest triangle.
Vector2 InsidePoint(const MapRegion& region) {
  const MapPolygon* largest = nullptr;
  float largestArea = -1;
  Vector2 best;
  for (const MapPolygon& polygon : region.polygons) {
    for (size_t t = 0; t + 2 < polygon.triangles.size(); t += 3) {
      const Vector2 a = polygon.points[static_cast<size_t>(polygon.triangles[t])];
      const Vector2 b = polygon.points[static_cast<size_t>(polygon.triangles[t + 1])];
      const Vector2 c = polygon.points[static_cast<size_t>(polygon.triangles[t + 2])];
      const float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
      if (area > largestArea) {
        largestArea = area;
        largest = &polygon;
        best = (a + b + c) / 3;
      }
    }
  }
  return largest ? best : region.pivot;
}

class SdlWholeMapTest : public SdlGameTest {
 protected:
  SdlWholeMapTest(int widthPoints, int heightPoints) : SdlGameTest(SmallWindow(widthPoints, heightPoints)) {}

  GameController& Hub() { return *Controller(); }

  // From a fresh start through the skipped sign-in to the first question,
  // its glide over.
  void PlayToFirstQuestion() {
    StartGame([] { engine::Settings::Shared().SetInt(GameController::LONGPRESS_TIP_SHOWN, 1); });
    Click("SkipButton");
    ASSERT_TRUE(RunUntil([this] { return Hub().currentWindow() == GameController::Windows::MODE_SELECTION_SCREEN; }));
    ASSERT_TRUE(RunUntil([] { return engine::Settings::Shared().GetInt(GameController::FIRST_SIGNIN, 0) == 1; }));
    Click("PlayQuizButton", 70);
    Click("PlayButton", 2);
    ASSERT_EQ(Hub().currentWindow(), GameController::Windows::GAME_SCREEN);
    ASSERT_TRUE(RunUntilResting(Hub().mGameUIPanel));
    ASSERT_TRUE(RunUntil([this] { return !Pan().isGliding(); }));
    const std::optional<MapData> loaded = MapData::Load();
    ASSERT_TRUE(loaded.has_value());
    mMap = *loaded;
  }

  engine::Camera& Camera() { return *engine::Camera::main(); }
  PanAndZoomDetailed& Pan() { return *Camera().gameObject().GetComponent<PanAndZoomDetailed>(); }

  // Between the question card's lower edge and the answer box's upper edge,
  // pixels; in a wide window, beside the screens' column at its left edge.
  Rect UncoveredScreen() {
    const Rect column = world().Find("Canvas")->GetComponent<engine::Canvas>()->screenArea();
    const Vector2 screen = harness.engine.screenSize();
    if (column.width < screen.x) return {column.xMax(), 0, screen.x - column.xMax(), screen.y};
    const Rect card =
        world().Find("Canvas/GameUIPanel/QuestionPanel")->GetComponent<engine::RectTransform>()->screenRect();
    const Rect box =
        world().Find("Canvas/GameUIPanel/TopAnswerParchment")->GetComponent<engine::RectTransform>()->screenRect();
    return {0, box.yMax(), harness.engine.screenSize().x, card.yMin() - box.yMax()};
  }

  // Saves the picture and checks that the whole country lies between the
  // card and the box, each edge state showing its own colour there.
  void CaptureWholeCountry(const std::string& fileName) {
    const engine::SdlPixels& image = harness.CaptureFrame();
    EXPECT_TRUE(engine::SdlScreenshot::SavePng(image, ScreenshotPath(fileName)));
    const Rect area = UncoveredScreen();
    engine::BoundsBuilder box;
    for (const MapRegion& region : mMap.regions)
      for (const MapPolygon& polygon : region.polygons)
        for (const Vector2& p : polygon.points) box.Add(p);
    const Rect country = box.Build();
    const engine::Vector3 low = Camera().WorldToScreenPoint({country.xMin(), country.yMin(), 0});
    const engine::Vector3 high = Camera().WorldToScreenPoint({country.xMax(), country.yMax(), 0});
    EXPECT_GE(low.x, area.xMin());
    EXPECT_LE(high.x, area.xMax());
    EXPECT_GE(low.y, area.yMin());
    EXPECT_LE(high.y, area.yMax());
    for (const char* name : kEdgeStates) {
      SCOPED_TRACE(name);
      const MapRegion* region = mMap.FindRegion(name);
      ASSERT_NE(region, nullptr);
      const engine::GameObject* place = world().Find("Map/mStates/" + region->name);
      ASSERT_NE(place, nullptr);
      const engine::Color fill = place->GetComponent<engine::SpriteRenderer>()->color();
      const Vector2 inside = InsidePoint(*region);
      const engine::Vector3 at = Camera().WorldToScreenPoint({inside.x, inside.y, 0});
      EXPECT_TRUE(area.Contains({at.x, at.y}));
      // A label or a border may cross the point: some pixel around it shows the fill.
      bool seen = false;
      for (int dy = -3; dy <= 3 && !seen; ++dy)
        for (int dx = -3; dx <= 3 && !seen; ++dx)
          seen = NearColor(image.AtScreenPoint(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy), fill, 12);
      EXPECT_TRUE(seen) << "no pixel of the state's colour near (" << at.x << ", " << at.y << ")";
    }
  }

  // The left mouse button drawn from `from` by `by`, window points from the top-left.
  void MouseDrag(Vector2 from, Vector2 by) {
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, from));
    harness.RunFrames(1);
    for (int step = 1; step <= 10; ++step) {
      Push(MouseMotion(from + by * (static_cast<float>(step) / 10)));
      harness.RunFrames(1);
    }
    Push(MouseButton(SDL_MOUSEBUTTONUP, from + by));
    harness.RunFrames(2);
  }
  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  static SDL_Event MouseButton(Uint32 type, Vector2 at) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<int>(at.x);
    event.button.y = static_cast<int>(at.y);
    return event;
  }
  static SDL_Event MouseMotion(Vector2 at) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<int>(at.x);
    event.motion.y = static_cast<int>(at.y);
    event.motion.state = SDL_BUTTON_LMASK;
    return event;
  }

  MapData mMap;
};

class SdlPhoneWholeMapTest : public SdlWholeMapTest {
 protected:
  SdlPhoneWholeMapTest() : SdlWholeMapTest(540, 960) {}
};
class SdlTallPhoneWholeMapTest : public SdlWholeMapTest {
 protected:
  SdlTallPhoneWholeMapTest() : SdlWholeMapTest(540, 1170) {}
};
class SdlWideWindowWholeMapTest : public SdlWholeMapTest {
 protected:
  SdlWideWindowWholeMapTest() : SdlWholeMapTest(1280, 720) {}
};

TEST_F(SdlPhoneWholeMapTest, TheWidestZoomShowsTheWholeCountryAboveTheAnswerBox) {
  ASSERT_NO_FATAL_FAILURE(PlayToFirstQuestion());
  EXPECT_FLOAT_EQ(Camera().orthographicSize(), Pan().widestOrthoSize());
  CaptureWholeCountry("quiz_whole_map_9x16.png");
}

TEST_F(SdlTallPhoneWholeMapTest, TheWidestZoomShowsTheWholeCountryAboveTheAnswerBox) {
  ASSERT_NO_FATAL_FAILURE(PlayToFirstQuestion());
  EXPECT_FLOAT_EQ(Camera().orthographicSize(), Pan().widestOrthoSize());
  CaptureWholeCountry("quiz_whole_map_9x19_5.png");
}

// Beside the column the mouse takes the map: a drag at the widest zoom
// keeps the whole country in view, and after a close look dragged away the
// next question's glide brings all of it back.
TEST_F(SdlWideWindowWholeMapTest, ADragAndTheGlideBackKeepTheWholeMapInView) {
  ASSERT_NO_FATAL_FAILURE(PlayToFirstQuestion());
  const float widest = Pan().widestOrthoSize();
  ASSERT_FLOAT_EQ(Camera().orthographicSize(), widest);
  const Vector2 besideTheColumn{900, 360};  // window points from the top-left, right of the column
  MouseDrag(besideTheColumn, {200, 80});
  EXPECT_FLOAT_EQ(Camera().orthographicSize(), widest) << "the drag kept the zoom";
  CaptureWholeCountry("wide_window_after_drag.png");

  // Closer, with the wheel over the map, and dragged off to the north-east.
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 3;
  wheel.wheel.y = 3;
  Push(MouseMotion(besideTheColumn));
  Push(wheel);
  harness.RunFrames(2);
  ASSERT_LT(Camera().orthographicSize(), widest / 4);
  MouseDrag(besideTheColumn, {-120, 200});
  const engine::SdlPixels& close = harness.CaptureFrame();
  EXPECT_TRUE(engine::SdlScreenshot::SavePng(close, ScreenshotPath("wide_window_close_dragged.png")));

  Hub().ShowNextQuestion();
  ASSERT_TRUE(Pan().isGliding());
  ASSERT_TRUE(RunUntil([this] { return !Pan().isGliding(); }));
  EXPECT_FLOAT_EQ(Camera().orthographicSize(), widest);
  CaptureWholeCountry("wide_window_glide_back.png");
}

}  // namespace
