// The fourteen rules against the logs: what one check pass reports for a
// given history, the stored progress, retries and the log lines.

#include "RulesFixture.h"
#include "achievements/DragAndDropTenAchievement.h"
#include "achievements/HundredRoundsAchievement.h"
#include "achievements/OneMinuteWonderAchievement.h"
#include "engine/SingleInstance.h"

namespace {

// Types given to Answers(). In the cases below only kDroppable answers raise a count; kNormal ones
// add nothing, even when they ask about a flag.
constexpr int kDroppable = 1;
constexpr int kNormal = 0;
// The two questions differ only in the thing dragged: both count as drag answers, but only the one
// with "flag" counts for flagspert_ten.
const char* const kFlagQuestion = "Drag and Drop the flag, to its correct state.";
const char* const kMonumentQuestion = "Drag and Drop the monument, to its correct state.";

// Turns the detailed debug lines (each log line a rule reads) on for a test.
class ScopedDebugLines {
 public:
  // The earlier setting is saved before debug lines go on, and the destructor puts it back even
  // when a failed ASSERT leaves the test early.
  ScopedDebugLines() : mWas(engine::Log::DebugEnabled()) { engine::Log::SetDebugEnabled(true); }
  ~ScopedDebugLines() { engine::Log::SetDebugEnabled(mWas); }
  // A copy would put the setting back a second time, at the end of its own life.
  ScopedDebugLines(const ScopedDebugLines&) = delete;
  ScopedDebugLines& operator=(const ScopedDebugLines&) = delete;

 private:
  const bool mWas;
};

// Each case starts from nothing, so the steps sent equal the totals of its history: beginner
// twice, then intermediate and expert, is 4 rounds of 5 right answers, hence 4 and 20. The cases
// also hold the limits: exactly 60 seconds left earns one_minute_wonder, 90 earns
// thirty_second_wonder too, and nine right answers earn neither. expert_starter needs the first
// three rounds at three different levels, so a repeated beginner round loses it.
TEST_F(RulesTest, EachHistoryReportsWhatItEarns) {
  const struct {
    const char* what;
    std::vector<std::string> rounds;
    std::vector<std::string> answers;
    ReportedAchievements expected;
  } cases[] = {
      {"nothing played yet", {}, {}, {}},
      {"one round of five",
       Rounds(1, 5, 0),
       {},
       {{"first_round"},
        {{"beginners_ten", 1}, {"hundred_rounds", 1}, {"five_hundred_answers", 5}, {"thousand_answers", 5}}}},
      {"a perfect round with exactly 60 seconds left",
       Rounds(1, 10, 1, 60.0f),
       {},
       {{"first_round", "first_ten", "one_minute_wonder"},
        {{"intermediate_ten", 1},
         {"no_help_required_ten", 1},
         {"hundred_rounds", 1},
         {"five_hundred_answers", 10},
         {"thousand_answers", 10}}}},
      {"a perfect round with 90 seconds left",
       Rounds(1, 10, 2, 90.0f),
       {},
       {{"first_round", "first_ten", "one_minute_wonder", "thirty_second_wonder"},
        {{"no_help_required_ten", 1}, {"hundred_rounds", 1}, {"five_hundred_answers", 10}, {"thousand_answers", 10}}}},
      {"nine right with time to spare",
       Rounds(1, 9, 0, 100.0f),
       {},
       {{"first_round"},
        {{"beginners_ten", 1}, {"hundred_rounds", 1}, {"five_hundred_answers", 9}, {"thousand_answers", 9}}}},
      {"a perfect round with a hint",
       Rounds(1, 10, 0, 30.0f, 1, 0),
       {},
       {{"first_round", "first_ten"},
        {{"beginners_ten", 1}, {"hundred_rounds", 1}, {"five_hundred_answers", 10}, {"thousand_answers", 10}}}},
      {"the first three rounds at beginner, intermediate and expert",
       Joined(Joined(Rounds(1, 5, 0), Rounds(1, 5, 1)), Rounds(1, 5, 2)),
       {},
       {{"first_round", "expert_starter"},
        {{"beginners_ten", 1},
         {"intermediate_ten", 1},
         {"hundred_rounds", 3},
         {"five_hundred_answers", 15},
         {"thousand_answers", 15}}}},
      {"beginner twice before intermediate and expert",
       Joined(Joined(Rounds(2, 5, 0), Rounds(1, 5, 1)), Rounds(1, 5, 2)),
       {},
       {{"first_round"},
        {{"beginners_ten", 2},
         {"intermediate_ten", 1},
         {"hundred_rounds", 4},
         {"five_hundred_answers", 20},
         {"thousand_answers", 20}}}},
      {"only two of the three levels so far",
       Joined(Rounds(1, 5, 0), Rounds(1, 5, 1)),
       {},
       {{"first_round"},
        {{"beginners_ten", 1},
         {"intermediate_ten", 1},
         {"hundred_rounds", 2},
         {"five_hundred_answers", 10},
         {"thousand_answers", 10}}}},
      {"drag answers: flags in any case, a monument, and a map answer about a flag",
       {},
       Joined(
           Joined(Joined(Answers(2, kDroppable, kFlagQuestion), Answers(1, kDroppable, "Where does this FLAG belong?")),
                  Answers(1, kDroppable, kMonumentQuestion)),
           Answers(3, kNormal, "Which state has this flag?")),
       {{}, {{"drag_and_drop_ten", 4}, {"flagspert_ten", 3}, {"logged_in_ten", 4}}}},
      {"Hindi drag answers: the flag in its forms, an animal, and a map answer about a flag",
       {},
       Joined(Joined(Joined(Answers(1, kDroppable, "झंडे को उस चोटी पर गाड़िए।"),
                            Answers(1, kDroppable, "तिरंगा झंडा कहाँ फहराया गया?")),
                     Answers(1, kDroppable, "बाघ को उद्यान तक खींचिए।")),
              Answers(2, kNormal, "किस राज्य का झंडा यह है?")),
       {{}, {{"drag_and_drop_ten", 3}, {"flagspert_ten", 2}, {"logged_in_ten", 3}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The scene and its registry are built once for all cases, so the files and settings of the
    // previous case must go. Stored steps left behind would be subtracted from this case's counts,
    // and a one-shot already confirmed would not be reported.
    std::filesystem::remove_all(mData);
    engine::SingleInstance<engine::Settings>::Forget();
    games.reports.clear();
    // An empty history writes nothing, so the rules then have to cope without that log.
    if (!c.rounds.empty()) WriteLines("ROUND_ENDED_DATA", c.rounds);
    if (!c.answers.empty()) WriteLines("CORRECT_ANSWER_DATA", c.answers);
    CheckAndAnswer(true);
    // Everything reported is compared, so one report too many fails as well. `completed` is a
    // vector, so the expected one-shots must stand in the order in which they are reported; the
    // steps are a map and have no such order.
    EXPECT_EQ(ReportedByNames(), c.expected);
  }
}

// A rule sends the difference between what the log holds and what is stored, and the stored number
// moves only with a confirmed answer. Here 37 is sent and stored, then the log grows to 40 and 40
// - 37 = 3 is sent.
TEST_F(RulesTest, AConfirmedReportIsStoredAndOnlyTheDifferenceGoesNextTime) {
  WriteLines("ROUND_ENDED_DATA", Rounds(37));
  CheckAndAnswer(true);
  EXPECT_EQ(games.IncrementsOf("hundred_rounds"), std::vector<int>{37});
  EXPECT_EQ(Stored("HUNDRED_ROUNDS_STEPS_REPORTED"), 37);
  EXPECT_EQ(Stored("FIRST_ROUND_ACHIEVEMENT_UNLOCKED"), 1);
  EXPECT_TRUE(log.HasLine("HundredRoundsAchievement:HUNDRED_ROUNDS_STEPS_REPORTED successfully"));
  EXPECT_TRUE(log.HasLine("FirstRoundAchievement:FIRST_ROUND_ACHIEVEMENT_UNLOCKED"));

  // The recorder keeps reports until they are cleared; without this the second check would see 37
  // as well as 3.
  games.reports.clear();
  WriteLines("ROUND_ENDED_DATA", Rounds(40));
  CheckAndAnswer(true);
  EXPECT_EQ(games.IncrementsOf("hundred_rounds"), std::vector<int>{3});
  EXPECT_EQ(games.CompletionsOf("first_round"), 0) << "a confirmed one-shot is not reported again";
  EXPECT_EQ(Stored("HUNDRED_ROUNDS_STEPS_REPORTED"), 40);
}

// Progress stays at 0 after a failure, so the next pass works out 2 - 0 = 2 again. No separate
// list of failed reports is needed for the retry, for steps or for one-shots.
TEST_F(RulesTest, AFailedReportStoresNothingAndTheNextPassSendsTheSameAgain) {
  WriteLines("ROUND_ENDED_DATA", Rounds(2, 10, 0, 70.0f));
  CheckAndAnswer(false);
  EXPECT_EQ(Stored("HUNDRED_ROUNDS_STEPS_REPORTED"), 0);
  EXPECT_EQ(Stored("ONE_MINUTE_WONDER_ACHIEVEMENT_UNLOCKED"), 0);
  EXPECT_TRUE(log.HasLine("HundredRoundsAchievement:HUNDRED_ROUNDS_STEPS_REPORTED failure"));
  EXPECT_TRUE(log.HasLine("OneMinuteWonderAchievement:Error reporting achievement"));
  // HasLine is given the text alone, so the entries are searched by hand to check that the failure
  // is logged as an error.
  const auto failures = log.sink().Entries();
  EXPECT_TRUE(std::any_of(failures.begin(), failures.end(), [](const engine::MemoryLogSink::Entry& e) {
    return e.level == engine::LogLevel::Error && e.line == "FirstRoundAchievement:Error reporting achievement";
  }));

  games.reports.clear();
  CheckAndAnswer(true);
  EXPECT_EQ(games.IncrementsOf("hundred_rounds"), std::vector<int>{2});
  EXPECT_EQ(games.CompletionsOf("one_minute_wonder"), 1);
  EXPECT_EQ(Stored("HUNDRED_ROUNDS_STEPS_REPORTED"), 2);
  EXPECT_EQ(Stored("ONE_MINUTE_WONDER_ACHIEVEMENT_UNLOCKED"), 1);
}

// Until an answer arrives the stored progress is still the old one, so a second pass that looked
// only at it would send the same 5 steps twice.
TEST_F(RulesTest, APassWhileAReportAwaitsItsAnswerDoesNotSendItTwice) {
  WriteLines("ROUND_ENDED_DATA", Rounds(5));
  // The pass is started without an answer, unlike CheckAndAnswer, which leaves the reports open
  // for the next lines.
  registry->CheckForAchievements();
  const std::size_t firstPass = games.reports.size();
  registry->CheckForAchievements();
  EXPECT_EQ(games.reports.size(), firstPass) << "every rule still waits for its answer";
  EXPECT_EQ(games.IncrementsOf("hundred_rounds"), std::vector<int>{5});

  // Two more rounds while the answer is out: the answer stores what it confirmed.
  WriteLines("ROUND_ENDED_DATA", Rounds(7));
  // The answer stores the 5 steps that were sent, not the 7 rounds now in the log. Storing 7 would
  // lose two rounds that were never reported.
  games.Answer(true);
  EXPECT_EQ(Stored("HUNDRED_ROUNDS_STEPS_REPORTED"), 5);
  CheckAndAnswer(true);
  // The reports were not cleared, so both are listed: 5 from the first pass and 7 - 5 = 2 from
  // this one.
  EXPECT_EQ(games.IncrementsOf("hundred_rounds"), (std::vector<int>{5, 2}));
  EXPECT_EQ(Stored("HUNDRED_ROUNDS_STEPS_REPORTED"), 7);
}

// The difference is not cut off at the goal of 100: with 95 stored and 120 rounds in the log, 25
// steps go out in one report and 120 is stored.
TEST_F(RulesTest, MissedStepsAreSentTogetherAndMayCarryTheCountPastTheGoal) {
  engine::Settings::Shared().SetInt("HUNDRED_ROUNDS_STEPS_REPORTED", 95);
  WriteLines("ROUND_ENDED_DATA", Rounds(120));
  CheckAndAnswer(true);
  EXPECT_EQ(games.IncrementsOf("hundred_rounds"), std::vector<int>{25});
  EXPECT_EQ(Stored("HUNDRED_ROUNDS_STEPS_REPORTED"), 120);
}

TEST_F(RulesTest, ARuleAtItsGoalNoLongerReadsItsLog) {
  // Each tag ends in "{" because a rule that reads its log writes its own name followed by the
  // JSON line. The brace keeps other lines of the same rule, such as the number already reported,
  // from matching.
  const struct {
    const char* key;
    int goal;
    const char* tag;
  } goals[] = {
      {"INTERMEDIATE_TEN_STEPS_REPORTED", 10, "IntermediateTenAchievement:{"},
      {"NO_HELP_REQUIRED_TEN_STEPS_REPORTED", 10, "NoHelpRequiredTenAchievement:{"},
      {"FIVEHUNDRED_ANSWERS_STEPS_REPORTED", 500, "FiveHundredAnswersAchievement:{"},
      {"THOUSAND_ANSWERS_STEPS_REPORTED", 1000, "ThousandAnswersAchievement:{"},
      {"FLAGSPERT_TEN_STEPS_REPORTED", 10, "FlagspertTenAchievement:{"},
      {"LOGGED_IN_TEN_STEPS_REPORTED", 10, "LoggedInTenAchievement:{"},
  };
  const ScopedDebugLines debugLines;  // a rule that reads its log says so line by line
  // These rounds and answers would raise the counts of the rules listed above if they were not at
  // their goals, so silence from them means that they stopped early.
  WriteLines("ROUND_ENDED_DATA", Rounds(3, 10, 1));
  WriteLines("CORRECT_ANSWER_DATA", Answers(3, kDroppable, kFlagQuestion));
  // The goal itself is stored, not one more, so this also checks that reaching it exactly is
  // enough.
  for (const auto& g : goals) engine::Settings::Shared().SetInt(g.key, g.goal);
  CheckAndAnswer(true);
  for (const auto& g : goals) {
    SCOPED_TRACE(g.key);
    EXPECT_FALSE(log.Contains(g.tag)) << "the log was read";
  }
  const ReportedAchievements reported = ReportedByNames();
  for (const char* done : {"intermediate_ten", "no_help_required_ten", "five_hundred_answers", "thousand_answers",
                           "flagspert_ten", "logged_in_ten"})
    EXPECT_EQ(reported.steps.count(done), 0u) << done;
  // This rule is left out of `goals`. Its 3 steps show that the pass ran and found the answers,
  // without which the checks above would hold for an empty log.
  EXPECT_EQ(reported.steps.at("drag_and_drop_ten"), 3) << "a rule below its goal still counts";
}

// No pass runs here. The setting is changed directly, and the rule must give the new answer at
// once, so it cannot rely on a result kept from earlier. Rules with steps change over at their
// goal, 99 to 100 or 9 to 10, and a one-shot from 0 to 1.
TEST_F(RulesTest, UnlockedMeansTheStoredProgressReachedTheGoal) {
  auto& hundred = HundredRoundsAchievement::getInstance();
  auto& drag = DragAndDropTenAchievement::getInstance();
  auto* minute = registry->gameObject().GetComponent<OneMinuteWonderAchievement>();
  const struct {
    Achievement* rule;
    const char* key;
    int below;
    int reached;
  } cases[] = {{&hundred, "HUNDRED_ROUNDS_STEPS_REPORTED", 99, 100},
               {&drag, "DRAG_AND_DROP_TEN_STEPS_REPORTED", 9, 10},
               {minute, "ONE_MINUTE_WONDER_ACHIEVEMENT_UNLOCKED", 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    engine::Settings::Shared().SetInt(c.key, c.below);
    EXPECT_FALSE(c.rule->IsAchievementUnlocked());
    engine::Settings::Shared().SetInt(c.key, c.reached);
    EXPECT_TRUE(c.rule->IsAchievementUnlocked());
  }
}

// The texts are matched whole, so rewording a diagnostic line in a rule means changing it here
// too. The first pass starts with nothing stored and is confirmed; the second shows what the rules
// say once progress exists.
TEST_F(RulesTest, TheDiagnosticLinesSayWhatEachRuleFound) {
  const ScopedDebugLines debugLines;
  // Ten right answers with 95 seconds left make all the rules named below find something in a
  // single line.
  const std::string perfect = Rounds(1, 10, 0, 95.0f)[0];
  WriteLines("ROUND_ENDED_DATA", {perfect});
  CheckAndAnswer(true);
  for (const std::string& line : std::vector<std::string>{
           "FirstRoundAchievement:CheckAchievement", "FirstRoundAchievement:Reporting...FIRST_ROUND_ACHIEVEMENT",
           "FirstTenAchievement:CheckAchievement", "FirstTenAchievement:" + perfect,
           "FirstTenAchievement:Found 10/10..Unlocking achievement", "OneMinuteWonderAchievement:isUnlocked:False",
           "ThirtySecondWonderAchievement:isUnlocked:False", "OneMinuteWonderAchievement:" + perfect,
           "HundredRoundsAchievement:numOfRoundsAlreadyReported:0",
           "ThousandAnswersAchievement:numOfAnswersAlreadyReported:0",
           "ThirtySecondWonderAchievement:THIRTY_SECOND_WONDER_ACHIEVEMENT_UNLOCKED",
           "NoHelpRequiredTenAchievement:NO_HELP_REQUIRED_TEN_STEPS_REPORTED successfully"})
    EXPECT_TRUE(log.HasLine(line)) << line;
  // hundred_rounds goes by the number of lines in the log, so it has no record to print.
  EXPECT_FALSE(log.HasLine("HundredRoundsAchievement:" + perfect)) << "counting rounds reads no line";

  // Leaves only the second pass in the sink. That pass is not answered, so lines written when an
  // answer arrives cannot mix with those of the check.
  log.sink().Clear();
  registry->CheckForAchievements();
  EXPECT_TRUE(log.HasLine("OneMinuteWonderAchievement:isUnlocked:True"));
  EXPECT_TRUE(log.HasLine("HundredRoundsAchievement:numOfRoundsAlreadyReported:1"));
  for (const char* quiet : {"BeginnersTenAchievement:", "DragAndDropTenAchievement:", "ExpertStarterAchievement:"})
    EXPECT_FALSE(log.Contains(quiet)) << quiet << " writes nothing during a check";
}

TEST_F(RulesTest, AnUnreadableLineIsSkippedAndTheRestStillCounts) {
  WriteLines("ROUND_ENDED_DATA",
             Joined(Joined(Rounds(1, 4), {"{not json", R"({"mNumOfCorrectAns":"ten"})"}), Rounds(1, 6)));
  CheckAndAnswer(true);
  const ReportedAchievements reported = ReportedByNames();
  EXPECT_EQ(reported.steps.at("five_hundred_answers"), 10);
  EXPECT_EQ(reported.steps.at("hundred_rounds"), 4) << "every line is a finished round";
  EXPECT_TRUE(log.Contains("skipping unreadable line 2 of ROUND_ENDED_DATA"));
}

// The counterpart of the test above with debug lines on: the summaries of each rule must stay,
// while the JSON of the records must not appear.
TEST_F(RulesTest, WithoutDebugLinesAPassLogsWhatItFoundButNotEveryLineItRead) {
  const std::string perfect = Rounds(1, 10, 0, 95.0f)[0];
  const std::string answer = Answers(1, kDroppable, kFlagQuestion)[0];
  WriteLines("ROUND_ENDED_DATA", {perfect, perfect});
  WriteLines("CORRECT_ANSWER_DATA", {answer});
  CheckAndAnswer(true);
  for (const char* line :
       {"FirstTenAchievement:CheckAchievement", "FirstTenAchievement:Found 10/10..Unlocking achievement",
        "HundredRoundsAchievement:numOfRoundsAlreadyReported:0",
        "HundredRoundsAchievement:HUNDRED_ROUNDS_STEPS_REPORTED successfully"})
    EXPECT_TRUE(log.HasLine(line)) << line;
  // The whole JSON line is searched for anywhere in a log line, so it is found whichever rule
  // might have written it.
  for (const std::string& read : {perfect, answer}) EXPECT_EQ(log.sink().CountContaining(read), 0) << read;
  // The records were still counted; only the printing of them is off.
  EXPECT_EQ(ReportedByNames().steps.at("hundred_rounds"), 2);
}

// The steps form one history, and neither the files nor the stored progress is reset between them.
// Each expected number is what that single pass adds, so moving or removing a step changes the
// ones after it.
TEST_F(RulesTest, LinesAddedBetweenPassesAreCountedOnTopOfWhatWasRead) {
  struct Step {
    const char* what;
    std::function<void()> change;
    int hundredRounds;  // steps the pass sends
    int thousandAnswers;
    int flagAnswers;
  };
  // With `lastFinished` false the last line gets no line break, as when the game stops in the
  // middle of writing it.
  const auto appendRounds = [&](const std::vector<std::string>& lines, bool lastFinished = true) {
    // Opened in append mode so that the lines already read stay where they are, and in binary so
    // that "\n" is written as one byte on every platform.
    std::ofstream out(File("ROUND_ENDED_DATA"), std::ios::binary | std::ios::app);
    for (std::size_t i = 0; i < lines.size(); ++i)
      out << lines[i] << (i + 1 < lines.size() || lastFinished ? "\n" : "");
  };
  const std::string round = Rounds(1, 7)[0];
  // The totals run as follows. Rounds go 3, 5, 6 and 7, and right answers 21, 35, 35 and 42, since
  // the cut line counts as a round but holds no readable answers. The longer log then has 9 rounds
  // and 90 answers, so 9 - 7 = 2 and 90 - 42 = 48 are sent. The shorter one has 1 and 10, below
  // what is stored, so nothing is sent.
  const Step steps[] = {
      {"a first history",
       [&] {
         WriteLines("ROUND_ENDED_DATA", Rounds(3, 7));
         WriteLines("CORRECT_ANSWER_DATA", Answers(2, kDroppable, kFlagQuestion));
       },
       3, 21, 2},
      {"rounds played since", [&] { appendRounds(Rounds(2, 7)); }, 2, 14, 0},
      {"a round cut short by a crash", [&] { appendRounds({round.substr(0, 20)}, false); }, 1, 0, 0},
      {"the cut round ended and one more",
       [&] {
         // The empty string writes just the line break that ends the cut line. That line was
         // already counted in the pass before, so only the new round adds to the counts.
         appendRounds({"", round});
       },
       1, 7, 0},
      {"the log replaced by a longer, different one", [&] { WriteLines("ROUND_ENDED_DATA", Rounds(9, 10)); }, 2, 48, 0},
      {"the log replaced by a shorter one", [&] { WriteLines("ROUND_ENDED_DATA", Rounds(1, 10)); }, 0, 0, 0},
      {"answers added",
       [&] {
         // The rounds log stays as it is, so only the flag count moves; the capital letters check
         // that case does not matter.
         std::ofstream out(File("CORRECT_ANSWER_DATA"), std::ios::binary | std::ios::app);
         out << Answers(1, kDroppable, "Which FLAG is this?")[0] << "\n";
       },
       0, 0, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Keeps the reports of earlier steps out of this step's sums.
    games.reports.clear();
    step.change();
    CheckAndAnswer(true);
    const ReportedAchievements reported = ReportedByNames();
    // A rule with nothing new sends no report and has no entry in the map, where at() would throw;
    // that is read as 0 steps.
    const auto stepsOf = [&](const char* name) { return reported.steps.count(name) ? reported.steps.at(name) : 0; };
    EXPECT_EQ(stepsOf("hundred_rounds"), step.hundredRounds);
    EXPECT_EQ(stepsOf("thousand_answers"), step.thousandAnswers);
    EXPECT_EQ(stepsOf("flagspert_ten"), step.flagAnswers);
  }
  // The shorter log did not lower the stored progress: it stays at the 9 rounds and 90 answers of
  // the longest history confirmed.
  EXPECT_EQ(Stored("HUNDRED_ROUNDS_STEPS_REPORTED"), 9);
  EXPECT_EQ(Stored("THOUSAND_ANSWERS_STEPS_REPORTED"), 90);
}

// The rules already exist when the ids change, so this also shows that a rule looks up its id when
// it reports and does not keep the one from its creation.
TEST_F(RulesTest, ReportsGoToTheConfiguredIds) {
  std::vector<services::GameAchievement> ids = services::GameAchievementIds::Defaults();
  // Only the id changes. The name stays, since it is what ties a rule to its entry.
  for (services::GameAchievement& achievement : ids) achievement.id = "console-" + achievement.name;
  services::GameAchievementIds::Set(ids);
  WriteLines("ROUND_ENDED_DATA", Rounds(1));
  CheckAndAnswer(true);
  // With no reports the loop below would check nothing and still pass.
  ASSERT_FALSE(games.reports.empty());
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // that the id begins with "console-".
  for (const RecordingPlayGames::Report& report : games.reports)
    EXPECT_EQ(report.id.rfind("console-", 0), 0u) << report.id;
  // The count is asked for by the game's own name, although the id reported was
  // "console-first_round".
  EXPECT_EQ(games.CompletionsOf("first_round"), 1);
}

}  // namespace
