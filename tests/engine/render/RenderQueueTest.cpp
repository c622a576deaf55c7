// What is drawn, in which order, and where: the render queue, sorting
// layers, sprite bounds and line ribbons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::Vector2;

// Starts from an empty scene, so the render queue holds only what a test creates. MakeSprite adds
// renderers in scene order, and QueueNames turns the collected queue into object names that can be
// compared as a list.
class RenderTest : public EngineTest {
 protected:
  RenderTest() {
    LoadScene([](engine::Scene&) {});
  }

  // Returns the renderer so that a test can go on to disable it, clear its sprite or reach its
  // object. Creation order matters, since it decides between equal sort keys.
  engine::SpriteRenderer& MakeSprite(const std::string& name, const std::string& layer, int order,
                                     engine::GameObject* parent = nullptr) {
    engine::GameObject& o = parent ? parent->CreateChild(name) : world().activeScene().CreateGameObject(name);
    auto& renderer = o.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(engine::Sprite::FromTexture(name, "Sprites/" + name, {200, 100}));
    renderer.SetSortingLayerName(layer);
    renderer.SetSortingOrder(order);
    return renderer;
  }
  std::vector<std::string> QueueNames() {
    std::vector<std::string> names;
    for (engine::Renderer* r : engine::RenderQueue::Collect(engine)) names.push_back(r->gameObject().name());
    return names;
  }
};

TEST_F(RenderTest, QueueSortsByLayerThenOrderThenSceneOrderAndSkipsWhatIsNotDrawn) {
  engine::SortingLayers::Current().SetLayers({"Background", "States", "Highlighted"});
  // The order of -3 does not bring it forward: the layer is compared first, and order counts only
  // within a layer.
  MakeSprite("Highlight", "Highlighted", -3);
  auto& map = MakeSprite("Map", "Background", 0);
  // Being a child of Map does not tie Goa to the Background layer; it sorts by its own layer and
  // order.
  MakeSprite("Goa", "States", 2, &map.gameObject());
  MakeSprite("Assam", "States", 1);
  MakeSprite("Bihar", "States", 2);  // same key as Goa, but later in the scene
  MakeSprite("Unknown", "NoSuchLayer", 0);
  // The next three are left out for different reasons: a disabled renderer, an inactive object and
  // a missing sprite.
  MakeSprite("Hidden", "States", 0).SetEnabled(false);
  MakeSprite("Inactive", "States", 0).gameObject().SetActive(false);
  MakeSprite("Empty", "States", 0).SetSprite(nullptr);
  // "Default" was put first, so an unknown layer draws first too.
  EXPECT_EQ(engine::SortingLayers::Current().names().front(), "Default");
  // Unknown falls back to Default at index 0, Map follows in Background, then States runs by order
  // 1, 2, 2, and Highlighted comes last.
  EXPECT_EQ(QueueNames(), (std::vector<std::string>{"Unknown", "Map", "Assam", "Goa", "Bihar", "Highlight"}));
  EXPECT_TRUE(log.Contains("Sorting layer 'NoSuchLayer' is not defined"));
}

TEST_F(RenderTest, ChangingTheLayerListReordersExistingRenderers) {
  // Both renderers exist before either list is set, so their place has to follow the current list
  // and not an index fixed when the layer name was given.
  auto& a = MakeSprite("A", "Front", 0);
  MakeSprite("B", "Back", 0);
  engine::SortingLayers::Current().SetLayers({"Back", "Front"});
  EXPECT_EQ(QueueNames(), (std::vector<std::string>{"B", "A"}));
  engine::SortingLayers::Current().SetLayers({"Front", "Back"});
  EXPECT_EQ(QueueNames(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(a.sortingLayerIndex(), 1);  // Default is at 0
}

TEST_F(RenderTest, SortingLayerListRefusesRepeatedAndEmptyNames) {
  auto& layers = engine::SortingLayers::Current();
  // Default keeps the position it is given here, index 1, instead of being put in front as happens
  // when a list leaves it out.
  ASSERT_TRUE(layers.SetLayers({"Background", "Default", "UI"}));
  EXPECT_FALSE(layers.SetLayers({"A", "A"}));
  EXPECT_FALSE(layers.SetLayers({""}));
  // The refused lists changed nothing: the last accepted one is still in force.
  EXPECT_EQ(layers.names(), (std::vector<std::string>{"Background", "Default", "UI"}));
  // SortIndexOf answers with the index of Default for an unknown name so that it can still be
  // sorted, while IndexOf reports -1 so that a caller can tell it is missing.
  EXPECT_EQ(layers.SortIndexOf("Missing"), 1);
  EXPECT_EQ(layers.IndexOf("Missing"), -1);
}

// One placement of a 2 × 1 unit sprite on an object at (10, 20). The expected box is its
// lower-left corner followed by width and height, in world units.
struct BoundsCase {
  const char* name;
  Vector2 pivot;
  // Mirrors about the pivot and not about the centre of the image, so it moves the box whenever
  // the pivot is off centre.
  bool flipX;
  engine::Vector3 scale;
  float rotationDegrees;
  engine::Rect expected;
};

class SpriteBounds : public RenderTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(SpriteBounds, WorldBoxOfTheDrawnRectangle) {
  const BoundsCase& c = GetParam();
  auto& o = world().activeScene().CreateGameObject("Piece");
  o.transform().SetLocalPosition({10, 20, 0});
  o.transform().SetLocalScale(c.scale);
  o.transform().SetLocalRotation(c.rotationDegrees);
  auto& renderer = o.AddComponent<engine::SpriteRenderer>();
  // 200 × 100 pixels at 100 pixels per unit: 2 × 1 world units.
  renderer.SetSprite(engine::Sprite::FromTexture("piece", "Sprites/piece", {200, 100}, c.pivot));
  renderer.SetFlipX(c.flipX);
  const engine::Rect b = renderer.bounds();
  EXPECT_NEAR(b.x, c.expected.x, 1e-4f) << c.name;
  EXPECT_NEAR(b.y, c.expected.y, 1e-4f) << c.name;
  EXPECT_NEAR(b.width, c.expected.width, 1e-4f) << c.name;
  EXPECT_NEAR(b.height, c.expected.height, 1e-4f) << c.name;
}

// Centre pivot: 10 - 1 = 9 and 20 - 0.5 = 19.5. Flipping about a left-hand pivot puts the 2 units
// on the other side, so x = 10 - 2 = 8. Scale 3 gives 6 × 3 starting at 10 - 3 = 7 and 20 - 1.5 =
// 18.5. A quarter turn swaps the sides: 1 × 2 from (9.5, 19).
INSTANTIATE_TEST_SUITE_P(
    PivotsFlipsTransforms, SpriteBounds,
    ::testing::Values(BoundsCase{"centre pivot", {0.5f, 0.5f}, false, {1, 1, 1}, 0, {9, 19.5f, 2, 1}},
                      BoundsCase{"bottom-left pivot", {0, 0}, false, {1, 1, 1}, 0, {10, 20, 2, 1}},
                      BoundsCase{"bottom-left pivot flipped", {0, 0}, true, {1, 1, 1}, 0, {8, 20, 2, 1}},
                      BoundsCase{"scaled 3", {0.5f, 0.5f}, false, {3, 3, 1}, 0, {7, 18.5f, 6, 3}},
                      BoundsCase{"turned 90", {0.5f, 0.5f}, false, {1, 1, 1}, 90, {9.5f, 19, 1, 2}}));

TEST_F(RenderTest, MeshSpriteBoundsCoverItsVertices) {
  auto sprite = engine::Sprite::FromMesh("Goa", {{-1, 0}, {2, 0}, {0, 3}}, {0, 1, 2});
  ASSERT_NE(sprite, nullptr);
  // The vertices span x from -1 to 2 and y from 0 to 3, hence 3 × 3 from (-1, 0). The object at
  // (5, 5) then shifts that corner to (4, 5).
  EXPECT_EQ(sprite->localBounds(), (engine::Rect{-1, 0, 3, 3}));
  auto& o = world().activeScene().CreateGameObject("Goa");
  o.transform().SetLocalPosition({5, 5, 0});
  auto& renderer = o.AddComponent<engine::SpriteRenderer>();
  renderer.SetSprite(sprite);
  EXPECT_EQ(renderer.bounds(), (engine::Rect{4, 5, 3, 3}));
  // Index 1 points past the single vertex; in the next call, two indices do not make up a whole
  // triangle. Both give null instead of a sprite.
  EXPECT_EQ(engine::Sprite::FromMesh("Bad", {{0, 0}}, {0, 0, 1}), nullptr);
  EXPECT_EQ(engine::Sprite::FromMesh("Bad", {{0, 0}}, {0, 0}), nullptr);
}

TEST_F(RenderTest, ColoursAboveOneAreKeptAndSaturateWhenDrawn) {
  auto& renderer = MakeSprite("Coin", "Default", 0);
  renderer.SetColor({1.5f, 0.5f, -0.2f, 1});
  // The stored colour is not clamped, so values outside 0..1 survive until ToByte limits them to
  // 0..255.
  EXPECT_FLOAT_EQ(renderer.color().r, 1.5f);
  EXPECT_EQ(engine::Color::ToByte(renderer.color().r), 255);
  EXPECT_EQ(engine::Color::ToByte(renderer.color().b), 0);
}

TEST_F(RenderTest, LineRibbonHasTwoSidesPerPointAtHalfTheWidth) {
  auto& o = world().activeScene().CreateGameObject("Ganga River");
  o.transform().SetLocalPosition({100, 0, 0});
  auto& line = o.AddComponent<engine::LineRenderer>();
  // The points are relative to the object, so its x of 100 shows up in every ribbon x below.
  line.SetUseWorldSpace(false);
  line.SetPositions({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}});
  line.SetWidth(2);
  const engine::LineRenderer::Ribbon ribbon = line.BuildRibbon();
  // Three points give 3 × 2 = 6 vertices. Two segments of two triangles each need 2 × 2 × 3 = 12
  // indices.
  ASSERT_EQ(ribbon.vertices.size(), 6u);
  ASSERT_EQ(ribbon.triangles.size(), 12u);
  // Start: straight across; the corner: mitred outwards to (105, -1) and in to (103, 1).
  EXPECT_NEAR(ribbon.vertices[0].y, 1, 1e-5f);
  EXPECT_NEAR(ribbon.vertices[1].y, -1, 1e-5f);
  // Half the width is 1. The left edges of the two segments are the lines y = 1 and x = 103, which
  // meet at (103, 1); the right edges y = -1 and x = 105 meet at (105, -1).
  EXPECT_NEAR(ribbon.vertices[2].x, 103, 1e-4f);
  EXPECT_NEAR(ribbon.vertices[2].y, 1, 1e-4f);
  EXPECT_NEAR(ribbon.vertices[3].x, 105, 1e-4f);
  EXPECT_NEAR(ribbon.vertices[3].y, -1, 1e-4f);
  // The box includes the width: the mitred corner sets xMax and yMin, while yMax stays at 4
  // because the line ends flat at its last point.
  const engine::Rect b = line.bounds();
  EXPECT_NEAR(b.xMin(), 100, 1e-4f);
  EXPECT_NEAR(b.xMax(), 105, 1e-4f);
  EXPECT_NEAR(b.yMin(), -1, 1e-4f);
  EXPECT_NEAR(b.yMax(), 4, 1e-4f);
  // A single point has no segment and so no direction to widen across.
  line.SetPositions({{0, 0, 0}});
  EXPECT_FALSE(line.HasSomethingToDraw());
  EXPECT_TRUE(line.BuildRibbon().vertices.empty());
}

}  // namespace
