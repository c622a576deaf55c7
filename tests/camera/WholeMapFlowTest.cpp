// The whole of India in view on the real game screen, in every window
// shape: between the question card and the answer box at the widest zoom
// (in a wide window: beside the screens' column, clear of it),
// after drags at that zoom, after the glide back from a close view, with
// every edge reachable from under the interface when zoomed in, and around
// the place an answer reveal blinks.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "camera/PanAndZoomDetailed.h"
#include "content/MapData.h"
#include "engine/render/BoundsBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "quiz/hints/HelpsFixture.h"

namespace {

using engine::Rect;
using engine::Vector2;

struct Window {
  const char* name;
  Vector2 pixels;
  // The map is framed beside the screens' column (which then stands at the
  // window's left edge) rather than between the question card and the answer box.
  bool mapBesideColumn = false;
};

const Window kWindows[] = {
    {"Phone9x16", {1080, 1920}},
    {"Phone9x19_5", {1080, 2340}},
    {"Landscape1280x720", {1280, 720}, true},
    {"Square1000x1000", {1000, 1000}},
};

// Every state and union territory with its islands, world units.
Rect CountryExtent(const MapData& map) {
  engine::BoundsBuilder box;
  for (const MapRegion& region : map.regions)
    for (const MapPolygon& polygon : region.polygons)
      for (const Vector2& p : polygon.points) box.Add(p);
  return box.Build();
}

bool Holds(const Rect& outer, const Rect& inner, float slack = 1e-3f) {
  return inner.xMin() >= outer.xMin() - slack && inner.xMax() <= outer.xMax() + slack &&
         inner.yMin() >= outer.yMin() - slack && inner.yMax() <= outer.yMax() + slack;
}

std::string Describe(const Rect& r) {
  return "[" + std::to_string(r.xMin()) + ", " + std::to_string(r.xMax()) + "] x [" + std::to_string(r.yMin()) + ", " +
         std::to_string(r.yMax()) + "]";
}

class WholeMapTest : public HelpsTest {
 protected:
  void StartRoundIn(const Window& window) {
    mMapBesideColumn = window.mapBesideColumn;
    mBackend.SetScreenSize(window.pixels);
    StartRoundWith(Question::Label::NONE);
    RunFrames(61);  // the first question's glide
    const std::optional<MapData> map = MapData::Load();
    ASSERT_TRUE(map.has_value());
    mCountry = CountryExtent(*map);
  }

  engine::Camera& Camera() const { return *engine::Camera::main(); }
  PanAndZoomDetailed& Pan() const { return *Camera().gameObject().GetComponent<PanAndZoomDetailed>(); }

  // The screen between the question card's lower edge and the answer box's
  // upper edge, as the game screen lays them out, pixels; beside the column,
  // the screen right of it.
  Rect UncoveredScreen() const {
    if (mMapBesideColumn) {
      const Rect column = Find("Canvas")->GetComponent<engine::Canvas>()->screenArea();
      return {column.xMax(), 0, mBackend.ScreenSize().x - column.xMax(), mBackend.ScreenSize().y};
    }
    const Rect card = Find("Canvas/GameUIPanel/QuestionPanel")->GetComponent<engine::RectTransform>()->screenRect();
    const Rect box = Find("Canvas/GameUIPanel/TopAnswerParchment")->GetComponent<engine::RectTransform>()->screenRect();
    return {0, box.yMax(), mBackend.ScreenSize().x, card.yMin() - box.yMax()};
  }
  // That part of the screen in the world.
  Rect SeenWorld() const {
    const Rect area = UncoveredScreen();
    const engine::Vector3 low = Camera().ScreenToWorldPoint({area.xMin(), area.yMin(), 0});
    const engine::Vector3 high = Camera().ScreenToWorldPoint({area.xMax(), area.yMax(), 0});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
  }
  Vector2 MiddleOfTheMap() const { return UncoveredScreen().center(); }

  // One finger drawn across the map by `by` pixels in short steps.
  void DragMap(Vector2 by) {
    const Vector2 from = MiddleOfTheMap();
    mBackend.PressPointer(kFinger, from);
    RunFrames(1);
    for (int step = 1; step <= 10; ++step) {
      mBackend.MovePointer(kFinger, from + by * (static_cast<float>(step) / 10));
      RunFrames(1);
    }
    mBackend.ReleasePointer(kFinger, from + by);
    RunFrames(2);
  }
  // Two fingers about the map's middle from `fromApart` to `toApart`
  // pixels apart, then taken away (cancelled: no place is held).
  void Pinch(float fromApart, float toApart) {
    const Vector2 centre = MiddleOfTheMap();
    mBackend.PressPointer(0, centre - Vector2{fromApart / 2, 0});
    mBackend.PressPointer(1, centre + Vector2{fromApart / 2, 0});
    RunFrames(1);
    mBackend.MovePointer(0, centre - Vector2{toApart / 2, 0});
    mBackend.MovePointer(1, centre + Vector2{toApart / 2, 0});
    RunFrames(1);
    mBackend.CancelPointer(0);
    mBackend.CancelPointer(1);
    RunFrames(2);
  }

  Rect mCountry;
  bool mMapBesideColumn = false;
};

class WholeMapInEveryWindow : public WholeMapTest, public ::testing::WithParamInterface<Window> {};

TEST_P(WholeMapInEveryWindow, WidestZoomShowsTheWholeCountryBetweenTheQuestionAndTheAnswerBox) {
  ASSERT_NO_FATAL_FAILURE(StartRoundIn(GetParam()));
  const float defaultSize = Pan().defaultOrthoSize();
  EXPECT_GE(defaultSize, PanAndZoomDetailed::kMaxOrthoSize);
  EXPECT_NEAR(Camera().orthographicSize(), defaultSize, 1e-4f) << "the question starts at the default view";
  EXPECT_TRUE(Holds(SeenWorld(), mCountry)) << "seen " << Describe(SeenWorld()) << ", India " << Describe(mCountry);

  // Pinched out as far as the fingers go: the widest zoom is the default view.
  Pinch(900, 40);
  EXPECT_FLOAT_EQ(Camera().orthographicSize(), Pan().widestOrthoSize());
  EXPECT_FLOAT_EQ(Pan().widestOrthoSize(), defaultSize);
  EXPECT_TRUE(Holds(SeenWorld(), mCountry)) << "pinched out: seen " << Describe(SeenWorld());

  // Dragged hard every way at that zoom: the size stays, the country stays in sight.
  for (const Vector2 by : {Vector2{700, 0}, Vector2{-1400, 0}, Vector2{0, 500}, Vector2{0, -1000}}) {
    DragMap(by);
    const std::string where = "after a drag by " + std::to_string(by.x) + ", " + std::to_string(by.y);
    EXPECT_FLOAT_EQ(Camera().orthographicSize(), defaultSize) << where;
    EXPECT_TRUE(Holds(SeenWorld(), mCountry)) << where << ": seen " << Describe(SeenWorld());
  }
}

TEST_P(WholeMapInEveryWindow, ADragCloseUpThenTheGlideBackShowsTheWholeMap) {
  ASSERT_NO_FATAL_FAILURE(StartRoundIn(GetParam()));
  const float defaultSize = Pan().defaultOrthoSize();
  Pinch(40, 900);  // close in
  ASSERT_LT(Camera().orthographicSize(), defaultSize / 2);
  const float closeSize = Camera().orthographicSize();
  DragMap({300, -200});
  EXPECT_FLOAT_EQ(Camera().orthographicSize(), closeSize) << "a drag never changes the zoom";
  EXPECT_FALSE(Holds(SeenWorld(), mCountry));

  Hub().ShowNextQuestion();  // the next question glides back
  RunFrames(61);
  EXPECT_FALSE(Pan().isGliding());
  EXPECT_NEAR(Camera().orthographicSize(), defaultSize, 1e-4f);
  EXPECT_TRUE(Holds(SeenWorld(), mCountry)) << "seen " << Describe(SeenWorld());
  // The frame after, the bounds leave it there.
  RunFrames(1);
  EXPECT_NEAR(Camera().orthographicSize(), defaultSize, 1e-4f);
  EXPECT_TRUE(Holds(SeenWorld(), mCountry));
}

INSTANTIATE_TEST_SUITE_P(Camera, WholeMapInEveryWindow, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// Close in on a phone, each end of the country can be drawn out from under
// the interface: Ladakh below the question card, the southern islands and
// Kanyakumari above the answer box, Kutch and Arunachal from the sides.
class EdgesOnPhones : public WholeMapTest, public ::testing::WithParamInterface<Window> {};

TEST_P(EdgesOnPhones, EveryEndOfTheCountryComesIntoViewWhenZoomedIn) {
  ASSERT_NO_FATAL_FAILURE(StartRoundIn(GetParam()));
  Pinch(40, 1000);
  ASSERT_FLOAT_EQ(Camera().orthographicSize(), PanAndZoomDetailed::kMinOrthoSize);
  struct End {
    const char* name;
    Vector2 drag;  // pixels: the finger carries the map the other way
    float (*seenEdge)(const Rect&);
    float (*countryEdge)(const Rect&);
  };
  const End ends[] = {
      {"north", {0, -30000}, [](const Rect& r) { return r.yMax(); }, [](const Rect& r) { return r.yMax(); }},
      {"south", {0, 30000}, [](const Rect& r) { return r.yMin(); }, [](const Rect& r) { return r.yMin(); }},
      {"west", {30000, 0}, [](const Rect& r) { return r.xMin(); }, [](const Rect& r) { return r.xMin(); }},
      {"east", {-30000, 0}, [](const Rect& r) { return r.xMax(); }, [](const Rect& r) { return r.xMax(); }},
  };
  for (const End& end : ends) {
    DragMap(end.drag);
    const Rect seen = SeenWorld();
    const float countryEdge = end.countryEdge(mCountry);
    const float seenEdge = end.seenEdge(seen);
    const bool alongY = end.drag.y != 0;
    // The country's end is in the seen part ...
    EXPECT_GE(countryEdge, (alongY ? seen.yMin() : seen.xMin()) - 1e-3f) << end.name << ": seen " << Describe(seen);
    EXPECT_LE(countryEdge, (alongY ? seen.yMax() : seen.xMax()) + 1e-3f) << end.name << ": seen " << Describe(seen);
    // ... with no more than the picture's half unit of sea beyond it.
    EXPECT_LE(std::abs(seenEdge - countryEdge), 0.5f + 1e-3f) << end.name << ": seen " << Describe(seen);
    EXPECT_FLOAT_EQ(Camera().orthographicSize(), PanAndZoomDetailed::kMinOrthoSize) << end.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Camera, EdgesOnPhones, ::testing::Values(kWindows[0], kWindows[1]),
                         [](const auto& info) { return std::string(info.param.name); });

// "Show answer" from a close view far from the answer: the reveal's jump to
// the default view puts the whole blinking place between the question card
// and the answer box.
class RevealOnPhones : public WholeMapTest, public ::testing::WithParamInterface<Window> {
 protected:
  // Puts the bank's first state question answered by `answer` on screen.
  bool AskStateQuestionAnswered(const std::string& answer) {
    for (const QuizData& quiz : TheModel().mQuizDataDaoImpl->getAllQuizData()) {
      if (quiz.mQuestion.mLabel != Question::Label::NONE || quiz.mAnswer.mAnswerText != answer) continue;
      for (QuizData& slot : Hub().mRoundQuizDataList)
        if (&slot == Hub().currentQuizData()) slot = quiz;
      Hub().ShowQuestion();
      RunFrames(61);
      return true;
    }
    return false;
  }
};

TEST_P(RevealOnPhones, TheRevealedPlaceIsInViewAboveTheAnswerBox) {
  ASSERT_NO_FATAL_FAILURE(StartRoundIn(GetParam()));
  for (const char* answer : {"Ladakh", "Gujarat", "Arunachal Pradesh", "Kerala", "Tamil Nadu", "Lakshadweep",
                             "Andaman and Nicobar Islands", "Goa"}) {
    SCOPED_TRACE(answer);
    ASSERT_TRUE(AskStateQuestionAnswered(answer)) << "the bank asks for no such state";
    // Close in, then look at the far side of the country.
    Pinch(40, 1000);
    DragMap({-20000, -20000});
    Hub().HighlightCorrectAnswer();
    RunFrames(1);
    ASSERT_NE(Hub().mCorrectAnsGameObj, nullptr) << "nothing blinks";
    const Rect place = Hub().mCorrectAnsGameObj->gameObject().GetComponent<engine::Renderer>()->bounds();
    EXPECT_TRUE(Holds(SeenWorld(), place)) << "seen " << Describe(SeenWorld()) << ", place " << Describe(place);
    Hub().StopHighlightingAnswer();
  }
}

INSTANTIATE_TEST_SUITE_P(Camera, RevealOnPhones, ::testing::Values(kWindows[0], kWindows[1]),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
