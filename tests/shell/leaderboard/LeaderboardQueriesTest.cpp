// The rank and in-between queries, and what database failures leave behind.

#include <gtest/gtest.h>

#include "shell/leaderboard/LeaderboardFixture.h"

using leaderboardtest::LeaderboardTest;
using leaderboardtest::Post;
using leaderboardtest::UserIds;

TEST_F(LeaderboardTest, RankCountsTheRecordsAtOrAboveTheScore) {
  SeedPlayers(10);  // 10 .. 100
  StartBoardAndWaitForTopList();
  const struct {
    int coins;
    std::int64_t rank;
  } cases[] = {{100, 1}, {95, 1}, {50, 6}, {10, 10}, {0, 10}};
  for (const auto& c : cases) {
    ranks.clear();
    board->GetCurrentUserRank("u1", c.coins);
    ASSERT_TRUE(RunFramesUntil([&] { return !ranks.empty(); })) << c.coins;
    EXPECT_EQ(ranks[0], c.rank) << c.coins;
    // The rank is also kept in the component, and it has to agree with the one the event carried.
    EXPECT_EQ(board->userRank(), c.rank);
    EXPECT_TRUE(log.HasLine("GetCurrentUserRank: Rank:" + std::to_string(c.rank)));
  }
  EXPECT_TRUE(log.HasLine("GetcurrentUserRank:userId:u1 currScore:50"));
}

TEST_F(LeaderboardTest, RankWithNoRecordAtOrAboveKeepsThePreviousRank) {
  SeedPlayers(3);
  StartBoardAndWaitForTopList();
  board->GetCurrentUserRank("u1", 20);
  ASSERT_TRUE(RunFramesUntil([&] { return !ranks.empty(); }));
  board->GetCurrentUserRank("u1", 1000);
  // The second request raises no event, so the test waits for a database round trip and some
  // frames before it looks at the log and the ranks.
  SettleFrames();
  EXPECT_TRUE(log.HasLine("Error: GetCurrentUserRank, No children found"));
  // Just the answer to the first request, from the records with 20 and 30. A second entry would
  // mean that the failed count had been reported.
  EXPECT_EQ(ranks, (std::vector<std::int64_t>{2}));
  EXPECT_EQ(board->userRank(), 2);
}

// The two ranks choose the direction: a current rank no greater than the previous one looks below
// the score, a greater one looks upwards from just under it. The score itself is left out below,
// as the request for 30 gives only 20 and 10, but included above, as the request for 70 begins
// with u7.
TEST_F(LeaderboardTest, InBetweenScoresAreTheFiveJustBelowOrJustAboveHighestFirst) {
  SeedPlayers(12);  // 10 .. 120
  StartBoardAndWaitForTopList();
  const struct {
    std::int64_t userscore, prevRank, currRank;
    std::vector<std::string> expected;
  } cases[] = {
      {75, 8, 5, {"u7", "u6", "u5", "u4", "u3"}},    // rank improved: the players just passed, below 75
      {75, 5, 5, {"u7", "u6", "u5", "u4", "u3"}},    // rank held: the same
      {70, 4, 6, {"u11", "u10", "u9", "u8", "u7"}},  // rank fell: from 69 up, the five lowest
      {30, 9, 2, {"u2", "u1"}},                      // fewer than five below
  };
  for (const auto& c : cases) {
    inBetween.clear();
    board->GetUserScoresBetween(c.userscore, c.prevRank, c.currRank, 0);
    ASSERT_TRUE(RunFramesUntil([&] { return !inBetween.empty(); })) << c.userscore;
    EXPECT_EQ(UserIds(inBetween[0].InBetweenScores), c.expected) << c.userscore << " " << c.prevRank;
    // The component keeps the list it reported, so a caller can read it later without having
    // handled the event.
    ASSERT_TRUE(board->ScoresBetween());
    EXPECT_EQ(UserIds(*board->ScoresBetween()), c.expected);
  }
  EXPECT_TRUE(log.HasLine("GetUserScoresBetween, prevRank:8 currRank:5 Order:0 userscore:75"));
  EXPECT_TRUE(log.HasLine("GetUserScoresBetween query, returned:5 records"));
}

TEST_F(LeaderboardTest, InBetweenWithNothingBelowReportsNothing) {
  SeedPlayers(3);
  StartBoardAndWaitForTopList();
  // The lowest record has 10 points, so nothing lies below 5. The outcome is a log line and no
  // event, not an event with an empty list.
  board->GetUserScoresBetween(5, 3, 3, 0);
  SettleFrames();
  EXPECT_TRUE(inBetween.empty());
  EXPECT_TRUE(log.HasLine("GetUserScoresBetween returned no results, check the input start and end values or db"));
}

TEST_F(LeaderboardTest, FailingDatabaseGivesAnEmptyTopListAndNoOtherReport) {
  StartBoard({.failOperations = true});
  // The top list is the one report that still comes when reads fail, so whoever waits for it at
  // start-up gets an empty list and is not left waiting.
  ASSERT_TRUE(RunFramesUntil([&] { return !topScores.empty(); }));
  EXPECT_TRUE(topScores.back().TopScores.empty());
  EXPECT_TRUE(log.HasLine("LeaderboardController GetInitialTopScores error"));

  std::optional<services::TaskResult<std::optional<UserScore>>> posted;
  board->AddScore(Post("u1", 10), [&](const auto& r) { posted = r; });
  board->GetUserScore("u1");
  board->GetCurrentUserRank("u1", 10);
  board->GetUserScoresBetween(10, 1, 1, 0);
  // Only the post has a callback to wait for. The other three requests end in silence, so the
  // frames after it give a wrong report time to appear.
  ASSERT_TRUE(RunFramesUntil([&] { return posted.has_value(); }));
  SettleFrames();
  EXPECT_TRUE(posted->IsFaulted());
  EXPECT_FALSE(posted->value);
  EXPECT_TRUE(log.Contains("Exception adding score: "));
  EXPECT_TRUE(log.Contains("GetUserScoresBetween ran into an error"));
  EXPECT_TRUE(scoresAdded.empty());
  EXPECT_TRUE(userScores.empty());
  EXPECT_TRUE(ranks.empty());
  EXPECT_TRUE(inBetween.empty());
  // The flag has to be cleared on failure as well, although no event was raised.
  EXPECT_FALSE(board->isGettingUserScore());
}

TEST_F(LeaderboardTest, IncompleteReadsAreLoggedAndReportNothing) {
  // Here the reads come back as not completed instead of failed, a separate branch with log lines
  // of its own. The top list is still reported, which the next line relies on.
  StartBoard({.readsIncomplete = true});
  ASSERT_TRUE(RunFramesUntil([&] { return !topScores.empty(); }));
  board->GetUserScore("u1");
  board->GetCurrentUserRank("u1", 10);
  SettleFrames();
  EXPECT_TRUE(log.HasLine("GetUserScore task returning unsuccessfully"));
  EXPECT_TRUE(log.HasLine("Error: GetCurrentUserRank task not completed"));
  EXPECT_TRUE(userScores.empty());
  EXPECT_TRUE(ranks.empty());
}

TEST_F(LeaderboardTest, WithoutADatabaseEveryRequestFailsQuietly) {
  // The configure function runs after the fixture has set its database, so the null replaces it
  // before the component is enabled.
  StartBoard({}, [](LeaderboardController& c) { c.SetDatabase(nullptr); });
  ASSERT_TRUE(RunFramesUntil([&] { return !topScores.empty(); }));
  EXPECT_TRUE(log.HasLine("Leaderboard dbref:(no database)/"));
  board->GetCurrentUserRank("u1", 1);
  // The marker read goes to the fixture's own database, which is open even though the component
  // has none.
  SettleFrames();
  EXPECT_TRUE(topScores.back().TopScores.empty());
  EXPECT_TRUE(ranks.empty());
}
