// A caption on a banner that grows and settles ("Time's up!", "Game over")
// is drawn at every scale of the banner, not only at its resting size: the
// white glyphs show over the red banner while it is smaller or larger.

#include <gtest/gtest.h>

#include "SdlEngineHarness.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;

constexpr Color kSea = Color::FromBytes(20, 40, 60);
// Banner and caption differ by only 25 in red, but by 195 in green and 175 in blue, so with the
// tolerance of 30 used below no pixel can count as both.
constexpr Color kBanner = Color::FromBytes(230, 60, 80);
constexpr Color kCaption = Color::FromBytes(255, 255, 255);

struct ScaleCase {
  const char* name;
  float bannerScale;
};

// Each scale runs as a test of its own with a new fixture, so it gets its own window and nothing
// drawn at one scale is there to be reused at the next.
class SdlScaledCaptionTest : public ::testing::TestWithParam<ScaleCase> {
 protected:
  SdlEngineHarness harness{SmallWindow(540, 960)};
};

TEST_P(SdlScaledCaptionTest, TheCaptionShowsOverItsBannerAtEveryScale) {
  ASSERT_TRUE(harness.backend.isOpen()) << harness.backend.lastError();
  const float scale = GetParam().bannerScale;
  harness.LoadScene([scale](engine::Scene& scene) {
    auto& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>().SetBackgroundColor(kSea);

    engine::GameObject& canvasObject = scene.CreateGameObject("Canvas");
    // The reference resolution equals the window size, so one canvas unit is one pixel and the
    // sizes below can be read as pixels.
    canvasObject.AddComponent<engine::Canvas>().SetReferenceResolution({540, 960}, 0);
    canvasObject.AddComponent<engine::RectTransform>();
    engine::GameObject& banner = canvasObject.CreateChild("Banner");
    auto& rect = banner.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({400, 120});
    banner.AddComponent<engine::Image>().SetColor(kBanner);
    // The scale sits on the banner and reaches the caption through its parent. At 1.2 the 400 by
    // 120 banner becomes 480 by 144, which still fits the 540 pixel width.
    banner.transform().SetLocalScale({scale, scale, 1});
    engine::GameObject& caption = banner.CreateChild("Text");
    auto& captionRect = caption.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta make the caption's rectangle exactly the
    // banner's, so the centred text stays in the middle of it.
    captionRect.SetAnchors({0, 0}, {1, 1});
    captionRect.SetSizeDelta({0, 0});
    auto& text = caption.AddComponent<engine::Text>();
    text.SetText("Game over");
    text.SetFontName("NotoSans-Bold");
    text.SetFontSize(60);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(kCaption);
  });
  harness.RunFrames(2);
  const engine::SdlPixels& image = harness.CaptureFrame();
  ASSERT_FALSE(image.empty());

  const engine::Rect banner =
      harness.engine.world().Find("Canvas/Banner")->GetComponent<engine::RectTransform>()->screenRect();
  int captionPixels = 0, bannerPixels = 0;
  // Two pixels are left out on every side, so that a border pixel blended with the sea or rounded
  // outwards does not enter the counts.
  for (int y = static_cast<int>(banner.yMin()) + 2; y < static_cast<int>(banner.yMax()) - 2; ++y)
    for (int x = static_cast<int>(banner.xMin()) + 2; x < static_cast<int>(banner.xMax()) - 2; ++x) {
      const auto pixel = image.AtScreenPoint(x, y);
      captionPixels += NearColor(pixel, kCaption, 30) ? 1 : 0;
      bannerPixels += NearColor(pixel, kBanner, 30) ? 1 : 0;
    }
  EXPECT_GT(bannerPixels, 0) << "the banner is drawn";
  // The glyphs cover a good share of the banner at its resting size; grown
  // or shrunk they cover the same share of it.
  const float share = static_cast<float>(captionPixels) / static_cast<float>(captionPixels + bannerPixels);
  EXPECT_GT(share, 0.08f) << captionPixels << " caption pixels";
  EXPECT_LT(share, 0.6f) << "glyphs, not a filled box";
}

// The last argument turns the case's name into the test's suffix. GoogleTest wants these names
// unique and made of letters, digits or underscores, so a scale such as 0.7 cannot serve as one.
INSTANTIATE_TEST_SUITE_P(Scales, SdlScaledCaptionTest,
                         ::testing::Values(ScaleCase{"Resting", 1.0f}, ScaleCase{"Growing", 0.7f},
                                           ScaleCase{"Overshooting", 1.2f}, ScaleCase{"JustPastResting", 1.03f},
                                           ScaleCase{"ThreeQuarters", 0.75f}, ScaleCase{"Shrunk", 0.85f},
                                           ScaleCase{"Grown", 1.1f}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

}  // namespace
