// Answering on the real scene: holding a finger on a place for a second,
// lifting it early, a wrong place, the drag question's three kinds of drop,
// and a round in Hindi where both sides of the check are in the display
// font's codes.

#include "QuizRoundFixture.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace {

struct HoldCase {
  const char* name;
  bool onTheAnswer;
  float seconds;
  int score;  // after the hold
  int lives;  // after the hold
  bool boxSaysWrong;
};

class HoldTest : public QuizRoundTest, public ::testing::WithParamInterface<HoldCase> {};

// The first question of a first round is a state question (Uttar Pradesh).
TEST_P(HoldTest, AHoldOnAPlaceScoresCostsALifeOrNothing) {
  const HoldCase& c = GetParam();
  StartOnMainMenu();
  StartRound();
  engine::GameObject* place = c.onTheAnswer ? AnswerPlace() : WrongPlace();
  ASSERT_NE(place, nullptr);
  const engine::Vector3 scale = place->transform().localScale();
  const std::string layer = place->GetComponent<engine::Renderer>()->sortingLayerName();
  Hold(*place, c.seconds);
  SCOPED_TRACE(place->name());

  EXPECT_EQ(Hub().mPlayerScore, c.score);
  EXPECT_EQ(Hub().mLives, c.lives);
  const std::string box = TextAt("Canvas/GameUIPanel/TopAnswerParchment/TopAnswerText").text();
  if (c.boxSaysWrong) {
    EXPECT_EQ(box, Hub().getLocaleSpecificTranslation("wrong"));
  } else if (c.score == 0) {
    EXPECT_EQ(box, Hub().getLocaleSpecificTranslation(place->name()));  // the name last shown stays
  }
  // The highlight is undone whatever happened.
  EXPECT_EQ(place->transform().localScale(), scale);
  EXPECT_EQ(place->GetComponent<engine::Renderer>()->sortingLayerName(), layer);
  EXPECT_FALSE(Hub().isTouched);
}

INSTANTIATE_TEST_SUITE_P(Holds, HoldTest,
                         ::testing::Values(HoldCase{"RightPlaceForASecond", true, 1.2f, 1, 3, false},
                                           HoldCase{"WrongPlaceForASecond", false, 1.2f, 0, 2, true},
                                           HoldCase{"RightPlaceLiftedEarly", true, 0.5f, 0, 3, false},
                                           HoldCase{"WrongPlaceLiftedEarly", false, 0.5f, 0, 3, false}),
                         [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

TEST_F(QuizRoundTest, WhileTheFingerRestsTheAnswerBoxNamesThePlaceAndTheSelectionIsRaised) {
  StartOnMainMenu();
  StartRound();
  LetTheScreensRest();
  engine::GameObject* place = AnswerPlace();
  ASSERT_NE(place, nullptr);
  const engine::Vector3 scale = place->transform().localScale();
  mBackend.PressPointer(kFinger, ScreenPoint(*place));
  RunFrames(20);
  EXPECT_TRUE(Hub().isTouched);
  EXPECT_EQ(TextAt("Canvas/GameUIPanel/TopAnswerParchment/TopAnswerText").text(), ShownAnswer());
  EXPECT_EQ(place->transform().localScale(), scale + Hub().mScaleChange);
  EXPECT_EQ(place->GetComponent<engine::Renderer>()->sortingLayerName(), "Highlighted");
  EXPECT_EQ(Hub().mPlayerScore, 0);
  mBackend.ReleasePointer(kFinger, ScreenPoint(*place));
  RunFrames(2);
}

// A point of the screen over the sea near the character's resting place.
engine::Vector2 OpenSeaPoint() {
  const engine::Camera& camera = *engine::Camera::main();
  for (float dx = 1.5f; dx < 6; dx += 0.5f) {
    const engine::Vector2 world{6.8f + dx, -11.7f};
    if (engine::Physics2D::OverlapPointAll(world).empty()) return camera.WorldToScreenPoint({world.x, world.y, 0});
  }
  ADD_FAILURE() << "no open sea beside the character";
  return {};
}

TEST_F(QuizRoundTest, TheDragQuestionCountsOnlyADropOnTheAnswer) {
  StartOnMainMenu();
  StartRound();
  while (Current().mQuestion.mType != Question::Type::DROPPABLE) AnswerRight();
  ASSERT_FALSE(HasFailure());
  const int score = Hub().mPlayerScore;
  engine::GameObject& character = *Find(DroppableObject::kObjectName);
  const std::string box = "Canvas/GameUIPanel/TopAnswerParchment/TopAnswerText";

  // On empty map: the box empties, nothing is judged.
  {
    const engine::Vector2 start = ScreenPoint(character), end = OpenSeaPoint();
    mBackend.PressPointer(kFinger, start);
    RunFrames(1);
    for (int step = 1; step <= 12; ++step) {
      mBackend.MovePointer(kFinger, engine::Vector2::Lerp(start, end, static_cast<float>(step) / 12));
      RunFrames(1);
    }
    mBackend.ReleasePointer(kFinger, end);
    RunFrames(2);
  }
  EXPECT_EQ(TextAt(box).text(), "");
  EXPECT_EQ(Hub().mPlayerScore, score);

  // On a wrong place of the kind: "wrong", but no life lost.
  engine::GameObject* wrong = WrongPlace();
  ASSERT_NE(wrong, nullptr);
  Drag(character, *wrong);
  EXPECT_EQ(TextAt(box).text(), Hub().getLocaleSpecificTranslation("wrong"));
  EXPECT_EQ(Hub().mLives, 3);
  EXPECT_EQ(Hub().mPlayerScore, score);

  // On the answer: one more right answer, and the coin moves the round on.
  const int questionNum = Hub().mQuestionNum;
  Drag(character, *AnswerPlace());
  EXPECT_EQ(Hub().mPlayerScore, score + 1);
  EXPECT_EQ(TextAt(box).text(), Hub().getLocaleSpecificTranslation("well_done"));
  EXPECT_TRUE(RunFramesUntil([&] { return Hub().mQuestionNum == questionNum + 1; }, 5 * 60));
}

TEST_F(QuizRoundTest, InHindiTheQuestionAndBothSidesOfTheCheckAreInTheDisplayFontForm) {
  StartOnMainMenu(GameController::HINDI);
  StartRound();
  for (int question = 1; question <= 3; ++question) {
    const std::string expected = ShownAnswer();
    EXPECT_EQ(TextAt("Canvas/GameUIPanel/QuestionPanel/QuestionText").text(),
              UnicodeToKrutidev::UnicodeToKrutiDev(Current().mQuestion.mQuestionText));
    const bool dragged = Current().mQuestion.mType == Question::Type::DROPPABLE;
    log.sink().Clear();
    AnswerRight();
    if (HasFailure()) return;
    if (!dragged) {
      // The expected answer, then the answer box: the same converted text.
      EXPECT_EQ(log.sink().CountContaining("checkAnswer:" + expected + "-"), 2) << expected;
    }
  }
  EXPECT_EQ(Hub().mPlayerScore, 3);
}

}  // namespace
