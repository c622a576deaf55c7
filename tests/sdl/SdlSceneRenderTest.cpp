// The desktop backend draws what the scene holds: meshes filled, ribbons,
// texture sprites, sorting layers and orders, UI images and texts; the
// picture is written to build/screenshots/ for a reviewer.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SdlEngineHarness.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Any two of these six colours are at least 160 apart in some channel, so a probed pixel tells
// clearly which object covers it. Keep that distance when changing one.
constexpr Color kSea = Color::FromBytes(20, 40, 60);
constexpr Color kRed = Color::FromBytes(220, 40, 40);
constexpr Color kGreen = Color::FromBytes(40, 200, 60);
constexpr Color kRiverBlue = Color::FromBytes(50, 110, 230);
constexpr Color kBanner = Color::FromBytes(250, 200, 20);
constexpr Color kTextColor = Color::FromBytes(230, 30, 200);

std::shared_ptr<const engine::Sprite> Square(float size) {
  const float h = size / 2;
  // The corners run counter-clockwise from the lower left, and the two triangles share the
  // diagonal from corner 0 to corner 2. The mesh is centred on its origin, so Square(2) reaches 1
  // unit each way from the object's position.
  return engine::Sprite::FromMesh("square", {{-h, -h}, {h, -h}, {h, h}, {-h, h}}, {0, 1, 2, 0, 2, 3});
}

engine::SpriteRenderer& AddSquare(engine::Scene& scene, const char* name, Vector2 at, Color color,
                                  const char* layer, int order) {
  auto& object = scene.CreateGameObject(name);
  object.transform().SetPosition(Vector3{at.x, at.y, 0});
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.SetSprite(Square(2));
  renderer.SetColor(color);
  renderer.SetSortingLayerName(layer);
  renderer.SetSortingOrder(order);
  return renderer;
}

// Two overlapping squares per row of the picture: the first made (so first
// in scene order) should win where it is expected to, proving it is the
// sort and not the making order that decides.
struct OverlapCase {
  const char* what;
  const char* winnerLayer;
  int winnerOrder;
  const char* loserLayer;
  int loserOrder;
  // False only where layer and order are equal: there the making order itself decides, so the
  // winner has to be made second.
  bool winnerMadeFirst;
};
const OverlapCase kOverlaps[] = {
    {"a later sorting layer wins", "Highlighted", 0, "States", 9, true},
    {"a higher order in the same layer wins", "States", 3, "States", 1, true},
    {"the later in scene order wins a tie", "States", 2, "States", 2, false},
};
// Gives rows at 3, 0.5 and -2. The squares are 2 units high, so a gap of 0.5 stays free between
// rows.
float OverlapRowY(int row) { return 3.0f - 2.5f * static_cast<float>(row); }

// Lays everything out so that the probes of the tests below hit one known object or open sea. The
// camera shows 10 world units over 960 pixels, 96 pixels to a unit, which makes the visible width
// 5.625 units, or about 2.8 to each side of the centre. Moving or resizing anything here can cover
// a point that a test expects to be sea.
void BuildScene(engine::Scene& scene) {
  // The names are listed from back to front: the first overlap case relies on "Highlighted"
  // covering "States" whatever the orders within them are.
  engine::SortingLayers::Current().SetLayers({"Background", "States", "Highlighted"});
  auto& cameraObject = scene.CreateGameObject("Main Camera");
  cameraObject.SetTag(engine::Camera::kMainCameraTag);
  cameraObject.transform().SetPosition(Vector3{0, 0, -10});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetOrthographicSize(5);
  camera.SetBackgroundColor(kSea);

  for (int row = 0; row < static_cast<int>(std::size(kOverlaps)); ++row) {
    const OverlapCase& c = kOverlaps[row];
    const float y = OverlapRowY(row);
    if (c.winnerMadeFirst) {
      // The winner spans x from -2.5 to -0.5 and the loser from -1.5 to 0.5, so they share the
      // strip from -1.5 to -0.5, and each keeps a strip of its own for the colour test.
      AddSquare(scene, "winner", {-1.5f, y}, kGreen, c.winnerLayer, c.winnerOrder);
      AddSquare(scene, "loser", {-0.5f, y}, kRed, c.loserLayer, c.loserOrder);
    } else {
      AddSquare(scene, "loser", {-0.5f, y}, kRed, c.loserLayer, c.loserOrder);
      AddSquare(scene, "winner", {-1.5f, y}, kGreen, c.winnerLayer, c.winnerOrder);
    }
  }

  auto& river = scene.CreateGameObject("river").AddComponent<engine::LineRenderer>();
  river.SetPositions({{-2.5f, -4}, {0, -3.6f}, {2.5f, -4}});
  river.SetWidth(0.4f);
  river.SetColor(kRiverBlue);
  river.SetSortingLayerName("States");

  auto& coinObject = scene.CreateGameObject("coin");
  coinObject.transform().SetPosition(Vector3{2, 3, 0});
  auto& coin = coinObject.AddComponent<engine::SpriteRenderer>();
  // 128 pixels at 100 pixels per unit make the coin 1.28 units wide, with its pivot in the middle.
  coin.SetSprite(engine::Sprite::FromTexture("coin", "Sprites/Coin", {128, 128}, {0.5f, 0.5f}, 100));

  auto& canvasObject = scene.CreateGameObject("Canvas");
  canvasObject.AddComponent<engine::RectTransform>();
  // The window is half the reference size in both directions, so the canvas scale is 0.5 whatever
  // the match value: the banner's 160 units become 80 pixels.
  canvasObject.AddComponent<engine::Canvas>().SetReferenceResolution({1080, 1920}, 0.5f);

  auto& banner = canvasObject.CreateChild("banner");
  auto& bannerRect = banner.AddComponent<engine::RectTransform>();
  // The anchors span the parent's full width along its bottom edge. The size delta is added to
  // that span, so a width of 0 means exactly as wide as the canvas, while 160 is the whole height.
  bannerRect.SetAnchors({0, 0}, {1, 0});
  bannerRect.SetPivot({0.5f, 0});
  bannerRect.SetSizeDelta({0, 160});
  banner.AddComponent<engine::Image>().SetColor(kBanner);

  auto& panel = canvasObject.CreateChild("panel");
  auto& panelRect = panel.AddComponent<engine::RectTransform>();
  panelRect.SetAnchors({1, 0.5f}, {1, 0.5f});
  panelRect.SetPivot({1, 0.5f});
  panelRect.SetAnchoredPosition({-40, 0});
  panelRect.SetSizeDelta({300, 400});
  auto& panelImage = panel.AddComponent<engine::Image>();
  // The last argument gives borders of 40 on each side of the 160 pixel picture. The sliced type
  // set below keeps the corners unstretched and stretches the edges and the middle to fill 300 by
  // 400.
  panelImage.SetSprite(engine::Sprite::FromTexture("panel", "Sprites/UI/Panel", {160, 160}, {0.5f, 0.5f}, 100,
                                                   {40, 40, 40, 40}));
  panelImage.SetType(engine::Image::Type::Sliced);

  auto& title = canvasObject.CreateChild("title");
  auto& titleRect = title.AddComponent<engine::RectTransform>();
  titleRect.SetAnchors({0, 1}, {1, 1});
  titleRect.SetPivot({0.5f, 1});
  titleRect.SetSizeDelta({0, 200});
  auto& text = title.AddComponent<engine::Text>();
  text.SetText("Trivora");
  text.SetFontName("NotoSans-Bold");
  text.SetFontSize(120);
  text.SetAlignment(engine::TextAnchor::MiddleCenter);
  text.SetColor(kTextColor);
}

class SdlSceneRenderTest : public ::testing::Test {
 protected:
  // Runs before each test, so each one probes a newly built scene and its own copy of the picture.
  // A failed ASSERT here makes GoogleTest skip the test body, so no test reads an empty image.
  void SetUp() override {
    ASSERT_TRUE(harness.backend.isOpen()) << harness.backend.lastError();
    harness.LoadScene(BuildScene);
    harness.RunFrames(1);
    image = harness.CaptureFrame();
    ASSERT_FALSE(image.empty());
  }
  // Goes through the main camera, so it is valid only once SetUp has loaded the scene. The result
  // counts y upwards from the bottom, as AtScreenPoint expects.
  Vector2 ScreenOf(Vector2 world) const {
    const Vector3 s = engine::Camera::main()->WorldToScreenPoint(Vector3{world.x, world.y, 0});
    return {s.x, s.y};
  }
  engine::Rect ScreenRectOf(const char* name) {
    return harness.engine.world().Find(std::string("Canvas/") + name)->GetComponent<engine::RectTransform>()->screenRect();
  }

  SdlEngineHarness harness{SmallWindow(540, 960)};
  engine::SdlPixels image;
};

TEST_F(SdlSceneRenderTest, WritesThePictureForReview) {
  const auto file = ScreenshotPath("sdl_scene.png");
  // Has to be an ASSERT: file_size throws when the file does not exist.
  ASSERT_TRUE(engine::SdlScreenshot::SavePng(image, file));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

TEST_F(SdlSceneRenderTest, ScreenAroundTheSceneIsTheCameraBackground) {
  // This point lies right of the squares, which end at x = 0.5, and below the panel, whose lower
  // edge is about 1.04 units under the centre.
  EXPECT_TRUE(PixelIs(image, ScreenOf({1.5f, -1.5f}), kSea));
  EXPECT_TRUE(PixelIs(image, ScreenOf({-2.75f, 1.75f}), kSea));
}

TEST_F(SdlSceneRenderTest, MeshesAreFilledInTheirRendererColour) {
  // The parts of each pair that do not overlap.
  for (int row = 0; row < static_cast<int>(std::size(kOverlaps)); ++row) {
    SCOPED_TRACE(kOverlaps[row].what);
    EXPECT_TRUE(PixelIs(image, ScreenOf({-2.2f, OverlapRowY(row)}), kGreen));
    EXPECT_TRUE(PixelIs(image, ScreenOf({0.2f, OverlapRowY(row) + 0.5f}), kRed));
  }
}

TEST_F(SdlSceneRenderTest, SortingDecidesWhichColourCoversTheOverlap) {
  for (int row = 0; row < static_cast<int>(std::size(kOverlaps)); ++row) {
    SCOPED_TRACE(kOverlaps[row].what);
    // x = -1 is the middle of the shared strip, where both squares are present and only the
    // sorting can make it green.
    EXPECT_TRUE(PixelIs(image, ScreenOf({-1.0f, OverlapRowY(row)}), kGreen));
  }
}

TEST_F(SdlSceneRenderTest, LinesAreDrawnAsRibbonsOfTheirWidth) {
  EXPECT_TRUE(PixelIs(image, ScreenOf({0, -3.6f}), kRiverBlue));
  // Halfway along the first segment, from (-2.5, -4) to (0, -3.6), which shows that the ribbon
  // follows the slope between its points.
  EXPECT_TRUE(PixelIs(image, ScreenOf({-1.25f, -3.8f}), kRiverBlue));
  // Half the 0.4-unit width is 0.2: 0.35 above the centre line is sea.
  EXPECT_TRUE(PixelIs(image, ScreenOf({0, -3.25f}), kSea));
}

TEST_F(SdlSceneRenderTest, TextureSpritesShowTheirPicture) {
  const Vector2 centre = ScreenOf({2, 3});
  const auto p = image.AtScreenPoint(static_cast<int>(centre.x), static_cast<int>(centre.y));
  EXPECT_FALSE(NearColor(p, kSea, 20)) << int(p.r) << "," << int(p.g) << "," << int(p.b);
  // y = 3.8 is above the coin's top at 3.64 and still below the title's rectangle, which starts
  // near 3.96.
  EXPECT_TRUE(PixelIs(image, ScreenOf({2, 3.8f}), kSea)) << "the 1.28-unit coin ends 0.64 from its centre";
}

TEST_F(SdlSceneRenderTest, UiImagesCoverTheirRectangles) {
  const engine::Rect banner = ScreenRectOf("banner");
  EXPECT_TRUE(PixelIs(image, banner.center(), kBanner));
  EXPECT_TRUE(PixelIs(image, {banner.center().x, banner.yMax() + 4}, kSea)) << "the banner is only its height";

  const engine::Rect panel = ScreenRectOf("panel");
  const auto middle = image.AtScreenPoint(static_cast<int>(panel.center().x), static_cast<int>(panel.center().y));
  EXPECT_FALSE(NearColor(middle, kSea, 20)) << "the nine-slice panel's centre is drawn";
  // Four pixels are 8 canvas units at the scale of 0.5, well inside the left border of 40, so this
  // checks an edge slice and not the middle.
  const auto edge = image.AtScreenPoint(static_cast<int>(panel.xMin() + 4), static_cast<int>(panel.center().y));
  EXPECT_FALSE(NearColor(edge, kSea, 20)) << "its stretched left edge too";
}

TEST_F(SdlSceneRenderTest, TextIsDrawnInItsColourInsideItsRectangle) {
  const engine::Rect title = ScreenRectOf("title");
  int textPixels = 0, pixelsInRect = 0;
  for (int y = static_cast<int>(title.yMin()); y < static_cast<int>(title.yMax()); ++y)
    for (int x = static_cast<int>(title.xMin()); x < static_cast<int>(title.xMax()); ++x, ++pixelsInRect)
      textPixels += NearColor(image.AtScreenPoint(x, y), kTextColor, 10) ? 1 : 0;
  // The rectangle is 540 by 100 pixels, so the count must lie between 500 and 27000. The tolerance
  // of 10 leaves out most blended glyph edges, so mainly solid strokes are counted.
  EXPECT_GT(textPixels, 500) << "glyph strokes of the title";
  EXPECT_LT(textPixels, pixelsInRect / 2) << "glyphs, not a filled box";
}

}  // namespace
