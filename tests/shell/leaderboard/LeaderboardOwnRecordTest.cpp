// The player's own record: read by its key, never taken from a record that
// another writer stored under another key or that names another player, and
// found whatever time zone stamped it.

#include <gtest/gtest.h>

#include "shell/leaderboard/LeaderboardFixture.h"

using leaderboardtest::kNow;
using leaderboardtest::LeaderboardTest;
using leaderboardtest::Record;

namespace {

// Works on its own copy of the record, replacing the gem counts 2, 1 and 0 that Record fills in,
// so that a test can tell by the gems which record it was given.
services::DatabaseValue WithGems(services::DatabaseValue record, int gem1, int gem2, int gem3) {
  record["gem1"] = gem1;
  record["gem2"] = gem2;
  record["gem3"] = gem3;
  return record;
}

}  // namespace

// Both records carry the user id u1 and differ in key, score and gems. A lookup by the user_id
// field, or one that prefers the higher score, would return 900 points and no gems in place of 50
// and 3.
TEST_F(LeaderboardTest, TheOwnRecordIsTheOneStoredUnderTheUserId) {
  Write("all_scores/u1", WithGems(Record("u1", 50), 4, 3, 2));
  // Another writer's record claiming to be u1, with more coins and no gems.
  Write("all_scores/intruder", WithGems(Record("u1", 900), 0, 0, 0));
  StartBoardAndWaitForTopList();
  board->GetUserScore("u1");
  ASSERT_TRUE(RunFramesUntil([&] { return !userScores.empty(); }));
  ASSERT_TRUE(userScores[0].Score.has_value());
  EXPECT_EQ(userScores[0].Score->Score, 50);
  EXPECT_EQ(userScores[0].Score->Gem2Score, 3);
  EXPECT_EQ(userScores[0].Message, "Score found for User u1");
}

TEST_F(LeaderboardTest, ARecordThatNamesAnotherPlayerThanItsKeyIsIgnoredAndLogged) {
  // The key says u1 and the content says someone else. The request for u1 must come back without a
  // score, although a record does exist under that key.
  Write("all_scores/u1", WithGems(Record("someone-else", 900), 0, 0, 0));
  Write("all_scores/u2", Record("u2", 20));
  StartBoardAndWaitForTopList();
  board->GetUserScore("u1");
  ASSERT_TRUE(RunFramesUntil([&] { return !userScores.empty(); }));
  EXPECT_FALSE(userScores[0].Score.has_value());
  EXPECT_NE(userScores[0].Message.find("No scores for User u1"), std::string::npos);
  EXPECT_TRUE(log.Contains("the record under \"u1\" names another player (\"someone-else\"); it is ignored."));
}

TEST_F(LeaderboardTest, AUserIdThatCannotBeAKeyFindsNoRecordAndWritesNothing) {
  Write("all_scores/u1", Record("u1", 50));
  StartBoardAndWaitForTopList();
  // A slash would lead the path to the gem1 field inside u1's record, and a dot is not allowed in
  // a Firebase key.
  for (const char* id : {"u1/gem1", "", "a.b"}) {
    userScores.clear();
    board->GetUserScore(id);
    ASSERT_TRUE(RunFramesUntil([&] { return !userScores.empty(); })) << id;
    EXPECT_FALSE(userScores[0].Score.has_value()) << id;

    // The outer optional tells whether the callback has run at all, so a failed post can be told
    // from one still pending.
    std::optional<services::TaskResult<std::optional<UserScore>>> written;
    UserScore post = leaderboardtest::Post(id, 7);
    board->AddScore(post, [&](const auto& r) { written = r; });
    ASSERT_TRUE(RunFramesUntil([&] { return written.has_value(); })) << id;
    EXPECT_TRUE(written->IsFaulted()) << id;
  }
  // The board still holds exactly the one record, untouched.
  const services::DataSnapshot all = ReadNode("all_scores");
  // One child means that no post created a record. The score 50 and the gem count 2 are the seeded
  // values, which a post through "u1/gem1" would have overwritten.
  EXPECT_EQ(all.ChildrenCount(), 1u);
  EXPECT_EQ(all.Child("u1/score").Value(), 50);
  EXPECT_EQ(all.Child("u1/gem1").Value(), 2);
}

// The zone offsets are in seconds: 19800 is 5.5 hours, 50400 is 14 hours and 36000 is 10 hours. A
// stamp ahead of the clock is accepted up to the easternmost zone's lead, and the last case lies
// one minute beyond it.
TEST_F(LeaderboardTest, StampsInUtcOrInALocalTimeUpToNowAreFoundLaterOnesAreNot) {
  const struct {
    const char* userId;
    std::int64_t timestamp;
    bool found;
  } cases[] = {
      {"utc-minute-ago", kNow - 60, true},
      {"india-minute-ago", kNow + 19800 - 60, true},      // local time at UTC+5:30
      {"kiribati-minute-ago", kNow + 50400 - 60, true},   // UTC+14, the easternmost zone
      {"hawaii-minute-ago", kNow - 36000 - 60, true},     // UTC-10
      {"beyond-every-zone", kNow + 50400 + 60, false},
  };
  for (const auto& c : cases) Write(std::string("all_scores/") + c.userId, Record(c.userId, 10, c.timestamp));
  StartBoardAndWaitForTopList();
  for (const auto& c : cases) {
    userScores.clear();
    board->GetUserScore(c.userId);
    ASSERT_TRUE(RunFramesUntil([&] { return !userScores.empty(); })) << c.userId;
    EXPECT_EQ(userScores[0].Score.has_value(), c.found) << c.userId;
  }
}

// Needs neither engine nor database, since the window is computed from three numbers. Of the four
// combinations only end time 0 with interval -1 accepts stamps past its end; a fixed end or a set
// interval keeps the end strict.
TEST(LeaderboardWindow, OnlyTheOpenWindowTakesLocalStampsAheadOfUtc) {
  const struct {
    std::int64_t endTime, interval;
    bool takesLocalStamps;
  } cases[] = {{0, -1, true}, {0, 3600, false}, {900000, -1, false}, {900000, 3600, false}};
  const std::int64_t now = 1000000;
  for (const auto& c : cases) {
    const LeaderboardWindow window = LeaderboardWindow::Compute(c.endTime, c.interval, now);
    EXPECT_EQ(window.takesLocalStamps, c.takesLocalStamps) << c.endTime << " " << c.interval;
    // The end belongs to the window in all four cases. The next two checks try the first and the
    // last second of the lead, and the final one the second after it, which no window takes.
    EXPECT_TRUE(window.Contains(window.endSeconds)) << c.endTime << " " << c.interval;
    EXPECT_EQ(window.Contains(window.endSeconds + 1), c.takesLocalStamps) << c.endTime << " " << c.interval;
    EXPECT_EQ(window.Contains(window.endSeconds + kLocalStampLeadSeconds), c.takesLocalStamps);
    EXPECT_FALSE(window.Contains(window.endSeconds + kLocalStampLeadSeconds + 1));
  }
}
