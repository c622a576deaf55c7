// The reward coin in the real game scene: invisible while it waits, it
// starts under the answering finger, flies to the coin counter at 25 world
// units per second of game time on the view of the map's full height (the
// same pace on screen at the view the scene shows) and reports its arrival
// once.

#include <gtest/gtest.h>

#include <cmath>

#include "QuizSceneFixture.h"
#include "core/AudioManager.h"
#include "quiz/RewardCoinBehavior.h"

namespace {

using E = EventManager::_events;

class RewardCoinBehaviorTest : public QuizSceneTest {
 protected:
  void SetUp() override {
    QuizSceneTest::SetUp();
    coin = &Get("RewardCoin");
    flight = coin->GetComponent<RewardCoinBehavior>();
    ASSERT_NE(flight, nullptr);
    counter = &Get("RewardCountCoin");
  }
  engine::Vector3 CoinPosition() const { return coin->transform().position(); }
  engine::Vector3 CounterPosition() const { return counter->transform().position(); }
  // World units a frame of 1/60 s carries the coin: 25 a second at size
  // 22.40063, in proportion at the camera's size.
  static float StepPerFrame() { return 25.0f * engine::Camera::main()->orthographicSize() / 22.40063f / 60.0f; }
  // Frames of 1/60 s the flight from `start` needs.
  int FramesToFly(engine::Vector3 start) const {
    return static_cast<int>(std::ceil(engine::Vector3::Distance(start, CounterPosition()) / StepPerFrame()));
  }
  // A finger held on the map at `world`, then the right answer.
  void AnswerWithFingerAt(engine::Vector2 world) {
    Press(ScreenOf(world));
    GameEvents::Raise(GameEvents::RightAnswerGivenByUser{.answer = "Kerala"});
  }

  engine::GameObject* coin = nullptr;
  engine::GameObject* counter = nullptr;
  RewardCoinBehavior* flight = nullptr;
};

TEST_F(RewardCoinBehaviorTest, WaitsInvisibleAndRemembersItsSize) {
  EXPECT_EQ(coin->transform().localScale(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(flight->mOriginalScale, (engine::Vector3{1, 1, 1}));
  EXPECT_FALSE(flight->isRightAnswerGiven);
  EXPECT_EQ(flight->mRewardCountCoin, &counter->transform());
}

TEST_F(RewardCoinBehaviorTest, StartsUnderTheFingerAtFullSize) {
  const engine::Vector2 kerala = Region("Kerala").labelAnchor;
  AnswerWithFingerAt(kerala);
  EXPECT_TRUE(flight->isRightAnswerGiven);
  EXPECT_EQ(coin->transform().localScale(), flight->mOriginalScale);
  EXPECT_NEAR(CoinPosition().x, kerala.x, 1e-3f);
  EXPECT_NEAR(CoinPosition().y, kerala.y, 1e-3f);
  EXPECT_EQ(CoinPosition().z, 0);
}

TEST_F(RewardCoinBehaviorTest, ReachesTheCounterInDistanceOverSpeedAndReportsOnce) {
  AnswerWithFingerAt(Region("Kerala").labelAnchor);
  const int frames = FramesToFly(CoinPosition());
  ASSERT_GT(frames, 10);  // a real flight, not a jump

  RunFrames(frames - 1);
  EXPECT_EQ(journal->Count(E::COIN_ADDED_TO_CHEST), 0);
  EXPECT_TRUE(flight->isRightAnswerGiven);
  const float left = engine::Vector3::Distance(CoinPosition(), CounterPosition());
  EXPECT_GT(left, 0);
  EXPECT_LE(left, StepPerFrame() + 1e-3f);

  engine.RunFrame();
  EXPECT_EQ(journal->Count(E::COIN_ADDED_TO_CHEST), 1);
  EXPECT_FALSE(flight->isRightAnswerGiven);
  EXPECT_EQ(coin->transform().localScale(), (engine::Vector3{0, 0, 0}));
  EXPECT_TRUE(AudioManager::getInstance().isPlaying("CoinDroppedInChest"));

  RunFrames(120);
  EXPECT_EQ(journal->Count(E::COIN_ADDED_TO_CHEST), 1);
}

TEST_F(RewardCoinBehaviorTest, ARightAnswerDuringTheFlightStartsItAgainWithOneArrival) {
  AnswerWithFingerAt(Region("Kerala").labelAnchor);
  RunFrames(5);
  Release(ScreenOf(Region("Kerala").labelAnchor));
  engine.RunFrame();
  AnswerWithFingerAt(Region("Gujarat").labelAnchor);
  EXPECT_NEAR(CoinPosition().x, Region("Gujarat").labelAnchor.x, 1e-3f);
  RunFrames(FramesToFly(CoinPosition()) + 60);
  EXPECT_EQ(journal->Count(E::COIN_ADDED_TO_CHEST), 1);
}

TEST_F(RewardCoinBehaviorTest, WithoutAFingerItStartsAtTheMouse) {
  const engine::Vector2 gujarat = Region("Gujarat").labelAnchor;
  Press(ScreenOf(gujarat));
  Release(ScreenOf(gujarat));
  engine.RunFrame();  // the finger is gone; the mouse stays where it was
  ASSERT_EQ(engine.input().touchCount(), 0);
  GameEvents::Raise(GameEvents::RightAnswerGivenByUser{.answer = "Gujarat"});
  EXPECT_NEAR(CoinPosition().x, gujarat.x, 1e-3f);
  EXPECT_NEAR(CoinPosition().y, gujarat.y, 1e-3f);
}

TEST_F(RewardCoinBehaviorTest, DisabledItIgnoresRightAnswers) {
  flight->SetEnabled(false);
  AnswerWithFingerAt(Region("Kerala").labelAnchor);
  EXPECT_FALSE(flight->isRightAnswerGiven);
  RunFrames(120);
  EXPECT_EQ(journal->Count(E::COIN_ADDED_TO_CHEST), 0);
}

}  // namespace
