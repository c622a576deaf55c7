// The leaderboard screen's post at the end of a quiz round: one post for
// every round end it hears, whoever raised it, and none once stopped.

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "shell/leaderboard/RoundScorePost.h"

namespace {

// Counts how often RoundScorePost asks for a post when round events are raised. The fixture loads
// a scene with an EventManager, and tests raise events either typed through GameEvents or untyped
// by name. The counter is read right after each raise with no frames run between, so delivery has
// to be synchronous.
struct CountingPoster : RoundScorePost::Poster {
  int posts = 0;
  void PostRoundScore() override { ++posts; }
};

class RoundScorePostTest : public EngineTest {
 protected:
  void SetUp() override {
    LoadScene([](engine::Scene& s) { s.CreateGameObject("EventManager").AddComponent<EventManager>(); });
  }
  // Goes around GameEvents to reach listeners with a bare parameter record, or with null for a
  // round end that carries no summary.
  static void RaiseUntyped(EventManager::EventParam* record) {
    EventManager::TriggerEvent(EventManager::getEventName(EventManager::_events::ROUND_ENDED), record);
  }

  // Must stay declared before post, which is built from it: members are constructed in order and
  // destroyed in reverse.
  CountingPoster poster;
  RoundScorePost post{poster};
};

TEST_F(RoundScorePostTest, NothingIsPostedBeforeItIsStarted) {
  GameEvents::Raise(GameEvents::RoundEnded{10, 0, 3, 0, 0, 30.0f, true});
  EXPECT_EQ(poster.posts, 0);
  EXPECT_FALSE(post.listening());
}

TEST_F(RoundScorePostTest, EveryRoundEndPostsOnceWhetherRaisedTypedOrNot) {
  post.Start();
  // A second Start must not register a second listener, or the first round end would count 2.
  post.Start();
  GameEvents::Raise(GameEvents::RoundEnded{4, 1, 0, 2, 1, 0.0f, false});
  EXPECT_EQ(poster.posts, 1);
  EventManager::EventParam record;
  record.Clear();
  record.paramInt = 9;
  RaiseUntyped(&record);
  EXPECT_EQ(poster.posts, 2);
  // Other events of the round are not its business.
  GameEvents::Raise(GameEvents::RoundStarted{});
  GameEvents::Raise(
      GameEvents::RightAnswerGivenByUser{"Kerala", "Where is Kochi?", 0, QuestionLabel::NONE, QuestionType::NORMAL});
  EXPECT_EQ(poster.posts, 2);
}

TEST_F(RoundScorePostTest, ARoundEndWithoutItsSummaryPostsNothing) {
  post.Start();
  RaiseUntyped(nullptr);
  EXPECT_EQ(poster.posts, 0);
  EXPECT_TRUE(log.Contains("ROUND_ENDED came without its payload"));
}

TEST_F(RoundScorePostTest, StoppedItPostsNoMoreAndStartedAgainItDoes) {
  post.Start();
  post.Stop();
  GameEvents::Raise(GameEvents::RoundEnded{});
  EXPECT_EQ(poster.posts, 0);
  post.Start();
  GameEvents::Raise(GameEvents::RoundEnded{});
  EXPECT_EQ(poster.posts, 1);
}

}  // namespace
