// The leaderboard's start-up and its per-frame reports: the database
// reference is taken after the dependency check, answers become events one
// per frame in the fixed order, and a user-score request made too early
// waits for initialisation.

#include <gtest/gtest.h>

#include "shell/leaderboard/LeaderboardFixture.h"

using leaderboardtest::LeaderboardTest;
using leaderboardtest::Post;

// SeedPlayers opens the database before the board exists, and StartBoard keeps one that is already
// open, so the component starts on the three records with scores 10, 20 and 30. The event list is
// compared whole: a second top-list report, or one ahead of the initialisation event, fails the
// test.
TEST_F(LeaderboardTest, InitialisesAfterTheDependencyCheckAndReportsTheTopList) {
  SeedPlayers(3);
  StartBoardAndWaitForTopList();
  EXPECT_TRUE(board->isInitialized());
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"FirebaseInitialized", "TopScoresUpdated"}));
  EXPECT_EQ(leaderboardtest::UserIds(topScores.back().TopScores), (std::vector<std::string>{"u3", "u2", "u1"}));
  EXPECT_EQ(topScores.back().StartDate, 0);
  // The fixture's clock returns kNow on each call, so the end of the range can be compared exactly
  // however long the frames took.
  EXPECT_EQ(topScores.back().EndDate, leaderboardtest::kNow);
  for (const char* line : {"LeaderboardController OnEnable", "LeaderboardController Start",
                           "LeaderBoardController Firebase database ready.", "LeaderboardController RefreshScores",
                           "LeaderboardController GetInitialTopScores", "LeaderBoardController SetTopScores",
                           "LeaderBoard sendUpdateTopScoreEvent"}) {
    EXPECT_TRUE(log.HasLine(line)) << line;
  }
  EXPECT_TRUE(log.Contains("Leaderboard dbref:"));
  EXPECT_TRUE(board->isWatchingNewScores());
}

TEST_F(LeaderboardTest, AFailedDependencyCheckLeavesTheBoardUninitialised) {
  StartBoard({.dependencies = services::DependencyStatus::UnavailableMissing});
  // There is no event to wait for here. The marker read proves that the database has answered, and
  // ten more frames give a late event the chance to show up in the journal.
  SettleFrames();
  EXPECT_FALSE(board->isInitialized());
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(log.HasLine("LeaderBoardController Could not resolve all Firebase dependencies: UnavailableMissing"));
}

TEST_F(LeaderboardTest, ThreeAnswersInOneFrameAreReportedOnThreeFramesScoreAddedFirst) {
  SeedPlayers(10);
  StartBoardAndWaitForTopList();
  // Drops the start-up events, so that index 0 below is the first of the three answers.
  journal.clear();

  // Asked in the order opposite to the order of the reports.
  board->GetUserScoresBetween(55, 3, 3, 0);
  board->GetCurrentUserRank("u5", 50);
  board->AddScore(Post("u11", 5));  // initialised: written at once
  // Pumps the dispatcher without running a frame, so all three answers are stored and none is
  // reported yet. Running frames here would let the reports go out as the answers arrive, and the
  // order would depend on timing.
  WaitUntilEarlierRequestsAnswered();
  const long long first = engine.time().frameCount + 1;
  for (int i = 0; i < 3; ++i) engine.RunFrame();

  // At least three, not exactly three, because the loop below reads only the first three entries
  // and others may follow them.
  ASSERT_GE(journal.size(), 3u);
  const std::vector<std::string> order = {"ScoreAdded", "UserRankUpdated", "InBetweenScoresUpdated"};
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(journal[i].event, order[i]);
    EXPECT_EQ(journal[i].frame, first + static_cast<long long>(i)) << order[i];
  }
  // The new record of u11 has 5 points, below 50, so the rank is 6 whether or not the post was
  // counted.
  EXPECT_EQ(ranks.back(), 6);  // 50, 60, ..., 100
  EXPECT_EQ(scoresAdded.back().Score->UserID, "u11");
}

TEST_F(LeaderboardTest, AUserScoreRequestBeforeInitialisationIsAnsweredAfterItAndASecondIsDropped) {
  SeedPlayers(3);
  StartBoard();
  ASSERT_FALSE(board->isInitialized());
  board->GetUserScore("u2");
  board->GetUserScore("u3");
  EXPECT_TRUE(board->isUserScoreCallQueued());
  EXPECT_TRUE(log.HasLine("GetUserScore called before Firebase initialized. Waiting for initialization..."));
  EXPECT_TRUE(log.HasLine("Still waiting for initialization..."));

  ASSERT_TRUE(RunFramesUntil([&] { return !userScores.empty(); }));
  // One answer is already in. The extra frames would bring a second one for u3 if that request had
  // been kept, which is what the size check rules out.
  SettleFrames();
  ASSERT_EQ(userScores.size(), 1u);
  ASSERT_TRUE(userScores[0].Score);
  EXPECT_EQ(userScores[0].Score->UserID, "u2");
  EXPECT_EQ(userScores[0].Message, "Score found for User u2");
  EXPECT_FALSE(board->isUserScoreCallQueued());
  EXPECT_EQ(log.sink().CountContaining("GetUserScore: u2"), 2);  // asked, then asked again once initialised
  EXPECT_EQ(log.sink().CountContaining("GetUserScore: u3"), 1);
}

TEST_F(LeaderboardTest, UserScoreAnswersTellWhetherThePlayerHasARecord) {
  SeedPlayers(2);
  Write("all_scores/old", leaderboardtest::Record("old", 5, leaderboardtest::kNow - 7200));
  // An interval of 3600 makes the window start at 63752832000 - 3600 = 63752828400. The seeded
  // records are a minute old and lie inside it, while "old" is two hours old and lies outside.
  StartBoardAndWaitForTopList({}, [](LeaderboardController& c) { c.IntervalInternal = 3600; });
  const struct {
    const char* userId;
    bool found;
    std::string message;
    const char* logLine;
  } cases[] = {
      {"u1", true, "Score found for User u1", "GetUserScore task found scores for user:u1"},
      {"nobody", false, "No scores for User nobody", "GetUserScore task no scores for user nobody"},
      {"old", false, "No scores for User old within time range (63752828400 - 63752832000)",
       "GetUserScore task no scores for user within time range old"},
  };
  for (const auto& c : cases) {
    // Without this, the answer to the previous case would end the wait at once.
    userScores.clear();
    board->GetUserScore(c.userId);
    ASSERT_TRUE(RunFramesUntil([&] { return !userScores.empty(); })) << c.userId;
    EXPECT_EQ(userScores[0].Score.has_value(), c.found) << c.userId;
    EXPECT_EQ(userScores[0].Message, c.message);
    EXPECT_TRUE(log.HasLine(c.logLine)) << c.logLine;
  }
}

TEST_F(LeaderboardTest, AnEmptyUserIdIsLoggedAndStillAsked) {
  // Nothing was seeded, yet the wait ends, because the top list is reported for an empty board
  // too.
  StartBoardAndWaitForTopList();
  board->GetUserScore("");
  ASSERT_TRUE(RunFramesUntil([&] { return !userScores.empty(); }));
  EXPECT_TRUE(log.HasLine("GetUserScore: Empty userId"));
  EXPECT_EQ(userScores[0].Message, "No scores for User ");
}
