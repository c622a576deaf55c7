// The top list: the best records per player in batches, kept current by
// the live query, and writes that replace a player's record.

#include <gtest/gtest.h>

#include "shell/leaderboard/LeaderboardFixture.h"

using leaderboardtest::LeaderboardTest;
using leaderboardtest::Post;
using leaderboardtest::Record;
using leaderboardtest::UserIds;

namespace {

// Drives a LeaderboardController against a database seeded through the fixture and checks which
// records its top list shows. A test usually seeds records, starts the board with its settings,
// then posts a score or writes a node directly and runs frames until the list changes. The fixture
// collects the board's reports in topScores, scoresAdded, inBetween and userScores, so a test that
// waits for a fresh report clears the vector first. Where no change is expected there is nothing
// to wait on, and SettleFrames gives the board time to react instead.
std::vector<std::int64_t> Scores(const std::vector<UserScore>& records) {
  std::vector<std::int64_t> scores;
  for (const UserScore& record : records) scores.push_back(record.Score);
  return scores;
}

// Both ends are included and the step is 10, the gap between seeded scores: Descending(250, 60)
// gives 250, 240 down to 60, which is twenty values.
std::vector<std::int64_t> Descending(std::int64_t from, std::int64_t to) {
  std::vector<std::int64_t> scores;
  for (std::int64_t s = from; s >= to; s -= 10) scores.push_back(s);
  return scores;
}

}  // namespace

TEST_F(LeaderboardTest, TwentyFivePlayersShowTheBestTwentyAndABetterPostPushesOutTheTwentieth) {
  SeedPlayers(25);  // scores 10 .. 250
  StartBoardAndWaitForTopList();
  EXPECT_EQ(Scores(topScores.back().TopScores), Descending(250, 60));

  // Without this the wait below would end at once on the report from the start, before the post
  // has had any effect.
  topScores.clear();
  // 65 lies between u7's 70 and u6's 60, so the newcomer takes the twentieth place and u6 drops
  // out.
  board->AddScore(Post("newcomer", 65));
  ASSERT_TRUE(RunFramesUntil([&] { return !topScores.empty(); }));
  // Refers into the last element of topScores, so it holds only while no further report is added;
  // no frames run after this point.
  const std::vector<UserScore>& shown = topScores.back().TopScores;
  ASSERT_EQ(shown.size(), 20u);
  EXPECT_EQ(shown[19].UserID, "newcomer");
  EXPECT_EQ(shown[18].UserID, "u7");
  EXPECT_EQ(board->TopScores(), shown);
}

TEST_F(LeaderboardTest, ChangedRecordsKeepEachPlayersBetterOneUntilTheyLeaveTheWatchedRange) {
  SeedPlayers(5);
  StartBoardAndWaitForTopList();
  Write("all_scores/u5/score", 15);  // lower, but still at or above the last entry: 50 stays shown
  SettleFrames();
  EXPECT_EQ(Scores(board->TopScores()), (std::vector<std::int64_t>{50, 40, 30, 20, 10}));
  // u1 moves from last to first. The 50 in the next list is still u5's earlier score, although the
  // database already holds 15 for that player.
  Write("all_scores/u1/score", 99);  // higher: replaces its 10
  ASSERT_TRUE(RunFramesUntil([&] { return board->TopScores().front().UserID == "u1"; }));
  EXPECT_EQ(Scores(board->TopScores()), (std::vector<std::int64_t>{99, 50, 40, 30, 20}));
  // The new fetch replaces remembered scores with stored ones, so u5 falls from 50 to its real 15
  // as well: u1 99, u3 30, u2 20, u5 15, u4 1.
  Write("all_scores/u4/score", 1);  // below the watched range: the list is fetched again
  ASSERT_TRUE(RunFramesUntil([&] { return board->TopScores().back().Score == 1; }));
  SettleFrames();
  EXPECT_EQ(Scores(board->TopScores()), (std::vector<std::int64_t>{99, 30, 20, 15, 1}));
}

TEST_F(LeaderboardTest, TwoPostsOfOnePlayerLeaveOneRecordHoldingTheSecond) {
  StartBoardAndWaitForTopList();
  std::vector<std::optional<UserScore>> completions;
  const auto done = [&](const services::TaskResult<std::optional<UserScore>>& r) { completions.push_back(r.value); };
  // No frame runs between the two posts, so the second is made before the first has been answered.
  board->AddScore(Post("u1", 500), done);
  // Lower than the first post on purpose: a write replaces the stored record and does not keep the
  // better score. The changed gem count shows that the whole record is replaced, not just the
  // score.
  UserScore second = Post("u1", 300);
  second.Gem2Score = 4;
  board->AddScore(second, done);
  // Both answers may arrive in one frame; their flag then gives one report.
  ASSERT_TRUE(RunFramesUntil([&] { return completions.size() == 2 && !scoresAdded.empty(); }));
  SettleFrames();
  EXPECT_EQ(scoresAdded.back().Score, second);

  const services::DataSnapshot all = ReadNode("all_scores");
  ASSERT_EQ(all.ChildrenCount(), 1u);
  const auto stored = UserScore::CreateScoreFromRecord(all.Child("u1"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, second);
  // Completions arrive in the order of the posts, so index 1 belongs to the second.
  EXPECT_EQ(completions[1], second);
  EXPECT_TRUE(log.Contains("AddScore scoreDict:{\"user_id\":\"u1\""));
  EXPECT_TRUE(log.HasLine("LeaderboardController AddScore checking initialized"));
  EXPECT_TRUE(log.HasLine("LeaderboardController AddScore initialized==true"));
  EXPECT_FALSE(board->isAddingUserScore());
}

TEST_F(LeaderboardTest, APostBeforeInitialisationIsWrittenOnceInitialised) {
  // StartBoard does not wait for the top list, so the post below meets a board that is not
  // initialised yet. The log then holds the check but not its success until frames have run.
  StartBoard();
  board->AddScore(Post("early", 42));
  EXPECT_TRUE(log.HasLine("LeaderboardController AddScore checking initialized"));
  EXPECT_FALSE(log.HasLine("LeaderboardController AddScore initialized==true"));
  ASSERT_TRUE(RunFramesUntil([&] { return !scoresAdded.empty(); }));
  EXPECT_TRUE(board->isInitialized());
  EXPECT_TRUE(ReadNode("all_scores/early").Exists());
}

TEST_F(LeaderboardTest, ARecordWithoutAPictureAddressIsIgnoredByEveryList) {
  SeedPlayers(3);
  services::DatabaseValue faceless = Record("faceless", 25);
  // Without this member CreateScoreFromRecord returns no record, and the lists skip the child.
  faceless.erase("user_photo_url");
  Write("all_scores/faceless", faceless);
  StartBoardAndWaitForTopList();
  EXPECT_EQ(UserIds(board->TopScores()), (std::vector<std::string>{"u3", "u2", "u1"}));

  board->GetUserScoresBetween(31, 9, 9, 0);  // below 30: 30, faceless 25, 20, 10
  board->GetUserScore("faceless");
  ASSERT_TRUE(RunFramesUntil([&] { return !inBetween.empty() && !userScores.empty(); }));
  EXPECT_EQ(UserIds(inBetween[0].InBetweenScores), (std::vector<std::string>{"u3", "u2", "u1"}));
  // The request for a single player is still answered, but with an empty score, so a caller has to
  // test it before use.
  EXPECT_FALSE(userScores[0].Score);
  EXPECT_TRUE(log.HasLine("Invalid record format-- in UserScore.CreateScoreFromRecord."));

  // Nor does it enter live.
  faceless["score"] = 999;
  // A score of 999 would lead the list if the live query let the record in.
  Write("all_scores/faceless", faceless);
  SettleFrames();
  EXPECT_EQ(UserIds(board->TopScores()), (std::vector<std::string>{"u3", "u2", "u1"}));
}

TEST_F(LeaderboardTest, ThePlayersBestRecordCountsAndFurtherBatchesFillTheList) {
  // 25 children, but the best 15 belong to two players (an older layout of
  // the board kept several records per player): the list needs more batches.
  services::DatabaseValue all = services::DatabaseValue::object();
  // The child keys differ from the user ids inside the records, so players are told apart by
  // user_id and not by key. Odd i goes to "odd", whose best is 1015, and even i to "even", whose
  // best is 1014.
  for (int i = 1; i <= 15; ++i) all["dup" + std::to_string(i)] = Record(i % 2 ? "odd" : "even", 1000 + i);
  for (int i = 1; i <= 25; ++i) all["u" + std::to_string(i)] = Record("u" + std::to_string(i), 10 * i);
  Write("all_scores", all);
  // With a list of five, the fifteen highest records give only two entries, and the remaining
  // three must come from further down: u25, u24 and u23.
  StartBoardAndWaitForTopList({}, [](LeaderboardController& c) { c.ScoresToRetrieveInternal = 5; });
  const std::vector<UserScore>& shown = topScores.back().TopScores;
  EXPECT_EQ(UserIds(shown), (std::vector<std::string>{"odd", "even", "u25", "u24", "u23"}));
  EXPECT_EQ(Scores(shown), (std::vector<std::int64_t>{1015, 1014, 250, 240, 230}));
}

TEST_F(LeaderboardTest, ALimitedWindowLeavesOutOldAndFuturePosts) {
  SeedPlayers(3);
  // Both records outscore the seeded players and would lead the list if let in. One is an hour
  // older than the window's start, the other a minute past its end.
  Write("all_scores/old", Record("old", 900, leaderboardtest::kNow - 7200));
  Write("all_scores/future", Record("future", 800, leaderboardtest::kNow + 60));
  StartBoardAndWaitForTopList({}, [](LeaderboardController& c) { c.IntervalInternal = 3600; });
  EXPECT_EQ(UserIds(board->TopScores()), (std::vector<std::string>{"u3", "u2", "u1"}));
  EXPECT_EQ(topScores.back().StartDate, leaderboardtest::kNow - 3600);

  // Its 700 beats the 600 of "fresh", so if it were let in, "fresh" would not reach the front and
  // the wait below would fail.
  Write("all_scores/late", Record("late", 700, leaderboardtest::kNow + 5));  // posted after the window's end
  Write("all_scores/fresh", Record("fresh", 600));
  ASSERT_TRUE(RunFramesUntil([&] { return board->TopScores().front().UserID == "fresh"; }));
  EXPECT_EQ(UserIds(board->TopScores()), (std::vector<std::string>{"fresh", "u3", "u2", "u1"}));
}

TEST_F(LeaderboardTest, LowestFirstShowsTheSmallestScores) {
  SeedPlayers(8);
  StartBoardAndWaitForTopList({}, [](LeaderboardController& c) {
    c.LowestFirstInternal = true;
    c.ScoresToRetrieveInternal = 3;
  });
  EXPECT_EQ(Scores(board->TopScores()), (std::vector<std::int64_t>{10, 20, 30}));
  // 15 belongs between 10 and 20, so here the largest score shown, 30, is the one pushed out.
  board->AddScore(Post("quick", 15));
  ASSERT_TRUE(RunFramesUntil([&] { return board->TopScores()[1].UserID == "quick"; }));
  EXPECT_EQ(Scores(board->TopScores()), (std::vector<std::int64_t>{10, 15, 20}));
}

TEST_F(LeaderboardTest, ARemovedRecordLeavesTheListForGood) {
  SeedPlayers(4);
  StartBoardAndWaitForTopList({}, [](LeaderboardController& c) { c.ScoresToRetrieveInternal = 3; });
  EXPECT_EQ(UserIds(board->TopScores()), (std::vector<std::string>{"u4", "u3", "u2"}));
  // Writing null removes the node.
  Write("all_scores/u4", nullptr);
  // The list may be empty for a while during the change, and front() must not be called on an
  // empty vector.
  ASSERT_TRUE(RunFramesUntil([&] { return !board->TopScores().empty() && board->TopScores().front().UserID != "u4"; }));
  SettleFrames();
  // u1 was outside the list of three, so filling the free place takes a record from the database
  // that was not shown before.
  EXPECT_EQ(UserIds(board->TopScores()), (std::vector<std::string>{"u3", "u2", "u1"}));
}

TEST_F(LeaderboardTest, DisablingStopsTheLiveQueryAndEnablingFetchesAgain) {
  SeedPlayers(2);
  StartBoardAndWaitForTopList();
  board->SetEnabled(false);
  EXPECT_TRUE(log.HasLine("LeaderboardController OnDisable"));
  EXPECT_FALSE(board->isWatchingNewScores());
  Write("all_scores/u9", Record("u9", 900));
  SettleFrames();
  EXPECT_EQ(UserIds(board->TopScores()), (std::vector<std::string>{"u2", "u1"}));

  topScores.clear();
  // u9 was written while nothing was watching, so it can only appear through a new fetch, not
  // through a replayed change.
  board->SetEnabled(true);
  ASSERT_TRUE(RunFramesUntil([&] { return !topScores.empty(); }));
  EXPECT_EQ(UserIds(topScores.back().TopScores), (std::vector<std::string>{"u9", "u2", "u1"}));
  EXPECT_TRUE(board->isWatchingNewScores());
}

TEST_F(LeaderboardTest, ABatchOfOnlyUnusableRecordsIsSteppedOver) {
  services::DatabaseValue all = services::DatabaseValue::object();
  // Scores 1001 to 1005 rank above every usable record, so the first five by score yield no entry
  // at all. The search has to go on below them instead of taking an empty result for the end of
  // the data.
  for (int i = 1; i <= 5; ++i) {
    services::DatabaseValue faceless = Record("bad" + std::to_string(i), 1000 + i);
    faceless.erase("user_photo_url");
    all["bad" + std::to_string(i)] = faceless;
  }
  for (int i = 1; i <= 4; ++i) all["u" + std::to_string(i)] = Record("u" + std::to_string(i), 10 * i);
  Write("all_scores", all);
  StartBoardAndWaitForTopList({}, [](LeaderboardController& c) { c.ScoresToRetrieveInternal = 5; });
  // Four entries although five were asked for: the list ends when the records run out.
  EXPECT_EQ(UserIds(topScores.back().TopScores), (std::vector<std::string>{"u4", "u3", "u2", "u1"}));
}
