// The real game scene drawn through the desktop backend: the map alone and
// each screen and dialog shown the way the game shows them (at anchored
// position (0, 0), the others off screen), written to build/screenshots/
// for a reviewer. The pictures are not compared with references; each is
// checked to show the map (not a blank screen) and the screen's texts.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "GameScreens.h"
#include "SdlEngineHarness.h"
#include "app/scene/GameScene.h"
#include "engine/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "puzzle/HelpfulHintsPanelScript.h"

namespace {

class SdlGameScreenshotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(harness.backend.isOpen()) << harness.backend.lastError();
    // The sign-in tip has been seen: on a fresh device it would slide over
    // the screens while their pictures are taken.
    engine::Settings::Shared().SetInt(HelpfulHintsPanelScript::SIGNIN_TIP_SHOWN, 1);
    app::RegisterGameScenes(harness.engine.world());
    ASSERT_TRUE(harness.engine.world().LoadSceneNow(app::kIndiaMapSceneName));
    harness.RunFrames(1);
  }
  engine::World& world() { return harness.engine.world(); }

  const engine::SdlPixels& Shoot(const std::string& fileName) {
    harness.RunFrames(2);
    const engine::SdlPixels& image = harness.CaptureFrame();
    EXPECT_TRUE(engine::SdlScreenshot::SavePng(image, ScreenshotPath(fileName)));
    return image;
  }

  // The picture is not one flat fill: the map's many colours show through.
  static ::testing::AssertionResult ShowsTheMap(const engine::SdlPixels& image) {
    std::map<std::tuple<int, int, int>, int> colours;
    for (int y = 0; y < image.height; y += 3)
      for (int x = 0; x < image.width; x += 3) {
        const auto p = image.At(x, y);
        ++colours[{p.r / 8, p.g / 8, p.b / 8}];
      }
    int commonest = 0, samples = 0;
    for (const auto& entry : colours) {
      commonest = std::max(commonest, entry.second);
      samples += entry.second;
    }
    if (colours.size() >= 40 && commonest < samples * 9 / 10) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << colours.size() << " colours, the commonest covers " << commonest << " of "
                                         << samples << " samples";
  }

  // Pixels of the text's own colour inside its rectangle: its glyphs.
  static int InkOf(const engine::Text& text, const engine::SdlPixels& image) {
    const engine::Rect r = text.gameObject().GetComponent<engine::RectTransform>()->screenRect();
    int ink = 0;
    for (int y = std::max(0, static_cast<int>(r.yMin())); y < std::min(image.height, static_cast<int>(r.yMax())); ++y)
      for (int x = std::max(0, static_cast<int>(r.xMin())); x < std::min(image.width, static_cast<int>(r.xMax())); ++x)
        ink += NearColor(image.AtScreenPoint(x, y), text.drawColor(), 24) ? 1 : 0;
    return ink;
  }

  // Every shown, non-empty text under `root` that lies on screen has glyphs drawn.
  void ExpectTextsDrawn(const engine::GameObject& root, const engine::SdlPixels& image) {
    int shown = 0;
    std::vector<std::string> missing;
    for (engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
      if (!text->isActiveAndEnabled() || text->text().empty()) continue;
      const engine::Rect r = text->gameObject().GetComponent<engine::RectTransform>()->screenRect();
      if (r.xMax() <= 0 || r.xMin() >= static_cast<float>(image.width)) continue;
      ++shown;
      if (InkOf(*text, image) < 15) missing.push_back(text->gameObject().name() + " \"" + text->text() + "\"");
    }
    EXPECT_GT(shown, 0) << root.name() << " shows some text";
    EXPECT_TRUE(missing.empty()) << root.name() << ": no glyphs for " << ::testing::PrintToString(missing);
  }

  SdlEngineHarness harness{SmallWindow(540, 960)};
};

TEST_F(SdlGameScreenshotsTest, TheMapAlone) {
  game_screens::ShowScreen(world(), "");
  const engine::SdlPixels& image = Shoot("map.png");
  EXPECT_TRUE(ShowsTheMap(image));
}

TEST_F(SdlGameScreenshotsTest, EveryScreenOverTheMap) {
  for (const std::string& screen : game_screens::ScreenNames()) {
    SCOPED_TRACE(screen);
    ASSERT_TRUE(game_screens::ShowScreen(world(), screen));
    const engine::SdlPixels& image = Shoot(screen + ".png");
    EXPECT_TRUE(ShowsTheMap(image));
    ExpectTextsDrawn(*world().Find("Canvas/" + screen), image);
  }
}

TEST_F(SdlGameScreenshotsTest, EveryDialogOverTheMainMenu) {
  const struct {
    const char* dialog;
    const char* illustration;  // the animated dialog shows one of its five
  } dialogs[] = {{"DialogPanel", nullptr}, {"AnimatedDialogPanel", "LikeAnimation"}};
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.dialog);
    ASSERT_TRUE(game_screens::ShowScreen(world(), "MainMenuUIPanel"));
    engine::GameObject* dialog = game_screens::FindDialog(world(), d.dialog);
    ASSERT_NE(dialog, nullptr);
    // What a caller fills in before it opens a dialog.
    dialog->FindChild("Window/DialogTitleText")->GetComponent<engine::Text>()->SetText("Out of lives!");
    dialog->FindChild("Window/DialogMsgText")->GetComponent<engine::Text>()->SetText("One gem for three lives?");
    if (d.illustration) dialog->FindChild(std::string("Window/") + d.illustration)->SetActive(true);
    ASSERT_TRUE(game_screens::ShowDialog(world(), d.dialog));
    const engine::SdlPixels& image = Shoot(std::string(d.dialog) + ".png");
    EXPECT_TRUE(ShowsTheMap(image));
    ExpectTextsDrawn(*dialog, image);
  }
}

}  // namespace
