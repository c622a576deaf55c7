// Pictures of the map's tiny places and of names kept clear of the
// interface, drawn by the desktop renderer on a 1080 x 1920 window during
// the first question: Lakshadweep and Chandigarh at the closest zoom with
// their names, the small states of the Northeast named, and Saltoro Kangri's
// name gone below its marker where the hearts would cover it.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "SdlGameFixture.h"
#include "quiz/MapLabel.h"
#include "camera/PanAndZoomDetailed.h"
#include "content/MapData.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/GameController.h"

namespace {

std::string Lowercase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

class SdlTinyPlacesTest : public SdlGameTest {
 protected:
  SdlTinyPlacesTest() : SdlGameTest(SmallWindow(1080, 1920)) {}

  GameController& Hub() { return *Controller(); }
  engine::Camera& Camera() { return *engine::Camera::main(); }

  void PlayToFirstQuestion() {
    StartGame([] { engine::Settings::Shared().SetInt(GameController::LONGPRESS_TIP_SHOWN, 1); });
    Click("SkipButton");
    ASSERT_TRUE(RunUntil([this] { return Hub().currentWindow() == GameController::Windows::MODE_SELECTION_SCREEN; }));
    ASSERT_TRUE(RunUntil([] { return engine::Settings::Shared().GetInt(GameController::FIRST_SIGNIN, 0) == 1; }));
    Click("PlayQuizButton", 70);
    Click("PlayButton", 2);
    ASSERT_EQ(Hub().currentWindow(), GameController::Windows::GAME_SCREEN);
    ASSERT_TRUE(RunUntilResting(Hub().mGameUIPanel));
    ASSERT_TRUE(RunUntil([this] { return !Camera().gameObject().GetComponent<PanAndZoomDetailed>()->isGliding(); }));
  }

  // The camera at `size` over `centre` (world units), drawn and saved.
  const engine::SdlPixels& Look(float size, engine::Vector2 centre, const std::string& fileName) {
    Camera().SetOrthographicSize(size);
    Camera().transform().SetPosition({centre.x, centre.y, Camera().transform().position().z});
    harness.RunFrames(2);
    const engine::SdlPixels& image = harness.CaptureFrame();
    EXPECT_TRUE(engine::SdlScreenshot::SavePng(image, ScreenshotPath(fileName)));
    return image;
  }

  const app::MapLabel& LabelOf(const std::string& layer, const std::string& place) {
    engine::GameObject* object = world().Find("Map")->FindChild(layer)->FindChild(place)->FindChild("Label");
    return *object->GetComponent<app::MapLabel>();
  }
  void ExpectNameDrawn(const app::MapLabel& label, const engine::SdlPixels& image) {
    EXPECT_TRUE(label.isVisible()) << label.text().text();
    EXPECT_GT(InkOf(label.text(), image), 40) << label.text().text() << " is not drawn";
  }
};

TEST_F(SdlTinyPlacesTest, TinyPlacesShowTheirNamesCloseUp) {
  ASSERT_NO_FATAL_FAILURE(PlayToFirstQuestion());
  const std::optional<MapData> map = MapData::Load();
  ASSERT_TRUE(map.has_value());
  const float closest = PanAndZoomDetailed::kMinOrthoSize;

  const engine::SdlPixels& islands = Look(
      closest, map->FindRegion("Lakshadweep")->labelAnchor + engine::Vector2{0, 1.5f}, "tiny_places_lakshadweep.png");
  ExpectNameDrawn(LabelOf("mStates", "Lakshadweep"), islands);

  const engine::SdlPixels& chandigarh =
      Look(closest, map->FindRegion("Chandigarh")->labelAnchor, "tiny_places_chandigarh.png");
  ExpectNameDrawn(LabelOf("mStates", "Chandigarh"), chandigarh);

  // The Northeast a little wider than the closest zoom.
  const engine::SdlPixels& northeast =
      Look(closest * 1.2f, map->FindRegion("Manipur")->labelAnchor + engine::Vector2{-1.5f, 1.5f},
           "tiny_places_northeast.png");
  for (const char* state : {"Sikkim", "Nagaland", "Manipur", "Mizoram", "Tripura"}) {
    SCOPED_TRACE(state);
    const app::MapLabel& label = LabelOf("mStates", state);
    const engine::Rect box = label.ScreenBoxPixels();
    const bool onScreen = box.xMin() >= 0 && box.xMax() <= 1080 && box.yMin() >= 0 && box.yMax() <= 1920;
    if (label.isVisible() && onScreen) {
      ExpectNameDrawn(label, northeast);
    } else {
      // Sikkim lies apart from the others, off this picture: its own close look names it.
      const engine::SdlPixels& own =
          Look(closest, map->FindRegion(state)->labelAnchor, "tiny_places_" + Lowercase(state) + ".png");
      ExpectNameDrawn(label, own);
    }
  }
}

TEST_F(SdlTinyPlacesTest, APeakNameThatWouldLieUnderTheHeartsGoesBelowItsMarker) {
  ASSERT_NO_FATAL_FAILURE(PlayToFirstQuestion());
  Hub().mMountains->SetActive(true);
  Hub().ShowMountains("Saltoro Kangri", 1);
  harness.RunFrames(2);
  engine::GameObject* marker = Hub().mMountains->FindChild("Saltoro Kangri");
  ASSERT_NE(marker, nullptr);
  const engine::Vector3 summit = marker->transform().position();
  const engine::Rect heart =
      world().Find("Canvas/GameUIPanel/Life2")->GetComponent<engine::RectTransform>()->screenRect();
  // The map pulled down until the summit sits just under the hearts.
  const engine::Vector3 home = Camera().transform().position();
  const engine::Vector3 target = Camera().ScreenToWorldPoint({heart.center().x, heart.yMin() - 6, 0});
  const engine::Vector2 centre{home.x + summit.x - target.x, home.y + summit.y - target.y};
  const engine::SdlPixels& image = Look(Camera().orthographicSize(), centre, "map_label_clear_of_hearts.png");
  const app::MapLabel& label = *marker->GetComponentInChildren<app::MapLabel>();
  ExpectNameDrawn(label, image);
  EXPECT_LT(label.ScreenBoxPixels().yMax(), heart.yMin()) << "the name is clear of the hearts";
}

}  // namespace
