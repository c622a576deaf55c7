// Point in polygon: convex and concave outlines, and the half-open edge
// rule that gives every point on a shared edge or corner to exactly one of
// the polygons that meet there.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/physics/PolygonMath.h"

namespace {

using engine::PolygonMath;
using engine::Vector2;

const std::vector<Vector2> kSquare{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
// An L: the square with its top-right quarter cut away (concave corner at 1,1).
const std::vector<Vector2> kL{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
// A chevron pointing up with a deep notch from below (concave corner at 2,2).
const std::vector<Vector2> kChevron{{0, 0}, {2, 2}, {4, 0}, {2, 4}};

struct PointCase {
  const char* name;
  const std::vector<Vector2>* polygon;
  Vector2 point;
  bool inside;
};

class PointInPolygon : public ::testing::TestWithParam<PointCase> {};

TEST_P(PointInPolygon, EvenOddAnswer) {
  const PointCase& c = GetParam();
  EXPECT_EQ(PolygonMath::ContainsEvenOdd(*c.polygon, c.point), c.inside) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, PointInPolygon,
                         ::testing::Values(PointCase{"square centre", &kSquare, {1, 1}, true},
                                           PointCase{"square left of it", &kSquare, {-0.5f, 1}, false},
                                           PointCase{"square above it", &kSquare, {1, 2.5f}, false},
                                           PointCase{"L lower arm", &kL, {1.5f, 0.5f}, true},
                                           PointCase{"L upper arm", &kL, {0.5f, 1.5f}, true},
                                           PointCase{"L cut-away corner", &kL, {1.5f, 1.5f}, false},
                                           PointCase{"chevron left wing", &kChevron, {1, 1.5f}, true},
                                           PointCase{"chevron notch below the inner corner", &kChevron, {2, 1}, false},
                                           PointCase{"chevron above the inner corner", &kChevron, {2, 3}, true},
                                           PointCase{
                                               "chevron level with both wing tips", &kChevron, {3.5f, 0.0f}, false}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(PointInPolygonEdges, EveryPointOnSharedEdgesAndCornersBelongsToExactlyOneCell) {
  // A 3 × 3 grid of unit cells, some with slanted shared edges: cell (i, j)
  // is a quadrilateral whose corners are jittered grid points, the same
  // jittered point for every cell that shares the corner.
  auto corner = [](int i, int j) {
    return Vector2{static_cast<float>(i) + 0.13f * static_cast<float>((i * 7 + j * 3) % 3) - 0.1f,
                   static_cast<float>(j) + 0.11f * static_cast<float>((i * 5 + j * 2) % 3) - 0.1f};
  };
  std::vector<std::vector<Vector2>> cells;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      cells.push_back({corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1)});

  // Points on the inner corners and along the inner edges.
  std::vector<Vector2> probes;
  for (int i = 1; i < 3; ++i)
    for (int j = 1; j < 3; ++j) probes.push_back(corner(i, j));
  for (int i = 0; i < 3; ++i)
    for (int j = 1; j < 3; ++j)
      for (const float t : {0.25f, 0.5f, 0.75f}) {
        probes.push_back(Vector2::Lerp(corner(i, j), corner(i + 1, j), t));  // horizontal-ish edges
        probes.push_back(Vector2::Lerp(corner(j, i), corner(j, i + 1), t));  // vertical-ish edges
      }
  for (const Vector2& p : probes) {
    int owners = 0;
    for (const auto& cell : cells) owners += PolygonMath::ContainsEvenOdd(cell, p) ? 1 : 0;
    EXPECT_EQ(owners, 1) << "point " << p.x << "," << p.y;
  }
}

TEST(PointInPolygonEdges, TooFewPointsHoldNothing) {
  EXPECT_FALSE(PolygonMath::ContainsEvenOdd({}, {0, 0}));
  EXPECT_FALSE(PolygonMath::ContainsEvenOdd({{0, 0}, {1, 1}}, {0.5f, 0.5f}));
}

TEST(SegmentEdgeCrossing, FindsTheNearestEdgeWithANormalFacingTheStart) {
  engine::SegmentHit hit;
  ASSERT_TRUE(PolygonMath::FirstEdgeCrossing(kSquare, {-2, 1}, {4, 1}, hit));
  EXPECT_NEAR(hit.fraction, 2.0f / 6.0f, 1e-6f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-6f);
  EXPECT_NEAR(hit.normal.y, 0, 1e-6f);
  EXPECT_FALSE(PolygonMath::FirstEdgeCrossing(kSquare, {-2, 3}, {4, 3}, hit));
}

}  // namespace
