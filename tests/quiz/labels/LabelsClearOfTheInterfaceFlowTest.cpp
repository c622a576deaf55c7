// Map names never sit under the game screen's interface: a peak's name
// that would land under the hearts goes below its marker, a city's name
// that would land under the answer box goes above its pin or waits, and a
// name under the interface comes back once the map moves it clear.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quiz/MapLabel.h"
#include "content/Mountains.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "quiz/MapPlaces.h"
#include "quiz/hints/HelpsFixture.h"

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

class LabelsClearOfTheInterfaceTest : public HelpsTest {
 protected:
  // The pictures of the game screen that lie over the map: the hearts, the
  // clock and counters, the question card, the answer box, the buttons.
  std::vector<engine::Rect> GameScreenPictures() const {
    std::vector<engine::Rect> boxes;
    for (const engine::Image* image : Find("Canvas/GameUIPanel")->GetComponentsInChildren<engine::Image>())
      if (image->isActiveAndEnabled() && image->drawColor().a > 0)
        boxes.push_back(image->rectTransform()->screenRect());
    return boxes;
  }
  std::vector<const app::MapLabel*> VisibleNames(engine::GameObject* layer) const {
    std::vector<const app::MapLabel*> names;
    for (const app::MapLabel* label : layer->GetComponentsInChildren<app::MapLabel>())
      if (label->isVisible()) names.push_back(label);
    return names;
  }
  void ExpectNoVisibleNameUnderThePictures(engine::GameObject* layer, const std::string& question) const {
    const std::vector<engine::Rect> pictures = GameScreenPictures();
    ASSERT_FALSE(pictures.empty());
    for (const app::MapLabel* label : VisibleNames(layer))
      for (const engine::Rect& picture : pictures)
        EXPECT_FALSE(Overlap(label->ScreenBoxPixels(), picture))
            << label->text().text() << " lies under the interface (" << question << ")";
  }
};

// Every peak of the catalogue asked for in turn, at the whole-country view:
// no shown name of the peaks or the states lies under the game screen.
TEST_F(LabelsClearOfTheInterfaceTest, NoPeakOrStateNameShowsUnderTheGameScreen) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::MOUNTAIN_NAMES));
  RunFrames(kFramesPerSecond);  // the glide to the whole map
  Mountains catalogue;
  int visiblePeaks = 0;
  for (const auto& peak : catalogue.getAllMountains()) {
    Hub().ShowMountains(peak->Name, 10);
    RunFrames(1);
    ExpectNoVisibleNameUnderThePictures(Layer("mMountains"), peak->Name);
    ExpectNoVisibleNameUnderThePictures(Layer("mStates"), peak->Name);
    visiblePeaks += static_cast<int>(VisibleNames(Layer("mMountains")).size());
  }
  EXPECT_GT(visiblePeaks, 0) << "the peaks' names show where they are clear";
}

// Saltoro Kangri, the northernmost peak, with the map pulled down so that
// its summit lies just under the hearts: its name, above the marker, would
// land on them, and goes below the marker instead.
TEST_F(LabelsClearOfTheInterfaceTest, ANameUnderTheHeartsGoesToTheOtherSideOfItsMarker) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::MOUNTAIN_NAMES));
  RunFrames(kFramesPerSecond);
  Hub().ShowMountains("Saltoro Kangri", 1);
  engine::GameObject* marker = Layer("mMountains")->FindChild("Saltoro Kangri");
  ASSERT_NE(marker, nullptr);
  const app::MapLabel* label = marker->GetComponentInChildren<app::MapLabel>();
  ASSERT_NE(label, nullptr);
  RunFrames(1);
  engine::Camera& camera = *engine::Camera::main();
  const engine::Vector3 summit = marker->transform().position();
  ASSERT_GT(label->ScreenBoxPixels().center().y, camera.WorldToScreenPoint(summit).y) << "the name sits above the peak";

  const engine::Rect heart = Find("Canvas/GameUIPanel/Life2")->GetComponent<engine::RectTransform>()->screenRect();
  const engine::Vector3 home = camera.transform().position();
  const engine::Vector3 target = camera.ScreenToWorldPoint({heart.center().x, heart.yMin() - 6, 0});
  camera.transform().SetPosition({home.x + summit.x - target.x, home.y + summit.y - target.y, home.z});
  RunFrames(1);
  ASSERT_TRUE(label->isVisible());
  const engine::Vector3 peak = camera.WorldToScreenPoint(summit);
  EXPECT_LT(label->ScreenBoxPixels().center().y, peak.y) << "the name went below the summit";
  ExpectNoVisibleNameUnderThePictures(Layer("mMountains"), "Saltoro Kangri under the hearts");
}

// A name moved under the answer box hides, and shows again once a pan
// brings its place back into the clear.
TEST_F(LabelsClearOfTheInterfaceTest, ANameUnderTheAnswerBoxWaitsUntilTheMapMovesItClear) {
  ASSERT_NO_FATAL_FAILURE(StartRoundWith(Question::Label::NONE));
  RunFrames(kFramesPerSecond);
  engine::GameObject* labelObject = Layer("mStates")->FindChild("Maharashtra")->FindChild("Label");
  const app::MapLabel* label = labelObject->GetComponent<app::MapLabel>();
  ASSERT_TRUE(label->isVisible()) << "Maharashtra's name shows at the whole-country view";

  engine::Camera& camera = *engine::Camera::main();
  const engine::Vector3 home = camera.transform().position();
  const engine::Rect box =
      Find("Canvas/GameUIPanel/TopAnswerParchment")->GetComponent<engine::RectTransform>()->screenRect();
  // The camera moved so that the name's point lands in the middle of the answer box.
  const engine::Vector3 name = labelObject->transform().position();
  const engine::Vector3 target = camera.ScreenToWorldPoint({box.center().x, box.center().y, 0});
  camera.transform().SetPosition({home.x + name.x - target.x, home.y + name.y - target.y, home.z});
  RunFrames(1);
  EXPECT_FALSE(label->isVisible());
  EXPECT_TRUE(label->isCoveredByInterface());

  camera.transform().SetPosition(home);
  RunFrames(1);
  EXPECT_TRUE(label->isVisible());
  EXPECT_FALSE(label->isCoveredByInterface());
}

}  // namespace
