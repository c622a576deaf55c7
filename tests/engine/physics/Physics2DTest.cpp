// The point query the map uses: filters, the caller's buffer, and the
// order of hits (drawn on top first).

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayerNames.h"
#include "engine/physics/PhysicsTestScene.h"
#include "engine/render/SortingLayers.h"

namespace {

using engine::ContactFilter2D;
using engine::Physics2D;
using engine::RaycastHit2D;

// Queries a small scene of overlapping box colliders and compares the names and order of the hits.
// Each test builds its objects through the scene helpers, then asks Physics2D, mostly through
// HitNames, which casts with a zero direction and so asks what lies at a single point. The
// constructor fixes the sorting layers from bottom to top, and the order tests depend on that
// list: a later name is drawn above an earlier one. The last tests turn to directed casts, where
// distance decides the order, and to the table of layer names behind the filters.
class Physics2DTest : public PhysicsTest {
 protected:
  Physics2DTest() { engine::SortingLayers::Current().SetLayers({"Background", "States", "Default", "Highlighted"}); }

  std::vector<std::string> HitNames(engine::Vector2 point,
                                    const ContactFilter2D& filter = ContactFilter2D::NoFilter()) {
    // Ten slots cap the answer, so a test with more than ten hits at a point needs its own buffer.
    // Only the first count entries are read, since the slots after them hold no hit and have no
    // object to name.
    std::array<RaycastHit2D, 10> hits;
    const int count = Physics2D::Raycast(point, {0, 0}, filter, hits);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(hits[static_cast<size_t>(i)].gameObject()->name());
    return names;
  }
};

// All three boxes cover the origin, so only the mask can separate them. None has a renderer, so
// the two-layer query lists them in scene order, Kerala before KeralaPiece. The point (5, 5) lies
// outside the boxes, which reach only to 1 on each axis.
TEST_F(Physics2DTest, LayerFilterKeepsOnlyTheNamedLayer) {
  ASSERT_TRUE(engine::LayerMask::SetLayerName(8, "States"));
  ASSERT_TRUE(engine::LayerMask::SetLayerName(9, "Puzzle_Pieces"));
  MakeBox("Kerala", {0, 0}, {2, 2}, engine::LayerMask::NameToLayer("States"));
  MakeBox("KeralaPiece", {0, 0}, {2, 2}, engine::LayerMask::NameToLayer("Puzzle_Pieces"));
  MakeBox("Sea", {0, 0}, {2, 2}, 0);
  ContactFilter2D states;
  states.SetLayerMask(engine::LayerMask::GetMask("States"));
  states.useTriggers = true;
  ContactFilter2D either;
  either.SetLayerMask(engine::LayerMask::GetMask("States", "Puzzle_Pieces"));
  EXPECT_EQ(HitNames({0, 0}, states), (std::vector<std::string>{"Kerala"}));
  EXPECT_EQ(HitNames({0, 0}, either), (std::vector<std::string>{"Kerala", "KeralaPiece"}));
  EXPECT_EQ(HitNames({0, 0}).size(), 3u);
  EXPECT_TRUE(HitNames({5, 5}).empty());
}

// A default-constructed filter skips triggers, while NoFilter accepts them. The two are therefore
// not interchangeable, although neither names a layer.
TEST_F(Physics2DTest, TriggersAreLeftOutUnlessTheFilterTakesThem) {
  MakeBox("Trigger", {0, 0}, {2, 2}).SetIsTrigger(true);
  MakeBox("Solid", {0, 0}, {2, 2});
  EXPECT_EQ(HitNames({0, 0}, ContactFilter2D{}), (std::vector<std::string>{"Solid"}));
  EXPECT_EQ(HitNames({0, 0}, ContactFilter2D::NoFilter()).size(), 2u);
}

// Twelve boxes with orders 0 to 11 compete for ten slots. The hits must be ranked before they are
// cut to the buffer size: Box11 down to Box2 stay, and Box1 and Box0 drop out.
TEST_F(Physics2DTest, FillsAtMostTheBufferWithTheTopmostAndClearsTheRest) {
  for (int i = 0; i < 12; ++i) Draw(MakeBox("Box" + std::to_string(i), {0, 0}, {2, 2}).gameObject(), "Default", i);
  std::array<RaycastHit2D, 10> hits;
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 0}, ContactFilter2D::NoFilter(), hits), 10);
  EXPECT_EQ(hits[0].gameObject()->name(), "Box11");
  EXPECT_EQ(hits[9].gameObject()->name(), "Box2");
  std::array<RaycastHit2D, 3> small;
  // Fills the buffer with a real hit first, so the check after the miss proves that the query
  // resets old entries instead of leaving them untouched.
  small.fill(hits[0]);
  EXPECT_EQ(Physics2D::Raycast({5, 5}, {0, 0}, ContactFilter2D::NoFilter(), small), 0);
  for (const RaycastHit2D& h : small) EXPECT_FALSE(h);
  // A null buffer gives 0 even when a capacity of ten is claimed and boxes lie at the point.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 0}, ContactFilter2D::NoFilter(), nullptr, 10), 0);
}

TEST_F(Physics2DTest, HitsComeTopmostFirstBySortingLayerOrderThenSceneOrder) {
  // Created in a scrambled order so neither creation nor scene order alone
  // gives the expected answer.
  Draw(MakeBox("StateLow", {0, 0}, {2, 2}).gameObject(), "States", 0);
  MakeBox("NoRendererFirst", {0, 0}, {2, 2});
  // The sorting layer is compared before the order, so -5 on the top layer still beats 3 on
  // States, and 100 on Background still comes below 0 on States.
  Draw(MakeBox("Highlighted", {0, 0}, {2, 2}).gameObject(), "Highlighted", -5);
  Draw(MakeBox("StateHigh", {0, 0}, {2, 2}).gameObject(), "States", 3);
  Draw(MakeBox("Background", {0, 0}, {2, 2}).gameObject(), "Background", 100);
  Draw(MakeBox("TieEarlier", {0, 0}, {2, 2}).gameObject(), "States", 1);
  // With equal layer and order, the object later in the scene comes first. Colliders without a
  // renderer go the other way, earlier first, and follow all the drawn ones.
  Draw(MakeBox("TieLater", {0, 0}, {2, 2}).gameObject(), "States", 1);
  MakeBox("NoRendererSecond", {0, 0}, {2, 2});
  auto& hidden = MakeBox("DisabledRenderer", {0, 0}, {2, 2});
  Draw(hidden.gameObject(), "Highlighted", 50).SetEnabled(false);
  const std::vector<std::string> expected{"Highlighted", "StateHigh",  "TieLater",        "TieEarlier",
                                          "StateLow",    "Background", "NoRendererFirst", "NoRendererSecond"};
  // Nine hits, the buffer holds ten; the disabled renderer counts as none.
  std::vector<std::string> names = HitNames({0, 0});
  // Stops the test here on a wrong count, because back and pop_back on an empty vector are
  // undefined.
  ASSERT_EQ(names.size(), 9u);
  EXPECT_EQ(names.back(), "DisabledRenderer");
  names.pop_back();
  EXPECT_EQ(names, expected);
  EXPECT_EQ(HitNames({0, 0}), HitNames({0, 0}));  // the same every time
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject().name(), "Highlighted");
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 9u);
}

// Jharkhand leads at first by its order, 1 against 0. The layer change between two queries must
// show in the second, so a ranking kept from the first would fail.
TEST_F(Physics2DTest, RaisingASortingLayerBringsTheObjectToTheTop) {
  auto& low = Draw(MakeBox("Bihar", {0, 0}, {2, 2}).gameObject(), "States", 0);
  Draw(MakeBox("Jharkhand", {0, 0}, {2, 2}).gameObject(), "States", 1);
  EXPECT_EQ(HitNames({0, 0}).front(), "Jharkhand");
  low.SetSortingLayerName("Highlighted");
  EXPECT_EQ(HitNames({0, 0}).front(), "Bihar");
}

TEST_F(Physics2DTest, InactiveDisabledAndLaterDestroyedCollidersAreNotHit) {
  MakeBox("Off", {0, 0}, {2, 2}).gameObject().SetActive(false);
  MakeBox("Disabled", {0, 0}, {2, 2}).SetEnabled(false);
  auto& doomed = MakeBox("Doomed", {0, 0}, {2, 2});
  MakeBox("On", {0, 0}, {2, 2});
  // One frame runs between Destroy and the query, so this test says nothing about a hit within the
  // same frame. The doomed reference must not be used after that frame.
  engine::GameObject::Destroy(&doomed.gameObject());
  RunFrames(1);
  EXPECT_EQ(HitNames({0, 0}), (std::vector<std::string>{"On"}));
}

TEST_F(Physics2DTest, DirectedCastsReturnHitsNearestFirstWithinTheDistance) {
  MakeBox("Far", {8, 0}, {1, 1});
  MakeBox("Near", {3, 0}, {1, 1});
  MakeBox("Beside", {3, 3}, {1, 1});
  std::array<RaycastHit2D, 4> hits;
  ASSERT_EQ(Physics2D::Raycast({0, 0}, {2, 0}, ContactFilter2D::NoFilter(), hits), 2);
  EXPECT_EQ(hits[0].gameObject()->name(), "Near");
  // The direction has length 2, yet the distance is 2.5 and not 1.25: distances are in world
  // units, whatever the length of the direction.
  EXPECT_NEAR(hits[0].distance, 2.5f, 1e-5f);
  EXPECT_NEAR(hits[0].point.x, 2.5f, 1e-5f);
  EXPECT_EQ(hits[1].gameObject()->name(), "Far");
  // A limit of 5 keeps Near at 2.5 and drops Far, whose near face is at 7.5.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, ContactFilter2D::NoFilter(), hits, 5.0f), 1);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
}

struct LayerNameCase {
  int layer;
  const char* name;
};

// A plain TEST without the fixture, so the lookups run with no engine set up and answer from the
// built-in names. An unknown name gives -1 as a layer and adds no bit to a mask; Default and UI
// together give 1 + 32 = 33.
TEST(LayerMaskNames, DefaultsWithoutAnEngine) {
  for (const LayerNameCase& c :
       {LayerNameCase{0, "Default"}, LayerNameCase{1, "TransparentFX"}, LayerNameCase{2, "Ignore Raycast"},
        LayerNameCase{4, "Water"}, LayerNameCase{5, "UI"}}) {
    EXPECT_EQ(engine::LayerMask::NameToLayer(c.name), c.layer);
    EXPECT_EQ(engine::LayerMask::LayerToName(c.layer), c.name);
  }
  EXPECT_EQ(engine::LayerMask::NameToLayer("States"), -1);
  EXPECT_EQ(engine::LayerMask::LayerToName(3), "");
  EXPECT_EQ(engine::LayerMask::LayerToName(40), "");
  EXPECT_EQ(engine::LayerMask::GetMask("Default", "UI"), (1 << 0) | (1 << 5));
  EXPECT_EQ(engine::LayerMask::GetMask("Nowhere"), 0);
  EXPECT_TRUE(engine::LayerMask(engine::LayerMask::kEverything).Contains(31));
  EXPECT_FALSE(engine::LayerMask(1 << 3).Contains(2));
}

// A name may belong to one layer only, and layers run from 0 to 31. The refused calls leave States
// on layer 8, and the shared defaults never learn the name.
TEST_F(Physics2DTest, LayerNamesRefuseClashesAndRangesAndStayInTheirEngine) {
  EXPECT_TRUE(engine::LayerMask::SetLayerName(8, "States"));
  EXPECT_FALSE(engine::LayerMask::SetLayerName(9, "States"));
  EXPECT_FALSE(engine::LayerMask::SetLayerName(32, "Beyond"));
  EXPECT_EQ(engine::LayerMask::NameToLayer("States"), 8);
  EXPECT_EQ(engine::PhysicsLayerNames::Defaults().NameToLayer("States"), -1);
}

}  // namespace
