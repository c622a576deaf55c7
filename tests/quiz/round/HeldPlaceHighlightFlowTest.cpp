// How a held place shows that it is held, on the first round's questions:
// a state grows about its own point, while a river keeps to its course
// (grown about the centre of its bounds it would leave its bed) and is
// marked where it runs: another colour and a wider band along its banks.
// Lifting the finger gives both back their look.

#include "QuizRoundFixture.h"
#include "engine/render/Renderer.h"

namespace {

struct HighlightCase {
  const char* name;
  int answeredBefore;  // questions of the first round answered right first
  Question::Label label;
  bool grows;
  bool band;
};

class HeldPlaceTest : public QuizRoundTest, public ::testing::WithParamInterface<HighlightCase> {};

TEST_P(HeldPlaceTest, TheHeldPlaceIsMarkedAndGivenBackOnLift) {
  const HighlightCase& c = GetParam();
  StartOnMainMenu();
  StartRound();
  LetTheScreensRest();
  for (int i = 0; i < c.answeredBefore; ++i) ASSERT_NO_FATAL_FAILURE(AnswerRight());
  ASSERT_EQ(Current().mQuestion.mLabel, c.label);
  engine::GameObject* place = AnswerPlace();
  ASSERT_NE(place, nullptr);
  engine::Renderer& renderer = *place->GetComponent<engine::Renderer>();
  const engine::Vector3 scale = place->transform().localScale();
  const engine::Color colour = renderer.color();
  engine::GameObject* band = place->FindChild(GameController::kHighlightBandName);
  ASSERT_EQ(band != nullptr, c.band) << place->name();

  const engine::Vector2 at = ScreenPoint(*place);
  mBackend.PressPointer(kFinger, at);
  RunFrames(20);
  ASSERT_TRUE(Hub().isTouched);
  EXPECT_EQ(renderer.sortingLayerName(), "Highlighted");
  if (c.grows) {
    EXPECT_EQ(place->transform().localScale(), scale + Hub().mScaleChange);
  } else {
    EXPECT_EQ(place->transform().localScale(), scale);
    EXPECT_NE(renderer.color(), colour);
  }
  if (band) {
    EXPECT_TRUE(band->activeInHierarchy());
  }

  mBackend.ReleasePointer(kFinger, at);
  RunFrames(2);
  EXPECT_FALSE(Hub().isTouched);
  EXPECT_EQ(place->transform().localScale(), scale);
  EXPECT_EQ(renderer.color(), colour);
  if (band) {
    EXPECT_FALSE(band->activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, HeldPlaceTest,
    ::testing::Values(HighlightCase{"AStateGrows", 0, Question::Label::NONE, true, false},
                      HighlightCase{"ARiverIsMarkedOnItsCourse", 4, Question::Label::RIVER_NAMES, false, true}),
    [](const ::testing::TestParamInfo<HighlightCase>& info) { return std::string(info.param.name); });

}  // namespace
