// What the player sees while holding and after answering, on the real
// scene: the ring under the finger fills over the second a hold needs and
// goes with the finger; a right place flashes while the coin flies, a wrong
// one shakes, and both end exactly as they were.

#include "QuizRoundFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "quiz/HoldRing.h"
#include "quiz/PlaceFeedback.h"

namespace {

// Looked up anew on each call through the current engine, so no reference is kept from one test's
// engine to the next.
HoldRing& Ring() { return *engine::Engine::Current().world().Find("HoldRing")->GetComponent<HoldRing>(); }

struct RingCase {
  // Must stay under the one second a hold needs, or the hold would turn into an answer and the
  // lift check would fail.
  float heldSeconds;
  int litDots;  // of 12
};

class HoldRingTest : public QuizRoundTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(HoldRingTest, TheRingFillsWithTheHoldAndGoesWhenTheFingerLifts) {
  const RingCase& c = GetParam();
  StartOnMainMenu();
  StartRound();
  // Needed here because the press goes straight to the backend; Hold() and Drag() do this wait
  // themselves.
  LetTheScreensRest();
  // A wrong place, so that a hold counted as an answer by mistake would cost a life and show up in
  // the last check.
  engine::GameObject* place = WrongPlace();
  ASSERT_NE(place, nullptr);
  ASSERT_EQ(Ring().dotCount(), 12);
  EXPECT_FALSE(Ring().isShown());
  const engine::Vector2 at = ScreenPoint(*place);
  mBackend.PressPointer(kFinger, at);
  // One frame for the press, then the hold rounded to whole frames: 0.25 s gives 1 + 15, 0.95 s
  // gives 1 + 57. The added 0.5 keeps a product just below a whole number from losing a frame.
  RunFrames(1 + static_cast<int>(c.heldSeconds * kFramesPerSecond + 0.5f));
  ASSERT_TRUE(Hub().isTouched);
  EXPECT_TRUE(Ring().isShown());
  EXPECT_EQ(Ring().litDots(), c.litDots);
  const engine::Vector3 finger = engine::Camera::main()->ScreenToWorldPoint({at.x, at.y, 0});
  EXPECT_NEAR(Ring().transform().position().x, finger.x, 1e-3f);
  EXPECT_NEAR(Ring().transform().position().y, finger.y, 1e-3f);
  mBackend.ReleasePointer(kFinger, at);
  RunFrames(2);
  EXPECT_FALSE(Ring().isShown());
  EXPECT_EQ(Hub().mLives, Hub().ROUND_LIVES) << "lifted before the second: no answer";
}

// The dots follow the held share of the second: 0.25 of 12 is 3. At 0.95 the share is 11.4 and all
// 12 are expected, so the ring is full shortly before the answer.
INSTANTIATE_TEST_SUITE_P(Holds, HoldRingTest,
                         ::testing::Values(RingCase{0.25f, 3}, RingCase{0.5f, 6}, RingCase{0.75f, 9},
                                           RingCase{0.95f, 12}));

TEST_F(QuizRoundTest, ARightPlaceFlashesWhileTheCoinFliesAndEndsInItsOwnColour) {
  StartOnMainMenu();
  StartRound();
  LetTheScreensRest();
  engine::GameObject* place = AnswerPlace();
  ASSERT_NE(place, nullptr);
  engine::Renderer& renderer = *place->GetComponent<engine::Renderer>();
  const engine::Color own = renderer.color();
  const engine::Vector2 at = ScreenPoint(*place);
  mBackend.PressPointer(kFinger, at);
  // Polled frame by frame instead of using Hold(), whose fixed 1.2 seconds would run on into the
  // flash; this stops as soon as the score rises, so the quarter second below counts from the
  // answer.
  ASSERT_TRUE(RunFramesUntil([&] { return Hub().mPlayerScore == 1; }, 2 * kFramesPerSecond));
  mBackend.ReleasePointer(kFinger, at);
  // No frame has run since the release, so it is the answer that hid the ring, not the lift.
  EXPECT_FALSE(Ring().isShown()) << "the ring goes with the answer";
  RunFrames(kFramesPerSecond / 4);
  EXPECT_NE(renderer.color(), own) << "flashing a quarter second in";
  RunFrames(kFramesPerSecond);
  EXPECT_EQ(renderer.color(), own);
}

TEST_F(QuizRoundTest, AWrongPlaceShakesAndComesToRestWhereItWas) {
  StartOnMainMenu();
  StartRound();
  LetTheScreensRest();
  engine::GameObject* place = WrongPlace();
  ASSERT_NE(place, nullptr);
  const engine::Vector3 home = place->transform().localPosition();
  const engine::Color own = place->GetComponent<engine::Renderer>()->color();
  const engine::Vector2 at = ScreenPoint(*place);
  mBackend.PressPointer(kFinger, at);
  ASSERT_TRUE(RunFramesUntil([&] { return Hub().mLives == Hub().ROUND_LIVES - 1; }, 2 * kFramesPerSecond));
  mBackend.ReleasePointer(kFinger, at);
  float furthest = 0;
  // Watches 20 frames one by one and keeps the largest distance to either side, since a single
  // sample could catch the place as it passes its home. The height must not change at all.
  for (int frame = 0; frame < kFramesPerSecond / 3; ++frame) {
    RunFrames(1);
    furthest = std::max(furthest, std::abs(place->transform().localPosition().x - home.x));
    EXPECT_EQ(place->transform().localPosition().y, home.y);
  }
  EXPECT_GT(furthest, 0.05f) << "a shake the player can see";
  RunFrames(kFramesPerSecond / 2);
  EXPECT_EQ(place->transform().localPosition(), home);
  EXPECT_EQ(place->GetComponent<engine::Renderer>()->color(), own) << "a wrong place does not flash";
}

// The first round's third question is a drag: the tiger onto the Sundarbans.
TEST_F(QuizRoundTest, APlaceTheCharacterIsDroppedOnRightFlashesToo) {
  StartOnMainMenu();
  StartRound();
  // Each AnswerRight() waits for its coin to land, so the third question is up and the score is 2
  // afterwards.
  for (int i = 0; i < 2; ++i) ASSERT_NO_FATAL_FAILURE(AnswerRight());
  ASSERT_EQ(Current().mQuestion.mType, Question::Type::DROPPABLE);
  engine::GameObject* park = AnswerPlace();
  ASSERT_NE(park, nullptr);
  engine::Renderer& renderer = *park->GetComponent<engine::Renderer>();
  // Read before the drag, which marks the place under the character; read later, it could be that
  // mark.
  const engine::Color own = renderer.color();
  Drag(*Find(DroppableObject::kObjectName), *park);
  // Drag() runs just one frame after letting go, so the drop has to score within it.
  ASSERT_EQ(Hub().mPlayerScore, 3);
  RunFrames(kFramesPerSecond / 4);
  EXPECT_NE(renderer.color(), own) << "flashing a quarter second in";
  RunFrames(kFramesPerSecond);
  EXPECT_EQ(renderer.color(), own) << "back to its own colour, not the drag's mark";
}

}  // namespace
