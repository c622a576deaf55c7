// The achievement test harness: its events, their pacing, and what the
// next check pass makes of them.

#include "achievements/TestManager.h"
#include "achievements/TestManagerException.h"
#include "RulesFixture.h"
#include "engine/Random.h"
#include "engine/SingleInstance.h"

namespace {

using Id = TestManager::TestIdentifier;

// Puts a TestManager on a game object in the active scene, and one frame passes before a test body
// starts. The pacing in the tests below counts from there, since the harness also collects time
// while no test runs.
class TestManagerTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    harness = &world().activeScene().CreateGameObject("TestManager").AddComponent<TestManager>();
    RunFrames(1);
  }
  // Borrowed: the component belongs to its game object, so the fixture does not delete it.
  TestManager* harness = nullptr;
};

TEST_F(TestManagerTest, WithoutAStartedTestNothingIsEverRaised) {
  RunSeconds(30);
  EXPECT_FALSE(Exists("ROUND_ENDED_DATA"));
  EXPECT_FALSE(Exists("CORRECT_ANSWER_DATA"));
}

TEST_F(TestManagerTest, TheDragAndDropTestAddsFiveDragAnswersTwoSecondsApart) {
  // Events are two seconds apart, so of five idle seconds the first event uses up the wait and
  // about one second remains. The second event is then due about 1.0 s later, between the checks
  // at 0.9 s and 1.1 s, and the third at about 3.0 s, just after the check at 2.9 s.
  RunSeconds(5);  // idle time counts towards the first event
  harness->StartTest(Id::DRAG_AND_DROP_TEN_ACHIEVEMENT);
  EXPECT_TRUE(log.HasLine("Achievement:TestManager:StartTest:DRAG_AND_DROP_TEN_ACHIEVEMENT"));
  RunFrames(1);
  EXPECT_EQ(Lines("CORRECT_ANSWER_DATA").size(), 1u) << "the first comes on the next frame";
  // What was left over of the idle time (about a second) counts towards the next.
  RunSeconds(0.9f);
  EXPECT_EQ(Lines("CORRECT_ANSWER_DATA").size(), 1u);
  RunSeconds(0.2f);
  EXPECT_EQ(Lines("CORRECT_ANSWER_DATA").size(), 2u);
  RunSeconds(1.8f);
  EXPECT_EQ(Lines("CORRECT_ANSWER_DATA").size(), 2u) << "two seconds apart";
  // Twenty seconds would hold ten more events, so a total of five shows that the test ends by
  // itself.
  RunSeconds(20);
  const std::vector<std::string> lines = Lines("CORRECT_ANSWER_DATA");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(log.sink().CountContaining("Achievement:TestManager:executeTest"), 5);
  const auto answer = RightAnswerData::FromJson(lines[4]);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->mCorrectAns, "Colorado");
  EXPECT_EQ(answer->mQuestion, "Drag and Drop the monument, to its correct state.");
  EXPECT_EQ(answer->mType, Question::Type::DROPPABLE);

  CheckAndAnswer(true);
  // Compares the whole report, so an unexpected one-shot or a further incremental fails as well as
  // a wrong step count.
  EXPECT_EQ(ReportedByNames(), (ReportedAchievements{{}, {{"drag_and_drop_ten", 5}, {"logged_in_ten", 5}}}));
}

TEST_F(TestManagerTest, EachTestRaisesItsRoundsAndMakesItsAchievementDue) {
  const struct {
    Id test;
    std::size_t rounds;
    std::vector<std::string> dueOneShots;  // of the time and level ones
    const char* incremental;
    int steps;
  } cases[] = {
      {Id::ONE_MINUTE_WONDER_ACHIEVEMENT, 1, {"one_minute_wonder"}, "no_help_required_ten", 1},
      {Id::THIRTY_SECOND_WONDER_ACHIEVEMENT, 1, {"one_minute_wonder", "thirty_second_wonder"}, "no_help_required_ten", 1},
      {Id::EXPERT_STARTER_ACHIEVEMENT, 3, {"expert_starter"}, "intermediate_ten", 1},
      {Id::NO_HELP_REQUIRED_TEN_ACHIEVEMENT, 10, {"one_minute_wonder", "thirty_second_wonder"}, "no_help_required_ten", 10},
      {Id::INTERMEDIATE_TEN, 10, {}, "intermediate_ten", 10},
      {Id::HUNDRED_ROUNDS_ACHIEVEMENT, 10, {}, "hundred_rounds", 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(TestManager::TestName(c.test));
    // The expected counts are totals and not differences, so each case needs an empty data
    // directory, fresh settings and an empty report list. Rounds left by the case before would be
    // counted again.
    std::filesystem::remove_all(mData);
    engine::SingleInstance<engine::Settings>::Forget();
    games.reports.clear();
    harness->StartTest(c.test);
    // Two seconds a round and six to spare: 8 s for one round, 26 s for ten.
    RunSeconds(2.0f * static_cast<float>(c.rounds) + 6);
    EXPECT_EQ(Lines("ROUND_ENDED_DATA").size(), c.rounds);
    CheckAndAnswer(true);
    const ReportedAchievements reported = ReportedByNames();
    // One-shots that are not due are checked too: the one-minute case must leave
    // thirty_second_wonder at 0. Counting instead of searching also catches one reported twice.
    for (const char* oneShot : {"one_minute_wonder", "thirty_second_wonder", "expert_starter"}) {
      const bool due = std::find(c.dueOneShots.begin(), c.dueOneShots.end(), oneShot) != c.dueOneShots.end();
      EXPECT_EQ(std::count(reported.completed.begin(), reported.completed.end(), oneShot), due ? 1 : 0) << oneShot;
    }
    // An achievement missing from the report reads as 0 steps, where at() alone would throw.
    EXPECT_EQ(reported.steps.count(c.incremental) ? reported.steps.at(c.incremental) : 0, c.steps);
  }
}

TEST_F(TestManagerTest, TheExpertStarterTestIsNotDueOnADeviceThatHasPlayedBefore) {
  WriteLines("ROUND_ENDED_DATA", Rounds(1, 5, 0));
  harness->StartTest(Id::EXPERT_STARTER_ACHIEVEMENT);
  RunSeconds(10);
  // One round written beforehand and three from the harness.
  EXPECT_EQ(Lines("ROUND_ENDED_DATA").size(), 4u);
  CheckAndAnswer(true);
  const std::vector<std::string> completed = ReportedByNames().completed;
  EXPECT_EQ(std::count(completed.begin(), completed.end(), "expert_starter"), 0);
  EXPECT_EQ(std::count(completed.begin(), completed.end(), "first_ten"), 1) << "the test's rounds were counted";
}

TEST_F(TestManagerTest, RandomRoundsStayInTheirRanges) {
  // A fixed seed gives the same 200 rounds on each run, so a failure can be repeated.
  engine::Random::InitState(7);
  for (int i = 0; i < 200; ++i) {
    const GameEvents::RoundEnded round = TestManager::GetRandomlyGeneratedData();
    ASSERT_GE(round.score, 1);
    ASSERT_LE(round.score, 9);
    for (const int value : {round.level, round.lives, round.hints, round.reveals}) {
      ASSERT_GE(value, 0);
      ASSERT_LE(value, 1);
    }
    ASSERT_GE(round.secondsLeft, 0.0f);
    ASSERT_LE(round.secondsLeft, 89.0f);
    ASSERT_EQ(round.secondsLeft, static_cast<float>(static_cast<int>(round.secondsLeft))) << "whole seconds";
    ASSERT_FALSE(round.levelRaised);
  }
}

TEST_F(TestManagerTest, StartingAnotherTestReplacesTheOneRunning) {
  harness->StartTest(Id::FLAGSPERT_TEN_ACHIEVEMENT);
  // Long enough for one answer, not for a second; the count of 1 at the end shows that the rest of
  // this test was dropped.
  RunSeconds(2.1f);
  harness->StartTest(Id::ONE_MINUTE_WONDER_ACHIEVEMENT);
  EXPECT_EQ(harness->eventsLeft(), 1);
  RunSeconds(10);
  EXPECT_EQ(Lines("CORRECT_ANSWER_DATA").size(), 1u);
  EXPECT_EQ(Lines("ROUND_ENDED_DATA").size(), 1u);
  // 42 has no name, so the log shows the number. The 0 left is what the finished one-round test
  // had counted down to.
  harness->StartTest(static_cast<Id>(42));
  EXPECT_TRUE(log.HasLine("Achievement:TestManager:StartTest:42"));
  EXPECT_EQ(harness->eventsLeft(), 0) << "an unknown test leaves the count";
}

// Stands outside the fixture, whose SetUp would create a harness. It also relies on harnesses from
// earlier tests in the same process being gone from getInstance.
TEST(TestManagerInstanceTest, AskingBeforeTheHarnessExistsRaises) {
  try {
    TestManager::getInstance();
    FAIL() << "no harness exists";
  } catch (const TestManagerException& error) {
    EXPECT_STREQ(error.what(), "Instance not yet initialized");
  }
}

}  // namespace
