// The achievements in the real game: a player signed in to Play Games
// reaches the main menu, the check pass reports what the device's logs
// earned, and the achievements button opens the in-game view with that
// progress, in English and in Hindi. The main menu's test button starts the
// harness.

#include <fstream>

#include "achievements/AchievementsManager.h"
#include "achievements/AchievementsView.h"
#include "achievements/GameAchievementIds.h"
#include "achievements/TestManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "shell/UnicodeToKrutidev.h"
#include "shell/controller/ControllerFlowFixture.h"

namespace {

constexpr const char* kAsha = R"({"playgames_player_name": "Asha"})";
constexpr const char* kPanel = "AchievementsCanvas/AchievementsPanel";
constexpr const char* kRows = "AchievementsCanvas/AchievementsPanel/Window/";

class AchievementsFlowTest : public ControllerFlowTest {
 protected:
  // Three perfect beginner rounds with 70 seconds left, from earlier play on the device.
  void LogEarlierRounds() {
    std::filesystem::create_directories(mData);
    std::ofstream out(mData / "ROUND_ENDED_DATA");
    for (int i = 0; i < 3; ++i)
      out << R"({"mNumOfCorrectAns":10,"mGrade":0,"mLivesRemaining":3,"mHintsUsedCount":0,"mAnswerUsedCount":0,)"
          << R"("mTimeRemaining":70.0,"mIsLevelIncreased":false,"mIsLevelDecreased":false})" << "\n";
  }
  // A long history on the device: `slices` read-ahead slices of rounds with
  // five right answers, then the three perfect rounds above. Returns the rounds.
  int LogLongHistory(int slices) {
    const std::string fair =
        R"({"mNumOfCorrectAns":5,"mGrade":0,"mLivesRemaining":1,"mHintsUsedCount":2,"mAnswerUsedCount":0,)"
        R"("mTimeRemaining":12.5,"mIsLevelIncreased":false,"mIsLevelDecreased":false})";
    const int fairRounds = static_cast<int>(slices * AchievementsManager::kReadAheadBytes / (fair.size() + 1));
    std::filesystem::create_directories(mData);
    {
      std::ofstream out(mData / "ROUND_ENDED_DATA", std::ios::binary);
      for (int i = 0; i < fairRounds; ++i) out << fair << '\n';
    }
    {
      std::ofstream out(mData / "ROUND_ENDED_DATA", std::ios::binary | std::ios::app);
      for (int i = 0; i < 3; ++i)
        out << R"({"mNumOfCorrectAns":10,"mGrade":0,"mLivesRemaining":3,"mHintsUsedCount":0,"mAnswerUsedCount":0,)"
            << R"("mTimeRemaining":70.0,"mIsLevelIncreased":false,"mIsLevelDecreased":false})" << "\n";
    }
    return fairRounds + 3;
  }
  void OpenMainMenuSignedIn() {
    StartGame(kAsha);
    Click("SigninButton", 1);
    ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
    Click("PlayQuizButton", 70);
    ASSERT_EQ(Hub().currentWindow(), Windows::MAIN_MENU);
  }
  static int Stored(const char* key) { return engine::Settings::Shared().GetInt(key, 0); }
  bool ViewShown() const {
    return Find(kPanel)->GetComponent<engine::RectTransform>()->anchoredPosition().x == 0;
  }
  std::string RowText(const std::string& row, const std::string& child) const {
    return TextAt(std::string(kRows) + "Row_" + row + "/" + child).text();
  }
  bool RowShows(const std::string& row, const std::string& child = "") const {
    return IsActive(std::string(kRows) + "Row_" + row + (child.empty() ? "" : "/" + child));
  }
};

TEST_F(AchievementsFlowTest, TheMenuReportsTheLogsAndTheViewShowsThePlayersProgress) {
  LogEarlierRounds();
  ASSERT_NO_FATAL_FAILURE(OpenMainMenuSignedIn());
  EXPECT_TRUE(log.HasLine("FirstRoundAchievement:Reporting...FIRST_ROUND_ACHIEVEMENT"));
  ASSERT_TRUE(RunUntil([] {
    return Stored("FIRST_ROUND_ACHIEVEMENT_UNLOCKED") == 1 && Stored("HUNDRED_ROUNDS_STEPS_REPORTED") == 3 &&
           Stored("ONE_MINUTE_WONDER_ACHIEVEMENT_UNLOCKED") == 1 && Stored("THOUSAND_ANSWERS_STEPS_REPORTED") == 30;
  }));
  EXPECT_EQ(Stored("THIRTY_SECOND_WONDER_ACHIEVEMENT_UNLOCKED"), 0);

  EXPECT_FALSE(ViewShown());
  Click("AchievementsButton", 1);
  ASSERT_TRUE(RunUntil([this] { return ViewShown(); }));
  EXPECT_EQ(RowText("first_round", "NameText"), "First Round");
  EXPECT_EQ(RowText("first_round", "DescriptionText"), "Finish your first quiz round.");
  EXPECT_TRUE(RowShows("first_round", "UnlockedText"));
  EXPECT_FALSE(RowShows("first_round", "LockedText"));
  EXPECT_FALSE(RowShows("first_round", "ProgressBar"));
  EXPECT_EQ(RowText("hundred_rounds", "ProgressText"), "3/100");
  EXPECT_TRUE(RowShows("hundred_rounds", "LockedText"));
  EXPECT_EQ(RowText("thousand_answers", "ProgressText"), "30/1000");
  EXPECT_EQ(RowText("beginners_ten", "ProgressText"), "3/10");
  EXPECT_TRUE(RowShows("thirty_second_wonder", "LockedText"));
  // Not in the console yet, but one of the game's achievements: listed, locked, with its own description.
  EXPECT_TRUE(RowShows("logged_in_ten"));
  EXPECT_TRUE(RowShows("logged_in_ten", "LockedText"));
  EXPECT_EQ(RowText("logged_in_ten", "NameText"), "Logged In Ten");
  EXPECT_NE(RowText("logged_in_ten", "DescriptionText"), RowText("drag_and_drop_ten", "DescriptionText"));
  int rowsShown = 0;
  for (const auto& achievement : services::GameAchievementIds::Defaults()) rowsShown += RowShows(achievement.name) ? 1 : 0;
  EXPECT_EQ(rowsShown, static_cast<int>(services::GameAchievementIds::Defaults().size()));

  Click(std::string(kPanel) + "/Window/AchievementsCloseButton", 1);
  EXPECT_FALSE(ViewShown());
}

// The menu shown before the registry has read a long history ahead (the
// sign-in and mode selection take a few frames, the history twenty slices):
// its pass waits for the read-ahead, which goes on a slice a frame, and then
// reports what the logs earned.
TEST_F(AchievementsFlowTest, AMenuShownBeforeALongHistoryIsReadReportsItOnceRead) {
  const int rounds = LogLongHistory(20);
  StartGame(kAsha);
  Click("SigninButton", 1);
  ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
  AchievementsManager* registry = AchievementsManager::existing();
  ASSERT_NE(registry, nullptr);
  ASSERT_FALSE(registry->LogsReadAhead()) << "the history was read before the menu: make it longer";
  engine::EventSystem::Current().Click("PlayQuizButton");
  while (Hub().currentWindow() != Windows::MAIN_MENU && !registry->LogsReadAhead()) RunFrames(1);
  ASSERT_EQ(Hub().currentWindow(), Windows::MAIN_MENU);
  ASSERT_TRUE(registry->PassWaiting()) << "the history was read before the menu: make it longer";
  EXPECT_FALSE(log.HasLine("FirstRoundAchievement:Reporting...FIRST_ROUND_ACHIEVEMENT"));

  // Play Games answers from its own thread: each report's answer comes in its own time.
  ASSERT_TRUE(RunUntil([rounds] {
    return Stored("FIRST_ROUND_ACHIEVEMENT_UNLOCKED") == 1 && Stored("ONE_MINUTE_WONDER_ACHIEVEMENT_UNLOCKED") == 1 &&
           Stored("HUNDRED_ROUNDS_STEPS_REPORTED") == rounds &&
           Stored("THOUSAND_ANSWERS_STEPS_REPORTED") == 5 * (rounds - 3) + 30 &&
           Stored("BEGINNERS_TEN_STEPS_REPORTED") == rounds;
  }));
  EXPECT_TRUE(log.HasLine("FirstRoundAchievement:Reporting...FIRST_ROUND_ACHIEVEMENT"));
  EXPECT_EQ(Stored("THIRTY_SECOND_WONDER_ACHIEVEMENT_UNLOCKED"), 0);
  EXPECT_FALSE(registry->PassWaiting());
}

TEST_F(AchievementsFlowTest, TheViewSpeaksHindiAfterTheLanguageSwitch) {
  ASSERT_NO_FATAL_FAILURE(OpenMainMenuSignedIn());
  engine::Localization::Shared().SetLanguage(engine::Localization::kHindi);
  Click("AchievementsButton", 1);
  ASSERT_TRUE(RunUntil([this] { return ViewShown(); }));
  const engine::Text& name = TextAt(std::string(kRows) + "Row_hundred_rounds/NameText");
  EXPECT_EQ(name.text(), UnicodeToKrutidev::UnicodeToKrutiDev("सौ दौर"));
  EXPECT_EQ(name.fontName(), GameController::kHindiDisplayFontBold);
  EXPECT_EQ(RowText("hundred_rounds", "ProgressText"), "0/100");
  EXPECT_EQ(TextAt(std::string(kRows) + "Row_hundred_rounds/LockedText").text(),
            UnicodeToKrutidev::UnicodeToKrutiDev("बंद"));
}

TEST_F(AchievementsFlowTest, ThePlayersOwnLogsCountAfterTheirRoundAndTheNextMenuVisit) {
  ASSERT_NO_FATAL_FAILURE(OpenMainMenuSignedIn());
  EXPECT_FALSE(std::filesystem::exists(mData / "ROUND_ENDED_DATA"));
  EXPECT_TRUE(std::filesystem::exists(mData / "LOGIN_DATA")) << "the cloud sign-in was logged";

  // The harness's button, hidden in the menu, starts the drag-and-drop test.
  engine::GameObject* testButton = Find("Canvas/MainMenuUIPanel")->FindChild("TestButton");
  ASSERT_NE(testButton, nullptr);
  testButton->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(log.HasLine("Achievement:TestManager:StartTest:DRAG_AND_DROP_TEN_ACHIEVEMENT"));
  RunFrames(60 * 11);
  std::ifstream answers(mData / "CORRECT_ANSWER_DATA");
  int lines = 0;
  for (std::string line; std::getline(answers, line);) ++lines;
  EXPECT_EQ(lines, 5);

  Hub().showMainMenu();
  ASSERT_TRUE(RunUntil([] { return Stored("DRAG_AND_DROP_TEN_STEPS_REPORTED") == 5; }));
  EXPECT_TRUE(RunUntil([this] { return log.Contains("LoggedInTenAchievement:LOGGED_IN_TEN_STEPS_REPORTED failure"); }))
      << "its placeholder id names no achievement";
  EXPECT_EQ(Stored("FLAGSPERT_TEN_STEPS_REPORTED"), 0);
}

}  // namespace
