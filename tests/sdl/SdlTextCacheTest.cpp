// A UI text's texture is made once and made again only when its glyphs
// would look different; colour changes and moving panels cost nothing.

#include <gtest/gtest.h>

#include <functional>

#include "SdlEngineHarness.h"
#include "engine/Transform.h"
#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Each test starts with a canvas holding one text that has already been drawn, then changes the
// text or its rectangle, runs frames and reads the cache's counters. The rebuild counter tells
// whether a change cost a new texture, and the entry counter whether the texture is still held.
// Frames must run between a change and a check, since the tests see the cache's work only through
// drawn frames.
class SdlTextCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(harness.backend.isOpen()) << harness.backend.lastError();
    harness.LoadScene([this](engine::Scene& scene) {
      auto& canvas = scene.CreateGameObject("Canvas");
      canvas.AddComponent<engine::RectTransform>();
      canvas.AddComponent<engine::Canvas>().SetReferenceResolution({1080, 1920}, 0.5f);
      textObject = &canvas.CreateChild("QuestionText");
      rect = &textObject->AddComponent<engine::RectTransform>();
      rect->SetSizeDelta({800, 300});
      text = &textObject->AddComponent<engine::Text>();
      text->SetText("Which river flows through Varanasi?");
      text->SetFontSize(60);
    });
    // Draws the new text before a test begins, so the rebuild count already stands at 1.
    harness.RunFrames(2);
  }
  // A running total that is not reset between steps, so a test either compares with a reading
  // taken before or counts from the first build.
  long long rebuilds() const { return harness.backend.textCache()->rebuildCount(); }

  SdlEngineHarness harness{SmallWindow(108, 192)};
  engine::GameObject* textObject = nullptr;
  engine::RectTransform* rect = nullptr;
  engine::Text* text = nullptr;
};

TEST_F(SdlTextCacheTest, AnUnchangedTextIsMadeOnce) {
  EXPECT_EQ(rebuilds(), 1);
  harness.RunFrames(5);
  EXPECT_EQ(rebuilds(), 1);
}

TEST_F(SdlTextCacheTest, OnlyChangesToTheGlyphsRebuild) {
  struct Case {
    const char* change;
    std::function<void(engine::Text&, engine::RectTransform&)> apply;
    bool rebuilds;
  };
  // The rows share one text and run in order, each starting from what the last one left. "Same
  // string again" changes nothing only because the row before set the same string, and LowerRight
  // differs from the earlier UpperRight in its vertical part alone. Reordering rows can change the
  // expected results.
  const Case cases[] = {
      {"new string", [](auto& t, auto&) { t.SetText("Ganga"); }, true},
      {"same string again", [](auto& t, auto&) { t.SetText("Ganga"); }, false},
      {"font", [](auto& t, auto&) { t.SetFontName("NotoSans-Bold"); }, true},
      {"size", [](auto& t, auto&) { t.SetFontSize(40); }, true},
      {"line alignment", [](auto& t, auto&) { t.SetAlignment(engine::TextAnchor::UpperRight); }, true},
      {"wrap width", [](auto&, auto& r) { r.SetSizeDelta({500, 300}); }, true},
      {"colour", [](auto& t, auto&) { t.SetColor(engine::Color::FromBytes(200, 30, 30)); }, false},
      {"fade", [](auto& t, auto&) { t.SetColor(engine::Color(1, 1, 1, 0.5f)); }, false},
      {"position", [](auto&, auto& r) { r.SetAnchoredPosition({-800, 0}); }, false},
      {"vertical alignment only", [](auto& t, auto&) { t.SetAlignment(engine::TextAnchor::LowerRight); }, false},
      {"pop scale", [](auto&, auto& r) { r.transform().SetLocalScale({1.2f, 1.2f, 1}); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    const long long before = rebuilds();
    c.apply(*text, *rect);
    // Three frames, yet at most one rebuild is expected: a change is paid for once, not on each
    // frame after it.
    harness.RunFrames(3);
    EXPECT_EQ(rebuilds() - before, c.rebuilds ? 1 : 0);
  }
}

TEST_F(SdlTextCacheTest, ATextHiddenForLongIsFreedAndMadeAgainWhenShown) {
  ASSERT_EQ(harness.backend.textCache()->entryCount(), 1);
  textObject->SetActive(false);
  // Runs a little past the eviction limit, so the entry's age has crossed it when the count is
  // read.
  harness.RunFrames(static_cast<int>(engine::SdlTextCache::kEvictAfterFrames) + 2);
  EXPECT_EQ(harness.backend.textCache()->entryCount(), 0);
  textObject->SetActive(true);
  harness.RunFrames(1);
  EXPECT_EQ(harness.backend.textCache()->entryCount(), 1);
  // One build from SetUp and one on being shown again; the hidden frames added none.
  EXPECT_EQ(rebuilds(), 2);
}

}  // namespace
