// Layout of UI elements: anchors, pivots and sizes against the parent, the
// canvas as the root, local scale about the pivot, and canvas scaling.

#include <gtest/gtest.h>

#include "engine/ui/UiTestScene.h"

namespace {

using engine::Rect;
using engine::Vector2;

// Builds elements under a canvas and compares their computed rectangles with figures worked out by
// hand. Tables of cases cover layout inside a parent and the canvas scale factor; single tests
// cover local scale, the root canvas, sliced images and text alignment. Rectangles are x, y,
// width, height with y upwards. rect() is relative to the pivot, canvasRect() is in canvas units,
// and screenRect() is in pixels, canvas units times the scale factor.
struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expectedCanvasRect;  // parent: 400 × 200 panel at (100, 50)
};

// GoogleTest builds a new fixture, and so a new scene, for each row of the table; no case sees the
// anchors of another.
class RectLayout : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// The pivot sits at the anchor plus anchoredPosition, and the size is the anchor span plus
// sizeDelta. For "centre moved" the anchor is (100 + 200, 50 + 100) = (300, 150), the pivot (310,
// 120), and half of 40 × 20 taken off gives (290, 110).
TEST_P(RectLayout, PlacesTheElementInItsParent) {
  const LayoutCase& c = GetParam();
  auto& parent = MakeElement("Panel", canvasObject(), {100, 50}, {400, 200});
  auto& rect = parent.gameObject().CreateChild("Child").AddComponent<engine::RectTransform>();
  rect.SetAnchors(c.anchorMin, c.anchorMax);
  rect.SetPivot(c.pivot);
  rect.SetAnchoredPosition(c.anchoredPosition);
  rect.SetSizeDelta(c.sizeDelta);
  EXPECT_EQ(rect.canvasRect(), c.expectedCanvasRect) << c.name;
  EXPECT_EQ(rect.screenRect(), c.expectedCanvasRect) << c.name;  // scale factor 1
}

// With the anchors apart, sizeDelta is added to the stretched size: -20 on 400 × 200 leaves 380 ×
// 180, centred, hence a margin of 10 on each side. The tests are named by index because the case
// names hold spaces and commas, which GoogleTest does not allow in test names.
INSTANTIATE_TEST_SUITE_P(
    AnchorsAndPivots, RectLayout,
    ::testing::Values(
        LayoutCase{"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {280, 140, 40, 20}},
        LayoutCase{"centre moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -30}, {40, 20}, {290, 110, 40, 20}},
        LayoutCase{"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {40, 20}, {105, 55, 40, 20}},
        LayoutCase{"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 20}, {460, 230, 40, 20}},
        LayoutCase{"top-left corner, centre pivot", {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {80, 240, 40, 20}},
        LayoutCase{"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 400, 200}},
        LayoutCase{"stretch with a 10 margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 60, 380, 180}},
        LayoutCase{"horizontal stretch along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {100, 220, 400, 30}},
        LayoutCase{"stretch, pivot bottom-left, moved", {0, 0}, {1, 1}, {0, 0}, {7, 3}, {0, 0}, {107, 53, 400, 200}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(UiTest, LocalRectIsRelativeToThePivotAndIgnoresScale) {
  auto& rect = MakeElement("Panel", canvasObject(), {100, 100}, {200, 100});
  // A new pivot keeps anchoredPosition, so the pivot stays at (100, 100) and the rectangle moves
  // around it. Locally it starts at -0.25 × 200 = -50 and -1 × 100 = -100.
  rect.SetPivot({0.25f, 1});
  rect.transform().SetLocalScale({2, 2, 1});
  EXPECT_EQ(rect.rect(), (Rect{-50, -100, 200, 100}));
  // Scaled about the pivot at (100, 100): x from 100 - 100 to 100 + 300.
  EXPECT_EQ(rect.canvasRect(), (Rect{0, -100, 400, 200}));
}

TEST_F(UiTest, ChildOfAScaledParentIsScaledAboutTheParentsPivot) {
  auto& parent = MakeElement("Popup", canvasObject(), {100, 100}, {200, 200});
  parent.SetPivot({0.5f, 0.5f});
  // Needed after the pivot change: with the pivot in the middle, the old position (100, 100) would
  // put the rectangle at 0..200.
  parent.SetAnchoredPosition({200, 200});  // pivot at (200, 200), rect 100..300
  parent.transform().SetLocalScale({0.5f, 0.5f, 1});
  // At half scale the popup covers 150..250, so its bottom-left corner is at (150, 150) and the
  // child's 50 units shrink to 25.
  auto& child = MakeElement("OK", parent.gameObject(), {0, 0}, {50, 50});  // bottom-left of the popup
  EXPECT_EQ(child.canvasRect(), (Rect{150, 150, 25, 25}));
}

TEST_F(UiTest, RootCanvasFillsTheScreenAndItsRectTransformIsIgnored) {
  auto& canvasRect = *canvasObject().GetComponent<engine::RectTransform>();
  // Must have no effect: the root canvas takes its size from the screen, and children that stretch
  // over it rely on that.
  canvasRect.SetSizeDelta({10, 10});
  EXPECT_EQ(canvasRect.canvasRect(), (Rect{0, 0, 1080, 1920}));
  EXPECT_EQ(canvasRect.rootCanvas(), mCanvas);
  auto& stretched = MakeElement("Background", canvasObject(), {0, 0}, {0, 0});
  stretched.SetAnchors({0, 0}, {1, 1});
  EXPECT_EQ(stretched.screenRect(), (Rect{0, 0, 1080, 1920}));
}

// match weighs the two ratios of screen to reference: 0 takes the width, 1 the height. Between
// them the factor is width ratio^(1 - match) × height ratio^match, so ratios 2 and 1 at 0.5 give
// √2, not 1.5.
struct ScaleCase {
  Vector2 screen;
  Vector2 reference;
  float match;
  float expectedScale;
};

class CanvasScaling : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, ScaleFactorFromTheReferenceResolution) {
  const ScaleCase& c = GetParam();
  backend.SetScreenSize(c.screen);
  mCanvas->SetReferenceResolution(c.reference, c.match);
  EXPECT_NEAR(mCanvas->scaleFactor(), c.expectedScale, 1e-5f);
  // The canvas size is the screen divided by the factor: 1080 pixels at 1.25 are 864 units. The
  // stretched element below multiplies back to full pixels.
  EXPECT_NEAR(mCanvas->size().x, c.screen.x / c.expectedScale, 1e-2f);
  // A full-screen element covers the screen in pixels whatever the scale.
  auto& full = MakeElement("Full", canvasObject(), {0, 0}, {0, 0});
  full.SetAnchors({0, 0}, {1, 1});
  EXPECT_NEAR(full.screenRect().width, c.screen.x, 1e-2f);
  EXPECT_NEAR(full.screenRect().height, c.screen.y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaling,
    ::testing::Values(ScaleCase{{1080, 1920}, {1080, 1920}, 0, 1}, ScaleCase{{540, 960}, {1080, 1920}, 0.5f, 0.5f},
                      ScaleCase{{1440, 2560}, {1080, 1920}, 1, 4.0f / 3.0f},
                      ScaleCase{{1080, 2400}, {1080, 1920}, 0, 1},                 // width decides
                      ScaleCase{{1080, 2400}, {1080, 1920}, 1, 1.25f},             // height decides
                      ScaleCase{{2160, 1920}, {1080, 1920}, 0.5f, 1.41421356f}));  // geometric mean of 2 and 1

TEST_F(UiTest, ConstantPixelSizeCanvasUsesItsFactor) {
  mCanvas->SetConstantScaleFactor(2);
  auto& panel = MakeElement("Panel", canvasObject(), {10, 20}, {30, 40});
  EXPECT_EQ(panel.screenRect(), (Rect{20, 40, 60, 80}));
  EXPECT_TRUE(panel.ContainsScreenPoint({21, 41}));
  // The point is in screen pixels, one to the left of the panel's edge at 20. Read as canvas units
  // it would fall inside 10..40, so this catches a missing conversion.
  EXPECT_FALSE(panel.ContainsScreenPoint({19, 41}));
}

TEST_F(UiTest, SlicedImageKeepsItsCornersAndStretchesTheMiddle) {
  auto& image = MakeImage("Parchment", canvasObject(), {100, 100}, {300, 100});
  image.SetSprite(engine::Sprite::FromTexture("parchment", "Sprites/parchment", {64, 64}, {0.5f, 0.5f}, 100,
                                              engine::SpriteBorder{16, 16, 16, 16}));
  image.SetType(engine::Image::Type::Sliced);
  const auto slices = image.Layout();
  // ASSERT ends the test here on a wrong count, before the indexing below could run past the end.
  ASSERT_EQ(slices.size(), 9u);
  EXPECT_EQ(slices[0].sourcePixels, (Rect{0, 0, 16, 16}));
  EXPECT_EQ(slices[0].screenPixels, (Rect{100, 100, 16, 16}));
  EXPECT_EQ(slices[4].sourcePixels, (Rect{16, 16, 32, 32}));
  // The slices run from bottom-left (0) through the centre (4) to top-right (8). Corners keep
  // their 16 pixels, and the centre gets the rest: 300 - 32 = 268 by 100 - 32 = 68.
  EXPECT_EQ(slices[4].screenPixels, (Rect{116, 116, 268, 68}));
  EXPECT_EQ(slices[8].screenPixels, (Rect{384, 184, 16, 16}));
  image.SetFillCenter(false);
  EXPECT_EQ(image.Layout().size(), 8u);
  // The side borders need 16 + 16 = 32 but have only 16, so each shrinks to 8 instead of
  // overlapping the other.
  image.rectTransform()->SetSizeDelta({16, 100});  // narrower than both side borders
  EXPECT_EQ(image.Layout().front().screenPixels.width, 8);
  image.SetType(engine::Image::Type::Simple);
  ASSERT_EQ(image.Layout().size(), 1u);
  EXPECT_EQ(image.Layout().front().sourcePixels, (Rect{0, 0, 64, 64}));
}

// The points are fractions of the rectangle with y upwards, so the upper anchors have y = 1 and
// the lower one 0.
TEST(TextAlignment, AlignmentPointsSpanTheRectangle) {
  EXPECT_EQ(engine::Text::AlignmentPoint(engine::TextAnchor::UpperLeft), (Vector2{0, 1}));
  EXPECT_EQ(engine::Text::AlignmentPoint(engine::TextAnchor::MiddleCenter), (Vector2{0.5f, 0.5f}));
  EXPECT_EQ(engine::Text::AlignmentPoint(engine::TextAnchor::LowerRight), (Vector2{1, 0}));
  EXPECT_EQ(engine::Text::AlignmentPoint(engine::TextAnchor::UpperCenter), (Vector2{0.5f, 1}));
}

}  // namespace
