// The registry: which events land in which log, the exact lines, the list
// of rules and the check pass.

#include <regex>
#include <stdexcept>

#include "AchievementsFixture.h"
#include "achievements/AchievementsManagerException.h"
#include "achievements/DragAndDropTenAchievement.h"
#include "achievements/FirstRoundAchievement.h"
#include "achievements/HundredRoundsAchievement.h"
#include "achievements/RightAnswerData.h"
#include "achievements/RoundEndedData.h"
#include "achievements/ThousandAnswersAchievement.h"
#include "core/ArgumentNullException.h"

namespace {

// A rule that counts its checks, and can be told to fail.
class CountingRule : public Achievement {
 public:
  // The rule keeps a reference to the journal, so the vector has to outlive it. Rules that share
  // one journal write into it in the order they are checked, which is how the tests see the order
  // across rules.
  explicit CountingRule(std::vector<std::string>& journal, std::string name, bool fails = false)
      : mJournal(journal), mName(std::move(name)), mFails(fails) {}
  void CheckAchievement() override {
    // The name goes in before the throw, so a failing rule still leaves its mark in the journal.
    mJournal.push_back(mName);
    if (mFails) throw std::runtime_error(mName + " cannot read its log");
  }
  bool IsAchievementUnlocked() override { return false; }

 private:
  std::vector<std::string>& mJournal;
  std::string mName;
  bool mFails;
};

class AchievementsManagerTest : public AchievementsTest {
 protected:
  // No rules are added: each test starts with an empty list of rules and a registry that has
  // already run one frame.
  void SetUp() override { BuildScene(); }
};

TEST_F(AchievementsManagerTest, EachLoggedEventAddsAStampToItsOwnFileAndTheOthersNone) {
  const struct {
    Event event;
    const char* file;
  } cases[] = {
      {Event::LOGGED_IN, "LOGIN_DATA"},
      {Event::ROUND_STARTED, "ROUND_STARTED_DATA"},
      {Event::SHOW_CORRECT_ANSWER, "ANSWER_USED_DATA"},
      {Event::GEM_USED, "GEM_USED_DATA"},
      {Event::HINT_REQUESTED, "HINT_REQUESTED_DATA"},
  };
  // The pattern fixes the width of each part, so a one-digit hour has to be padded with a zero. It
  // does not tell which of the first two pairs is the day.
  const std::regex stamp(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Raise(c.event, nullptr);
    // The second raise shows that a stamp is added on a line of its own instead of replacing the
    // first. Finding exactly two also shows that no earlier case's event wrote into this file.
    Raise(c.event, nullptr);
    const std::vector<std::string> lines = Lines(c.file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(std::regex_match(lines[0], stamp)) << lines[0];
    // Lines() drops the line ends, so the closing one is looked for in the raw text.
    EXPECT_EQ(ReadText(c.file).back(), '\n');
  }
  Param param;
  Raise(Event::WRONG_ANSWER, &param);
  Raise(Event::FRIEND_ADDED, &param);
  // CORRECT_ANSWER is not the event behind CORRECT_ANSWER_DATA. That file is written on
  // RIGHT_ANSWER_GIVEN_BY_USER, so it must still be absent here.
  Raise(Event::CORRECT_ANSWER, &param);
  for (const char* unwritten : {"WRONG_ANSWER_DATA", "FRIEND_ADDED_DATA", "CORRECT_ANSWER_DATA", "ROUND_ENDED_DATA"})
    EXPECT_FALSE(Exists(unwritten)) << unwritten;
}

// The reveal is played as its two events, raised one after the other. If either event also wrote
// to the other's log, that file would hold two stamps instead of one.
TEST_F(AchievementsManagerTest, ARevealAddsOneStampToTheAnswerLogAndOneToTheHintLog) {
  Raise(Event::SHOW_CORRECT_ANSWER, nullptr);
  Raise(Event::HINT_REQUESTED, nullptr);
  EXPECT_EQ(Lines("ANSWER_USED_DATA").size(), 1u);
  EXPECT_EQ(Lines("HINT_REQUESTED_DATA").size(), 1u);
}

// Raised untyped, as an older raiser fills the record: the registry copies
// only the record's own fields.
TEST_F(AchievementsManagerTest, ARightAnswerIsOneJsonLineEvenWhenTheQuestionHasALineBreak) {
  Param param;
  param.Clear();
  param.paramStr = "Kerala";
  // The logs are read line by line, so a line break written as it is would cut this record into
  // two unreadable halves.
  param.paramStr2 = "Where is\nthe \"backwater\" state?";
  param.paramInt2 = 1;
  param.label = Question::Label::NATIONAL_PARKS;
  param.type = Question::Type::DROPPABLE;
  param.paramInt = 99;  // not part of the record
  Raise(Event::RIGHT_ANSWER_GIVEN_BY_USER, &param);
  // In the raw string, \n and \" are the two-character escapes as they stand in the file, while
  // the question above holds a real line break and real quotes. The grade is 1, from paramInt2;
  // the 99 in paramInt must not turn up.
  const std::string expected = R"({"mCorrectAns":"Kerala","mQuestion":"Where is\nthe \"backwater\" state?","mGrade":1,"mLabel":)" +
                               std::to_string(static_cast<int>(Question::Label::NATIONAL_PARKS)) + R"(,"mType":1})";
  EXPECT_EQ(ReadText("CORRECT_ANSWER_DATA"), expected + "\n");

  const auto back = RightAnswerData::FromJson(Lines("CORRECT_ANSWER_DATA")[0]);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->mQuestion, param.paramStr2);
  EXPECT_EQ(back->mType, Question::Type::DROPPABLE);
  EXPECT_EQ(back->mLabel, Question::Label::NATIONAL_PARKS);
}

TEST_F(AchievementsManagerTest, ARoundEndIsOneJsonLineWithBothLevelFlagsFalse) {
  GameEvents::RoundEnded round{.score = 10, .level = 2, .lives = 1, .hints = 2, .reveals = 1, .secondsLeft = 61.5f};
  round.levelRaised = true;  // the level went up: still not in the log
  GameEvents::Raise(round);
  // 61.5 is exact in binary, but 0.1f is not: widened to a double it would print as
  // 0.10000000149011612. The expected 0.1 therefore needs the number written in the shortest form
  // that fits a float.
  round.secondsLeft = 0.1f;
  round.score = 3;
  GameEvents::Raise(round);
  EXPECT_EQ(Lines("ROUND_ENDED_DATA"),
            (std::vector<std::string>{
                R"({"mNumOfCorrectAns":10,"mGrade":2,"mLivesRemaining":1,"mHintsUsedCount":2,"mAnswerUsedCount":1,"mTimeRemaining":61.5,"mIsLevelIncreased":false,"mIsLevelDecreased":false})",
                R"({"mNumOfCorrectAns":3,"mGrade":2,"mLivesRemaining":1,"mHintsUsedCount":2,"mAnswerUsedCount":1,"mTimeRemaining":0.1,"mIsLevelIncreased":false,"mIsLevelDecreased":false})"}));
}

TEST_F(AchievementsManagerTest, ARecordEventWithoutPayloadWritesNothingAndSaysWhy) {
  for (const Event event : {Event::RIGHT_ANSWER_GIVEN_BY_USER, Event::ROUND_ENDED}) Raise(event, nullptr);
  EXPECT_FALSE(Exists("CORRECT_ANSWER_DATA"));
  EXPECT_FALSE(Exists("ROUND_ENDED_DATA"));
  // Each of the two events leaves one message about the missing record in the log, and the raise
  // itself returns normally to whoever raised it.
  EXPECT_EQ(log.sink().CountContaining("(Parameter 'obj')"), 2);
}

TEST_F(AchievementsManagerTest, AnUnfinishedLineFromACrashIsEndedBeforeTheNextOne) {
  std::filesystem::create_directories(mData);
  // The temporary stream closes at the end of this statement, so the fragment, with neither a
  // closing brace nor a line end, is on disk before the registry appends to the file.
  std::ofstream(File("ROUND_ENDED_DATA"), std::ios::binary) << R"({"mNumOfCorrectAns":4)";
  GameEvents::Raise(GameEvents::RoundEnded{.score = 7});
  const std::vector<std::string> lines = Lines("ROUND_ENDED_DATA");
  // Without a line end put in first, the new record would be glued to the fragment and both would
  // be unreadable. This way only the fragment is lost.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_FALSE(RoundEndedData::FromJson(lines[0]).has_value());
  ASSERT_TRUE(RoundEndedData::FromJson(lines[1]).has_value());
  EXPECT_EQ(RoundEndedData::FromJson(lines[1])->mNumOfCorrectAns, 7);
}

TEST_F(AchievementsManagerTest, AnotherRegistryGoesAndTheFirstKeepsLogging) {
  engine::GameObject& second = world().activeScene().CreateGameObject("AchievementsManager2");
  second.AddComponent<AchievementsManager>();
  RunFrames(1);
  EXPECT_EQ(&AchievementsManager::getInstance(), registry);
  Raise(Event::LOGGED_IN, nullptr);
  // Both registries would append to the same file, so a second one still listening would show up
  // as two stamps for one event.
  EXPECT_EQ(Lines("LOGIN_DATA").size(), 1u) << "one registry listens";
}

TEST_F(AchievementsManagerTest, RulesAreRegisteredOnceAndCheckedInOrder) {
  std::vector<std::string> journal;
  CountingRule a(journal, "a"), b(journal, "b");
  registry->CheckForAchievements();
  EXPECT_TRUE(journal.empty());

  registry->RegisterAchievement(&a);
  registry->RegisterAchievement(&b);
  // Registering again neither adds a second entry nor moves the rule to the end: the pass gives a,
  // b and not a, b, a or b, a.
  registry->RegisterAchievement(&a);
  registry->CheckForAchievements();
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));

  CountingRule stranger(journal, "stranger");
  // Taking out a rule that was never registered is allowed and leaves the others in place.
  registry->DeRegisterAchievement(&stranger);
  registry->DeRegisterAchievement(&a);
  journal.clear();
  registry->CheckForAchievements();
  EXPECT_EQ(journal, (std::vector<std::string>{"b"}));

  EXPECT_THROW(registry->RegisterAchievement(nullptr), ArgumentNullException);
  EXPECT_THROW(registry->DeRegisterAchievement(nullptr), ArgumentNullException);
}

TEST_F(AchievementsManagerTest, AFailingRuleIsLoggedAndTheRulesAfterItStillCheck) {
  std::vector<std::string> journal;
  CountingRule a(journal, "a"), broken(journal, "broken", true), c(journal, "c");
  // The broken rule stands in the middle, so c in the journal proves that the pass went on after
  // the exception.
  for (Achievement* rule : std::vector<Achievement*>{&a, &broken, &c}) registry->RegisterAchievement(rule);
  EXPECT_NO_THROW(registry->CheckForAchievements());
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "broken", "c"}));
  EXPECT_TRUE(log.Contains("AchievementsManager:a rule failed its check: broken cannot read its log"));
}

TEST_F(AchievementsManagerTest, AppendToFileWantsANameAndData) {
  try {
    // The record is a valid one, so only the empty name can be the reason for the refusal.
    registry->AppendToFile("", RoundEndedData{}.ToJson());
    FAIL() << "an empty name was accepted";
  } catch (const ArgumentNullException& error) {
    EXPECT_EQ(error.ParamName(), "filename");
  }
  try {
    // A default-constructed JSON value is null, which counts as no data.
    registry->AppendToFile("ROUND_ENDED_DATA", nlohmann::ordered_json());
    FAIL() << "no data was accepted";
  } catch (const ArgumentNullException& error) {
    EXPECT_EQ(error.ParamName(), "data");
  }
  // The second call had a usable name, so the missing file shows that the arguments are checked
  // before anything is created.
  EXPECT_FALSE(Exists("ROUND_ENDED_DATA"));
}

TEST_F(AchievementsManagerTest, TheRulesOfTheSceneRegisterWhenTheyStartAndLeaveWhenDestroyed) {
  engine::GameObject& object = registry->gameObject();
  auto& first = object.AddComponent<FirstRoundAchievement>();
  auto& hundred = object.AddComponent<HundredRoundsAchievement>();
  // Rules join the list when they start, which takes a frame, and they stand in the order they
  // were added to the object.
  RunFrames(1);
  EXPECT_EQ(registry->achievements(), (std::vector<Achievement*>{&first, &hundred}));
  EXPECT_EQ(&FirstRoundAchievement::getInstance(), &first);
  engine::GameObject::Destroy(&first);
  // Destruction also needs a frame to take effect. From here on `first` must not be used.
  RunFrames(1);
  EXPECT_EQ(registry->achievements(), (std::vector<Achievement*>{&hundred}));
  EXPECT_THROW(FirstRoundAchievement::getInstance(), AchievementsManagerException);
}

// A rule asked for when none exists says so; two rules name themselves.
TEST(AchievementsManagerInstanceTest, AskingForARuleThatDoesNotExistRaisesWithItsMessage) {
  // The lambda returns the message instead of asserting, so a call that does not throw fails with
  // a readable mismatch. An exception of another type is not caught here and fails the test.
  const auto messageOf = [](auto ask) {
    try {
      ask();
    } catch (const AchievementsManagerException& error) {
      return std::string(error.what());
    }
    return std::string("no exception");
  };
  EXPECT_EQ(messageOf([] { FirstRoundAchievement::getInstance(); }), "Instance not yet initialized");
  EXPECT_EQ(messageOf([] { HundredRoundsAchievement::getInstance(); }), "Instance not yet initialized");
  EXPECT_EQ(messageOf([] { DragAndDropTenAchievement::getInstance(); }),
            "DragAndDropTenAchievement:Instance not yet initialized");
  EXPECT_EQ(messageOf([] { ThousandAnswersAchievement::getInstance(); }),
            "ThousandAnswersAchievement:Instance not yet initialized");
}

// This is a plain TEST because the fixture above would build a registry in SetUp. GoogleTest does
// not let TEST and TEST_F share a suite name, hence the separate one.
TEST(AchievementsManagerInstanceTest, AskingBeforeTheRegistryExistsRaises) {
  try {
    AchievementsManager::getInstance();
    FAIL() << "no registry exists";
  } catch (const AchievementsManagerException& error) {
    EXPECT_STREQ(error.what(), "Instance not yet initialized");
  }
}

}  // namespace
