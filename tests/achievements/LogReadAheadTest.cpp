// The record logs read in slices: over the frames before the first menu
// visit the registry reads the logs ahead, a slice a frame, and whatever
// way a log was read, the pass counts the same records.

#include <fstream>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "achievements/AchievementRecordLog.h"

namespace {

constexpr int kDroppable = 1;
const char* const kFlagQuestion = "Drag and Drop the flag, to its correct state.";

class LogReadAheadTest : public RulesTest {
 protected:
  // The scene is built once the test has written the logs the game finds
  // at start; its first frame reads the first slice.
  void SetUp() override {}
  void StartGame() { RulesTest::SetUp(); }

  // Lines of both kinds, one unreadable, one ended with "\r\n", and one
  // longer than the small slices below.
  std::vector<std::string> MixedRounds() const {
    std::vector<std::string> lines = Joined(Rounds(4, 10, 1, 95.0f), {"not a round"});
    lines.push_back(Rounds(1, 3, 2)[0] + "\r");
    lines = Joined(lines, Rounds(3, 6, 0));
    lines.push_back(R"({"mNumOfCorrectAns":2,"mGrade":0,"mLivesRemaining":1,"mPadding":")" + std::string(300, 'x') +
                    R"("})");
    return Joined(lines, Rounds(2, 10, 2, 30.0f));
  }

  struct Read {
    int lines = 0;
    std::vector<std::string> records;  // as written back
    bool operator==(const Read&) const = default;
  };
  static Read WhatWasRead(const AchievementRecordLog<RoundEndedData>& log) {
    Read read{log.lineCount(), {}};
    for (const RoundEndedData& record : log.records()) read.records.push_back(record.ToJson().dump());
    return read;
  }
};

TEST_F(LogReadAheadTest, ALogReadInSlicesHoldsWhatOneWholeReadHolds) {
  StartGame();
  WriteLines("ROUND_ENDED_DATA", MixedRounds());
  AchievementRecordLog<RoundEndedData> whole(AchievementConstants::RoundEndedFileName);
  whole.Refresh();
  ASSERT_EQ(whole.lineCount(), 12);
  ASSERT_EQ(whole.records().size(), 11u);

  for (const std::uintmax_t slice : {1u, 5u, 64u, 200u, 400u, 1000u}) {
    SCOPED_TRACE(slice);
    AchievementRecordLog<RoundEndedData> sliced(AchievementConstants::RoundEndedFileName);
    int slices = 1;
    while (!sliced.RefreshSome(slice)) {
      // Each slice ends after a line: what was read so far is whole lines.
      EXPECT_LE(sliced.lineCount(), whole.lineCount());
      ASSERT_LT(++slices, 100) << "the slices make no progress";
    }
    EXPECT_EQ(WhatWasRead(sliced), WhatWasRead(whole));
    if (slice < 1000u) {
      EXPECT_GT(slices, 1) << "a log longer than the slice was read at once";
    }
  }
}

TEST_F(LogReadAheadTest, LinesAddedBetweenSlicesAreReadOnce) {
  StartGame();
  WriteLines("ROUND_ENDED_DATA", Rounds(6, 7));
  AchievementRecordLog<RoundEndedData> log(AchievementConstants::RoundEndedFileName);
  ASSERT_FALSE(log.RefreshSome(300));
  {
    std::ofstream out(File("ROUND_ENDED_DATA"), std::ios::binary | std::ios::app);
    out << Rounds(1, 10)[0] << "\n";
  }
  while (!log.RefreshSome(300)) {
  }
  ASSERT_EQ(log.lineCount(), 7);
  ASSERT_EQ(log.records().size(), 7u);
  EXPECT_EQ(log.records().back().mNumOfCorrectAns, 10);
  EXPECT_EQ(log.records().front().mNumOfCorrectAns, 7);
}

TEST_F(LogReadAheadTest, TheFramesBeforeTheMenuReadTheLogsAheadAndThePassCountsEveryLine) {
  // Longer than three slices, so the read-ahead takes several frames.
  const int rounds = static_cast<int>(3 * AchievementsManager::kReadAheadBytes / Rounds(1, 7)[0].size()) + 10;
  WriteLines("ROUND_ENDED_DATA", Rounds(rounds, 7));
  WriteLines("CORRECT_ANSWER_DATA", Answers(4, kDroppable, kFlagQuestion));

  StartGame();
  EXPECT_FALSE(registry->LogsReadAhead());
  const int afterOneFrame = registry->RoundEndedLog().lineCount();
  EXPECT_GT(afterOneFrame, 0);
  EXPECT_LT(afterOneFrame, rounds);

  // A round played while the logs are being read ahead counts too.
  GameEvents::Raise(GameEvents::RoundEnded{.score = 10, .secondsLeft = 95.0f});

  for (int frame = 0; frame < 20 && !registry->LogsReadAhead(); ++frame) RunFrames(1);
  ASSERT_TRUE(registry->LogsReadAhead());
  EXPECT_EQ(registry->RoundEndedLog().lineCount(), rounds + 1);
  EXPECT_EQ(registry->RightAnswerLog().lineCount(), 4);

  CheckAndAnswer(true);
  EXPECT_EQ(Stored("HUNDRED_ROUNDS_STEPS_REPORTED"), rounds + 1);
  EXPECT_EQ(Stored("THOUSAND_ANSWERS_STEPS_REPORTED"), 7 * rounds + 10);
  EXPECT_EQ(Stored("FLAGSPERT_TEN_STEPS_REPORTED"), 4);
  EXPECT_EQ(games.CompletionsOf("thirty_second_wonder"), 1);
}

TEST_F(LogReadAheadTest, APassAskedBeforeTheReadAheadEndsWaitsForItAndThenCountsEveryLine) {
  // Three slices of rounds: the menu shows before the read-ahead has finished.
  const int rounds = static_cast<int>(2 * AchievementsManager::kReadAheadBytes / Rounds(1, 7)[0].size()) + 10;
  WriteLines("ROUND_ENDED_DATA", Joined(Rounds(rounds - 1, 7), Rounds(1, 10, 0, 95.0f)));
  WriteLines("CORRECT_ANSWER_DATA", Answers(4, kDroppable, kFlagQuestion));
  StartGame();
  ASSERT_FALSE(registry->LogsReadAhead());

  registry->CheckForAchievements();
  // The menu's frame reads one slice more, not the rest of the log.
  EXPECT_TRUE(registry->PassWaiting());
  EXPECT_TRUE(games.reports.empty());
  EXPECT_LT(registry->RoundEndedLog().lineCount(), rounds);
  // Shown again while the pass waits (the menu left and came back): one pass still.
  registry->CheckForAchievements();

  int frames = 0;
  while (registry->PassWaiting() && frames < 20) {
    EXPECT_TRUE(games.reports.empty()) << "a rule checked before the logs were read, frame " << frames;
    RunFrames(1);
    ++frames;
  }
  ASSERT_FALSE(registry->PassWaiting());
  EXPECT_GT(frames, 1);
  EXPECT_TRUE(registry->LogsReadAhead());
  games.Answer(true);
  EXPECT_EQ(games.IncrementsOf("hundred_rounds"), std::vector<int>{rounds});
  EXPECT_EQ(Stored("HUNDRED_ROUNDS_STEPS_REPORTED"), rounds);
  EXPECT_EQ(Stored("FIVEHUNDRED_ANSWERS_STEPS_REPORTED"), 7 * rounds + 3);
  EXPECT_EQ(Stored("FLAGSPERT_TEN_STEPS_REPORTED"), 4);
  EXPECT_EQ(games.CompletionsOf("thirty_second_wonder"), 1);
  EXPECT_EQ(games.CompletionsOf("first_round"), 1);

  // Once read, a pass runs at once again, reading only what was added.
  RunFrames(2);
  EXPECT_EQ(registry->RoundEndedLog().lineCount(), rounds);
  Param round;
  round.paramInt = 10;
  Raise(Event::ROUND_ENDED, &round);
  registry->CheckForAchievements();
  EXPECT_FALSE(registry->PassWaiting());
  EXPECT_EQ(registry->RoundEndedLog().lineCount(), rounds + 1);
}

}  // namespace
