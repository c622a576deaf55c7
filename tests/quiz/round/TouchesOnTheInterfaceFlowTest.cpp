// A finger that comes down on the interface of the game screen (the answer
// box, the question card) is the player reaching for the interface: the
// place of the map that lies under it is not picked, held or checked, and
// costs no life. The map is moved so that a wrong place lies right under
// the element; without that the test could pass over open sea.

#include "QuizRoundFixture.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace {

struct InterfaceCase {
  const char* name;
  const char* element;  // path of the element the finger comes down on
};

class TouchOnTheInterfaceTest : public QuizRoundTest, public ::testing::WithParamInterface<InterfaceCase> {
 protected:
  // Pans the camera so that `place`'s own point sits under `pixels`.
  void BringUnder(const engine::GameObject& place, engine::Vector2 pixels) {
    engine::Camera& camera = *engine::Camera::main();
    const engine::Vector2 placePixels = ScreenPoint(place);
    const engine::Vector3 from = camera.ScreenToWorldPoint({placePixels.x, placePixels.y, 0});
    const engine::Vector3 to = camera.ScreenToWorldPoint({pixels.x, pixels.y, 0});
    camera.transform().SetPosition(camera.transform().position() + (from - to));
  }
};

TEST_P(TouchOnTheInterfaceTest, AHoldThatBeginsOnTheElementPicksNothingOnTheMap) {
  const InterfaceCase& c = GetParam();
  StartOnMainMenu();
  StartRound();
  LetTheScreensRest();
  engine::GameObject* wrong = WrongPlace();
  ASSERT_NE(wrong, nullptr);
  const engine::Vector2 at = ScreenPoint(*Find(c.element));
  BringUnder(*wrong, at);
  // The place is truly under the finger, and so is the interface.
  const engine::Vector3 world = engine::Camera::main()->ScreenToWorldPoint({at.x, at.y, 0});
  bool placeUnderFinger = false;
  for (const engine::Collider2D* hit : engine::Physics2D::OverlapPointAll({world.x, world.y}))
    placeUnderFinger = placeUnderFinger || &hit->gameObject() == wrong;
  ASSERT_TRUE(placeUnderFinger) << wrong->name();
  ASSERT_TRUE(engine::EventSystem::Current().IsPointerOverUI(at)) << c.element;
  const engine::Vector3 scale = wrong->transform().localScale();

  mBackend.PressPointer(kFinger, at);
  RunFrames(1 + 2 * kFramesPerSecond);
  EXPECT_FALSE(Hub().isTouched);
  EXPECT_EQ(wrong->transform().localScale(), scale);
  mBackend.ReleasePointer(kFinger, at);
  RunFrames(2);

  EXPECT_EQ(Hub().mLives, Hub().ROUND_LIVES);
  EXPECT_EQ(Hub().mPlayerScore, 0);
  EXPECT_NE(TextAt("Canvas/GameUIPanel/TopAnswerParchment/TopAnswerText").text(),
            Hub().getLocaleSpecificTranslation("wrong"));

  // The same place held on open map still answers: only the interface stops a touch.
  Hold(*wrong, 1.2f);
  EXPECT_EQ(Hub().mLives, Hub().ROUND_LIVES - 1);
}

INSTANTIATE_TEST_SUITE_P(Elements, TouchOnTheInterfaceTest,
                         ::testing::Values(InterfaceCase{"TheAnswerBox", "Canvas/GameUIPanel/TopAnswerParchment"},
                                           InterfaceCase{"TheQuestionCard", "Canvas/GameUIPanel/QuestionPanel"}),
                         [](const ::testing::TestParamInfo<InterfaceCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
