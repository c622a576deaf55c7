// The shapes in their transforms: polygon islands and holes, rotated and
// scaled boxes and circles, offsets, and colliders that do not take part.

#include <gtest/gtest.h>

#include "engine/physics/PhysicsTestScene.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Adds nothing to the physics fixture; it gives these tests a suite name and a base for the
// parameterised ones.
class ColliderTest : public PhysicsTest {};

TEST_F(ColliderTest, PolygonIslandsHoldPointsAndAPathInsideAnotherCutsAHole) {
  auto& polygon = MakeObject("Andaman").AddComponent<engine::PolygonCollider2D>();
  polygon.SetPath(0, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});  // mainland
  // The lake runs in the same direction as the mainland, so the hole comes from nesting and not
  // from opposite winding: (5, 5) lies inside two paths and counts as outside, (1, 1) lies inside
  // one.
  polygon.SetPath(1, {{4, 4}, {6, 4}, {6, 6}, {4, 6}});      // lake: a hole
  polygon.SetPath(2, {{20, 0}, {22, 0}, {21, 2}});           // island
  struct Case {
    Vector2 point;
    bool inside;
  };
  for (const Case& c : {Case{{1, 1}, true}, Case{{5, 5}, false}, Case{{3.9f, 5}, true}, Case{{21, 1}, true},
                        Case{{15, 1}, false}, Case{{21, 2.5f}, false}})
    EXPECT_EQ(polygon.OverlapPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
  EXPECT_EQ(polygon.pathCount(), 3);
  // 4 mainland, 4 lake and 3 island points.
  EXPECT_EQ(polygon.GetTotalPointCount(), 11);
}

TEST_F(ColliderTest, PolygonFollowsItsParentsTranslationRotationScaleAndOffset) {
  auto& parent = MakeObject("Layer", {100, 0});
  parent.transform().SetLocalRotation(90);  // local +x points to world +y
  auto& child = parent.CreateChild("State");
  child.transform().SetLocalScale({2, 3, 1});
  auto& polygon = child.AddComponent<engine::PolygonCollider2D>();
  polygon.SetPoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // The offset is in local units and so is scaled and turned with the shape. Local x 1..2 times 2
  // gives world y 2..4.
  polygon.SetOffset({1, 0});  // the square spans local x 1..2, y 0..1
  // World: x = 100 - 3·ly, y = 2·lx → x in 97..100, y in 2..4.
  EXPECT_TRUE(polygon.OverlapPoint({98.5f, 3}));
  EXPECT_FALSE(polygon.OverlapPoint({98.5f, 1}));  // without the offset it would be inside
  EXPECT_FALSE(polygon.OverlapPoint({101, 3}));
  const engine::Rect box = polygon.bounds();
  EXPECT_NEAR(box.xMin(), 97, 1e-4f);
  EXPECT_NEAR(box.xMax(), 100, 1e-4f);
  EXPECT_NEAR(box.yMin(), 2, 1e-4f);
  EXPECT_NEAR(box.yMax(), 4, 1e-4f);
}

struct BoxCase {
  const char* name;
  float rotationDegrees;
  Vector3 scale;
  Vector2 point;
  bool inside;
};

// Joins the physics scene with a parameter per case, which TEST_P reads through GetParam.
class BoxColliderCases : public ColliderTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxColliderCases, PointInRotatedScaledBox) {
  const BoxCase& c = GetParam();
  // Unturned, the box spans x 8..12 and y 9..11; the sample points sit close to these limits or to
  // their turned and scaled counterparts.
  auto& box = MakeBox("Box", {10, 10}, {4, 2});
  box.transform().SetLocalRotation(c.rotationDegrees);
  box.transform().SetLocalScale(c.scale);
  EXPECT_EQ(box.OverlapPoint(c.point), c.inside) << c.name;
}

// At 45 degrees the point (11.9, 11.9) is 1.9 * 1.414 = 2.69 along the long axis, past the half
// length 2, while (11.3, 11.3) is at 1.84 and inside. Scaling x by 3 makes the half width 6, so
// the edge moves to 16. Points on an edge count as inside, and a negative scale mirrors the box
// without emptying it.
INSTANTIATE_TEST_SUITE_P(
    Transforms, BoxColliderCases,
    ::testing::Values(BoxCase{"plain inside", 0, {1, 1, 1}, {11.9f, 10.9f}, true},
                      BoxCase{"plain on the edge", 0, {1, 1, 1}, {12, 10}, true},
                      BoxCase{"plain outside", 0, {1, 1, 1}, {10, 11.1f}, false},
                      BoxCase{"turned 90: tall now", 90, {1, 1, 1}, {10, 11.9f}, true},
                      BoxCase{"turned 90: narrow now", 90, {1, 1, 1}, {11.5f, 10}, false},
                      BoxCase{"turned 45: beyond the long end", 45, {1, 1, 1}, {11.9f, 11.9f}, false},
                      BoxCase{"turned 45: along the long axis", 45, {1, 1, 1}, {11.3f, 11.3f}, true},
                      BoxCase{"scaled 3 in x", 0, {3, 1, 1}, {15.9f, 10}, true},
                      BoxCase{"scaled 3 in x, beyond", 0, {3, 1, 1}, {16.1f, 10}, false},
                      BoxCase{"mirrored", 0, {-1, 1, 1}, {8.1f, 10}, true},
                      BoxCase{"zero scale holds nothing", 0, {0, 0, 1}, {10, 10}, false}));

struct CircleCase {
  const char* name;
  Vector3 scale;
  Vector2 point;
  bool inside;
};

class CircleColliderCases : public ColliderTest, public ::testing::WithParamInterface<CircleCase> {};

// A circle stays a circle under uneven scale: its radius takes the larger axis by size, while its
// offset is scaled per axis.
TEST_P(CircleColliderCases, RadiusGrowsWithTheLargerScaleAxis) {
  const CircleCase& c = GetParam();
  auto& circle = MakeObject("Park", {0, 0}).AddComponent<engine::CircleCollider2D>();
  circle.SetRadius(1);
  circle.SetOffset({1, 0});
  circle.transform().SetLocalScale(c.scale);
  EXPECT_EQ(circle.OverlapPoint(c.point), c.inside) << c.name;
}

// With x scale 2 the centre moves from (1, 0) to (2, 0) and the radius becomes 2, so (2, 1.9) is
// inside. With y scale 3 the centre stays at (1, 0), as its y is 0, but the radius becomes 3. With
// x scale -2 the centre goes to (-2, 0) and the radius is 2, not negative.
INSTANTIATE_TEST_SUITE_P(
    Scales, CircleColliderCases,
    ::testing::Values(CircleCase{"unit: centre", {1, 1, 1}, {1, 0}, true},
                      CircleCase{"unit: on the rim", {1, 1, 1}, {2, 0}, true},
                      CircleCase{"unit: outside", {1, 1, 1}, {1, 1.1f}, false},
                      CircleCase{"x scale 2 moves the centre and doubles the radius", {2, 1, 1}, {2, 1.9f}, true},
                      CircleCase{"y scale 3 gives radius 3", {1, 3, 1}, {1, -2.9f}, true},
                      CircleCase{"y scale 3, beyond", {1, 3, 1}, {1, -3.1f}, false},
                      CircleCase{"negative scale counts by size", {-2, 1, 1}, {-2, 1.9f}, true}));

TEST_F(ColliderTest, DisabledInactiveAndDestroyedCollidersHoldNothing) {
  auto& disabled = MakeBox("Disabled", {0, 0}, {2, 2});
  auto& inactive = MakeBox("Inactive", {0, 0}, {2, 2});
  auto& parentOff = MakeObject("Parent");
  // The child itself is never switched off; its inactive parent must be enough to take its
  // collider out.
  auto& underInactiveParent = parentOff.CreateChild("Child").AddComponent<engine::BoxCollider2D>();
  // Has the same place and size as the disabled and inactive boxes, so their misses can't be
  // blamed on geometry.
  auto& live = MakeBox("Live", {0, 0}, {2, 2});
  disabled.SetEnabled(false);
  inactive.gameObject().SetActive(false);
  parentOff.SetActive(false);
  EXPECT_FALSE(disabled.OverlapPoint({0, 0}));
  EXPECT_FALSE(inactive.OverlapPoint({0, 0}));
  EXPECT_FALSE(underInactiveParent.OverlapPoint({0, 0}));
  EXPECT_TRUE(live.OverlapPoint({0, 0}));
  // Enabling takes effect at once, without a frame in between.
  disabled.SetEnabled(true);
  EXPECT_TRUE(disabled.OverlapPoint({0, 0}));
}

TEST_F(ColliderTest, SegmentsEnterShapesAtTheirOutline) {
  auto& box = MakeBox("Box", {5, 0}, {2, 2});
  // A quarter turn leaves the square's outline unchanged but swaps its local axes, so the normal
  // is right only if it is turned back into world space.
  box.transform().SetLocalRotation(90);
  auto& circle = MakeObject("Circle", {0, 5}).AddComponent<engine::CircleCollider2D>();
  circle.SetRadius(1);
  engine::SegmentHit hit;
  ASSERT_TRUE(box.CastSegment({0, 0}, {10, 0}, hit));
  // The fraction is measured along the segment: the box's left side is at x = 4 on a path of
  // length 10. The circle's lowest point, y = 4, gives the same value further down.
  EXPECT_NEAR(hit.fraction, 0.4f, 1e-5f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-5f);
  ASSERT_TRUE(circle.CastSegment({0, 0}, {0, 10}, hit));
  EXPECT_NEAR(hit.fraction, 0.4f, 1e-5f);
  EXPECT_NEAR(hit.normal.y, -1, 1e-5f);
  // A start inside the shape counts as a hit at the very beginning of the segment.
  ASSERT_TRUE(box.CastSegment({5, 0}, {5, 10}, hit));  // starts inside
  EXPECT_EQ(hit.fraction, 0);
  // The segment ends at y = 3.9, just short of the circle at 4, so the test must not extend it
  // into an endless ray.
  EXPECT_FALSE(circle.CastSegment({0, 0}, {0, 3.9f}, hit));
}

}  // namespace
