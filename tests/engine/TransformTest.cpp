/*
 * Checks that a child's world position is its local one scaled, rotated and then moved by its
 * parent, and that setting a world position undoes this. One parent and child serve all rows,
 * since each row overwrites every input.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"

using engine::Vector3;

class TransformTest : public EngineTest {};

TEST_F(TransformTest, WorldPositionComposesTranslationRotationAndScaleOfParents) {
  struct Case {
    Vector3 parentPosition;
    float parentRotation;
    Vector3 parentScale;
    Vector3 childLocal;
    Vector3 expectedWorld;
  };
  // In the last row, local (1, 0) scaled by 2 is (2, 0), turned by 180 degrees is (-2, 0), and
  // moved by (1, 1) is (-1, 1).
  const Case cases[] = {
      {{0, 0, 0}, 0, {1, 1, 1}, {1, 2, 0}, {1, 2, 0}},
      {{5, -1, 0}, 0, {1, 1, 1}, {1, 2, 0}, {6, 1, 0}},
      {{0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, 0}, 0, {2, 3, 1}, {1, 1, 0}, {2, 3, 0}},
      {{1, 1, 0}, 180, {2, 2, 1}, {1, 0, 0}, {-1, 1, 0}},
  };
  LoadScene([](engine::Scene& s) { s.CreateGameObject("Parent").CreateChild("Child"); });
  auto* parent = world().Find("Parent");
  auto* child = world().Find("Parent/Child");
  for (const Case& c : cases) {
    parent->transform().SetLocalPosition(c.parentPosition);
    parent->transform().SetLocalRotation(c.parentRotation);
    parent->transform().SetLocalScale(c.parentScale);
    child->transform().SetLocalPosition(c.childLocal);
    const Vector3 world = child->transform().position();
    EXPECT_NEAR(world.x, c.expectedWorld.x, 1e-4);
    EXPECT_NEAR(world.y, c.expectedWorld.y, 1e-4);
    // Setting the world position back gives the same local one.
    child->transform().SetPosition(world);
    EXPECT_NEAR(child->transform().localPosition().x, c.childLocal.x, 1e-4);
    EXPECT_NEAR(child->transform().localPosition().y, c.childLocal.y, 1e-4);
    // The point is the child's own position, which is the origin of its local space.
    EXPECT_NEAR(child->transform().InverseTransformPoint(world).x, 0, 1e-4);
  }
}
