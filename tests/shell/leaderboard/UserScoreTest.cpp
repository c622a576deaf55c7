// Reading database children into leaderboard records, the member map that
// is written back, and the time window of the lists.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/Log.h"
#include "shell/leaderboard/LeaderboardFixture.h"
#include "shell/leaderboard/LeaderboardTime.h"
#include "shell/leaderboard/UserScore.h"

using services::DatabaseValue;
using services::DataSnapshot;

namespace {

// Checks how database children become UserScore records and back, and the time arithmetic behind
// the lists. Record tests mostly take a well-formed record from the fixture, alter it with Without
// or With, and hand it to CreateScoreFromRecord, which returns an empty optional and logs a
// warning for input it refuses. The window test passes its own current time, while the last test
// reads the real clock and changes the process-wide time zone, which it puts back at the end.
constexpr const char* kInvalid = "Invalid record format-- in UserScore.CreateScoreFromRecord.";

// Works on a copy, so calls can be nested and one good record can serve many cases.
DatabaseValue Without(DatabaseValue record, const char* member) {
  record.erase(member);
  return record;
}
DatabaseValue With(DatabaseValue record, const char* member, DatabaseValue value) {
  record[member] = std::move(value);
  return record;
}

// Keeps expected warnings off stderr while still capturing them. The destructor switches stderr on
// whatever its state was before, so nesting two would bring the output back as soon as the inner
// one ends.
struct QuietLog {
  QuietLog() { engine::Log::SetStderrEnabled(false); }
  ~QuietLog() { engine::Log::SetStderrEnabled(true); }
  engine::ScopedLogCapture capture;
};

}  // namespace

TEST(UserScore, ReadsEveryMemberOfAWrittenRecord) {
  DatabaseValue stored = leaderboardtest::Record("u7", 1234, 63752831000);
  stored["gem1"] = 5;
  stored["data"] = {{"level", "EXPERT"}, {"rounds", 3}};
  const auto record = UserScore::CreateScoreFromRecord(DataSnapshot("u7", stored));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->UserID, "u7");
  EXPECT_EQ(record->Username, "Player u7");
  EXPECT_EQ(record->UserPic, "https://pictures.example/u7");
  EXPECT_EQ(record->Score, 1234);
  EXPECT_EQ(record->Gem1Score, 5);
  EXPECT_EQ(record->Gem2Score, 1);
  EXPECT_EQ(record->Gem3Score, 0);
  // The value needs more than 32 bits, so a narrower type on the way would change it.
  EXPECT_EQ(record->Timestamp, 63752831000);
  EXPECT_EQ(record->OtherData.at("level"), "EXPERT");
  EXPECT_EQ(record->OtherData.at("rounds"), 3);
}

TEST(UserScore, WritesTheMembersInTheGamesOrderAndReadsThemBack) {
  UserScore post = leaderboardtest::Post("u1", 77);
  post.OtherData["note"] = "hi";
  // Compares the exact text, so member order counts. The order is not alphabetical, and a map
  // sorted by key would fail here.
  EXPECT_EQ(post.ToDictionaryText(),
            R"({"user_id":"u1","username":"Player u1","score":77,"gem1":3,"gem2":0,"gem3":0,)"
            R"("timestamp":63752831999,"user_photo_url":"https://pictures.example/u1","data":{"note":"hi"}})");
  // Reads back from ToDictionary, not from the text above, so both forms of output are covered.
  const auto back = UserScore::CreateScoreFromRecord(DataSnapshot("u1", post.ToDictionary()));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, post);
}

TEST(UserScore, OptionalMembersMayBeMissing) {
  DatabaseValue stored = Without(Without(leaderboardtest::Record("u1", 5), "username"), "data");
  const auto record = UserScore::CreateScoreFromRecord(DataSnapshot("u1", stored));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->Username, "");
  EXPECT_TRUE(record->OtherData.empty());
}

TEST(UserScore, NumbersWrittenAsTextAreRead) {
  // Surrounding spaces and a minus sign are accepted: " -42 " reads as -42.
  const auto record =
      UserScore::CreateScoreFromRecord(DataSnapshot("u1", With(leaderboardtest::Record("u1", 0), "score", " -42 ")));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->Score, -42);
}

TEST(UserScore, MalformedRecordsAreRefusedWithTheWarning) {
  const DatabaseValue good = leaderboardtest::Record("u1", 5);
  // All but the last case differ from the good record in one member, so a refusal points at that
  // member. The 20-digit score exceeds the largest signed 64-bit value, 9223372036854775807, and
  // must be refused rather than wrapped or clamped.
  const struct {
    const char* name;
    DatabaseValue stored;
  } cases[] = {
      {"no user_id", Without(good, "user_id")},
      {"no score", Without(good, "score")},
      {"no timestamp", Without(good, "timestamp")},
      {"no gem1", Without(good, "gem1")},
      {"no gem2", Without(good, "gem2")},
      {"no gem3", Without(good, "gem3")},
      {"no user_photo_url", Without(good, "user_photo_url")},
      {"score is text", With(good, "score", "lots")},
      {"score has a fraction", With(good, "score", 12.5)},
      {"score beyond 64 bits", With(good, "score", "99999999999999999999")},
      {"score is a map", With(good, "score", {{"a", 1}})},
      {"timestamp is a boolean", With(good, "timestamp", true)},
      {"user_id is a map", With(good, "user_id", {{"a", "b"}})},
      {"not a map at all", DatabaseValue(17)},
  };
  for (const auto& c : cases) {
    // A new capture for each case, so a warning from an earlier one cannot satisfy the check.
    QuietLog log;
    EXPECT_FALSE(UserScore::CreateScoreFromRecord(DataSnapshot("u1", c.stored))) << c.name;
    EXPECT_TRUE(log.capture.HasLine(kInvalid)) << c.name;
  }
}

TEST(UserScore, AMissingChildIsRefusedWithTheNullWarning) {
  QuietLog log;
  // A snapshot with a null value stands for a node that does not exist, and it gets a warning of
  // its own.
  EXPECT_FALSE(UserScore::CreateScoreFromRecord(DataSnapshot("gone", DatabaseValue())));
  EXPECT_TRUE(log.capture.HasLine("Null DataSnapshot record in UserScore.CreateScoreFromRecord."));
}

TEST(LeaderboardWindow, EndsNowOrAtTheSetEndAndStartsAnIntervalBefore) {
  const std::int64_t now = 1000;
  const struct {
    std::int64_t endTime, interval, start, end;
  } cases[] = {
      {0, -1, 0, 1000},                          // the initial values: every record up to now
      {-5, 0, 0, 1000},                          // zero or less: now, unlimited
      {0, 300, 700, 1000},                       // the last five minutes
      {500, 100, 400, 500},                      // a fixed past window
      {500, 0, 0, 500},     {500, 900, 0, 500},  // never before year 1
  };
  // For {0, 300} the end becomes now, 1000, and the start 1000 - 300 = 700. For {500, 900} the
  // start would be -400 and is held at 0.
  for (const auto& c : cases) {
    const LeaderboardWindow window = LeaderboardWindow::Compute(c.endTime, c.interval, now);
    EXPECT_EQ(window.startSeconds, c.start) << c.endTime << " " << c.interval;
    EXPECT_EQ(window.endSeconds, c.end) << c.endTime << " " << c.interval;
  }
  // With the start left out and the end included, a window of 300 seconds holds exactly 300 whole
  // seconds, 701 to 1000.
  const LeaderboardWindow window{700, 1000};
  EXPECT_FALSE(window.Contains(700));  // the start itself lies outside
  EXPECT_TRUE(window.Contains(701));
  EXPECT_TRUE(window.Contains(1000));
  EXPECT_FALSE(window.Contains(1001));
}

TEST(LeaderboardTime, NowCountsFromYearOneInUtcWhateverTheTimeZone) {
  const char* before = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer from getenv; afterwards the pointer is only
  // tested for null.
  const std::string saved = before ? before : "";
  // POSIX zone strings count west as positive, so IST-5:30 is ahead of UTC and PST+8 behind it. An
  // answer in local time would be off by at least 19800 seconds, far beyond the tolerance of 2.
  for (const char* zone : {"UTC0", "IST-5:30", "PST+8", "LINT-14"}) {
    ::setenv("TZ", zone, 1);
    ::tzset();
    // Written as a number instead of the constant, so the expected value does not depend on the
    // code under test.
    const std::int64_t expected = 62135596800 + static_cast<std::int64_t>(std::time(nullptr));
    // The clock may tick between the two reads.
    EXPECT_NEAR(static_cast<double>(UtcSecondsSinceYear1Now()), static_cast<double>(expected), 2.0) << zone;
  }
  // An unset TZ is not the same as an empty one, so the two cases are restored differently.
  if (before)
    ::setenv("TZ", saved.c_str(), 1);
  else
    ::unsetenv("TZ");
  ::tzset();
  // 2021-01-01 00:00 is 63745056000 seconds after the start of year 1.
  EXPECT_EQ(kUnixEpochSecondsSinceYear1 + 1609459200, 63745056000);
}
