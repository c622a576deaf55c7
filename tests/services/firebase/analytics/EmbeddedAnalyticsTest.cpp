/*
 * Runs the embedded analytics against a fresh folder and reads back what it leaves there: one JSON
 * object per line for each recorded event, plus lines in the captured log. The fixture supplies a
 * counting clock, so times are exact, and parses the file anew whenever a test asks for it. The
 * last two tests call the name and text rules directly, to pin their limits without a file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "engine/Config.h"
#include "services/firebase/ServiceTestSupport.h"
#include "services/firebase/analytics/AnalyticsEventRules.h"
#include "services/firebase/analytics/EmbeddedAnalytics.h"

namespace services {
namespace {

class EmbeddedAnalyticsTest : public testing::ServiceTest {
 protected:
  std::unique_ptr<EmbeddedAnalytics> Start(AnalyticsSettings settings = {}) {
    // Each reading moves the clock on by one millisecond, so the first recorded event gets the
    // start value plus 1. The clock reads the fixture's own counter, so the instance must not be
    // used after the fixture is gone.
    return std::make_unique<EmbeddedAnalytics>(settings, mFolder, [this] { return ++mNow; });
  }
  // Every line of the file, parsed back.
  std::vector<nlohmann::json> Lines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(File(EmbeddedAnalytics::kFileName));
    // A malformed line makes parse throw, which fails the test; a missing file gives an empty
    // list.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  std::int64_t mNow = 1'718'000'000'000;  // milliseconds since 1970
};

TEST_F(EmbeddedAnalyticsTest, EventsAreAppendedAsJsonLinesAcrossStarts) {
  auto analytics = Start();
  analytics->LogEvent("ShareBtnClicked");
  // The new instance is built before the old one is destroyed, so the two briefly share the
  // folder. The clock carries on, which is why the second event is stamped ...002.
  analytics = Start();
  analytics->LogEvent("EndRound", {{"score", std::int64_t{7}}, {"seconds_left", 12.5}, {"language", "Hindi"}});

  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  // Comparing the whole object also proves that no other field is written and that an event
  // without parameters still gets an empty object.
  EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"event": "ShareBtnClicked", "parameters": {},
                                                "time_ms": 1718000000001})"));
  EXPECT_EQ(lines[1]["event"], "EndRound");
  EXPECT_EQ(lines[1]["parameters"]["score"], 7);
  // The JSON library holds 7 and 7.0 equal, so the comparison above would not notice an integer
  // written as a floating-point number.
  EXPECT_TRUE(lines[1]["parameters"]["score"].is_number_integer());
  EXPECT_DOUBLE_EQ(lines[1]["parameters"]["seconds_left"].get<double>(), 12.5);
  EXPECT_EQ(lines[1]["parameters"]["language"], "Hindi");
  EXPECT_EQ(lines[1]["time_ms"], 1718000000002);
}

TEST_F(EmbeddedAnalyticsTest, EveryRecordedEventIsLogged) {
  auto analytics = Start();
  analytics->LogEvent("AudioBtnClicked");
  analytics->LogEvent("Play_Puzzle", {{"pieces", std::int64_t{36}}});
  EXPECT_TRUE(mLog.HasLine("Analytics: event AudioBtnClicked"));
  // Parameters follow the name as compact JSON; the line above shows that nothing is added when
  // there are none.
  EXPECT_TRUE(mLog.HasLine("Analytics: event Play_Puzzle {\"pieces\":36}"));
}

TEST_F(EmbeddedAnalyticsTest, TheGamesEventNamesAreAllAccepted) {
  const char* const names[] = {"Play_Quiz_in_Hindi",
                               "Play_Quiz_in_English",
                               "EndRound",
                               "HintBtnClicked",
                               "AnswerBtnClicked",
                               "Ok_To_Watch_RewardedAd",
                               "Not_Ok_To_Watch_RewardedAd",
                               "UserBoughtLives",
                               "UserRefusedLives",
                               "Play_Puzzle",
                               "rewarded_ad_loaded",
                               "rewarded_ad_loading_err",
                               "rewarded_ad_opened",
                               "rewarded_ad_user_earned_reward",
                               "ShareBtnClicked",
                               "RateBtnClicked",
                               "AudioBtnClicked",
                               "achievement_btn_clicked",
                               "Hindi_Selected",
                               "English_Selected",
                               "UserLikesGame",
                               "UserDislikesGame",
                               "LeaderBoardBtnClicked"};
  auto analytics = Start();
  for (const char* name : names) analytics->LogEvent(name);
  const auto lines = Lines();
  // Must hold before the loop, which uses each line's index to look up the name sent at that
  // position.
  ASSERT_EQ(lines.size(), std::size(names));
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i]["event"], names[i]);
}

TEST_F(EmbeddedAnalyticsTest, AnEventTheServiceWouldRefuseIsDroppedWithAWarning) {
  auto analytics = Start();
  // One name per reason to refuse: empty, a leading digit, a hyphen, a reserved prefix, and 46
  // characters where 40 are allowed.
  for (const char* name :
       {"", "9lives", "ad-clicked", "firebase_open", "a_name_that_is_well_over_forty_characters_long"})
    analytics->LogEvent(name);
  // The file appears only with the first recorded event, so refused ones leave no empty file
  // behind.
  EXPECT_FALSE(std::filesystem::exists(File(EmbeddedAnalytics::kFileName)));
  EXPECT_EQ(mLog.sink().CountContaining("dropped"), 5);
}

TEST_F(EmbeddedAnalyticsTest, ParametersFollowTheServiceRules) {
  // The text is 99 one-byte letters and one three-byte letter, 102 bytes in all. With the 30 added
  // below, 32 parameters are offered.
  AnalyticsParameters parameters{{"bad name", std::int64_t{1}}, {"word", std::string(99, 'a') + "\xE0\xA4\x95"}};
  for (int i = 0; i < 30; ++i) parameters.push_back({"p" + std::to_string(i), std::int64_t{i}});
  auto analytics = Start();
  analytics->LogEvent("EndRound", parameters);

  const auto line = Lines().at(0)["parameters"];
  EXPECT_FALSE(line.contains("bad name"));
  EXPECT_EQ(line["word"], std::string(99, 'a')) << "cut before the character that would cross 100 bytes";
  EXPECT_EQ(line.size(), AnalyticsEventRules::kMaxParameters);
  // The refused name takes no place: "word" fills the first of the 25, p0 to p23 the other 24, and
  // p24 is the first left out.
  EXPECT_TRUE(line.contains("p23"));
  EXPECT_FALSE(line.contains("p24"));
  EXPECT_TRUE(mLog.Contains("more than 25 parameters"));
}

TEST_F(EmbeddedAnalyticsTest, NothingIsRecordedWhileCollectionIsOff) {
  engine::Config config;
  DefineAnalyticsSettings(config);
  // The setting is overridden after the defaults are defined, so this instance starts with
  // collection off.
  config.SetBool("analytics_collection_enabled", false);
  auto analytics = Start(AnalyticsSettings::FromConfig(config));
  analytics->LogEvent("EndRound");
  EXPECT_FALSE(std::filesystem::exists(File(EmbeddedAnalytics::kFileName)));
  analytics->SetAnalyticsCollectionEnabled(true);
  analytics->LogEvent("EndRound");
  analytics->SetAnalyticsCollectionEnabled(false);
  analytics->LogEvent("ShareBtnClicked");
  // Of the three events only the middle one, sent while collection was on, is recorded; the switch
  // acts at once on a running instance.
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_FALSE(mLog.Contains("ShareBtnClicked"));
}

TEST_F(EmbeddedAnalyticsTest, EventsFromSeveralThreadsNeverShareALine) {
  constexpr int kThreads = 4;
  constexpr int kEachThread = 50;
  auto analytics = Start();
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEachThread; ++i)
        analytics->LogEvent("EndRound", {{"thread", std::int64_t{t}}, {"text", std::string(90, 'x')}});
    });
  // All writers must have finished before the file is read, or the count of 200 lines could come
  // up short.
  for (auto& thread : threads) thread.join();
  const auto lines = Lines();  // throws on a torn line
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kEachThread));
}

TEST_F(EmbeddedAnalyticsTest, AnUnwritableFileIsReportedAndTheGameGoesOn) {
  // A folder of that name cannot be opened for writing, whatever rights the test runs with.
  std::filesystem::create_directory(File(EmbeddedAnalytics::kFileName));  // a folder where the file should be
  auto analytics = Start();
  analytics->LogEvent("EndRound");
  EXPECT_TRUE(mLog.Contains("Analytics: cannot open"));
}

TEST(AnalyticsEventRulesTest, NamesAreCheckedAsTheServiceChecksThem) {
  const struct {
    std::string name;
    bool accepted;
  } cases[] = {
      {"EndRound", true},
      {"a", true},
      {std::string(40, 'n'), true},
      {"x_1_y", true},
      {"", false},
      {std::string(41, 'n'), false},
      {"_hidden", false},
      {"1st", false},
      {"has space", false},
      {"dash-ed", false},
      {"firebase_x", false},
      {"google_x", false},
      {"ga_x", false},
      {"\xE0\xA4\x95", false},
  };
  // An empty problem text means the name is accepted. The pairs sit on either side of each limit:
  // 40 characters pass and 41 do not, and a letter outside ASCII is refused.
  for (const auto& c : cases) EXPECT_EQ(AnalyticsEventRules::NameProblem(c.name).empty(), c.accepted) << c.name;
}

TEST(AnalyticsEventRulesTest, LongTextIsCutWithoutSplittingACharacter) {
  const std::string ka = "\xE0\xA4\x95";  // one Devanagari letter, three bytes
  const struct {
    std::string text;
    std::size_t kept;
  } cases[] = {
      {std::string(100, 'a'), 100},
      {std::string(101, 'a'), 100},
      {std::string(98, 'a') + ka, 98},
      {std::string(97, 'a') + ka, 100},
      {"", 0},
  };
  // The limit counts bytes: 97 + 3 makes exactly 100 and is kept whole, while 98 + 3 makes 101, so
  // the whole letter goes and 98 remain.
  for (const auto& c : cases) EXPECT_EQ(AnalyticsEventRules::CutTextValue(c.text).size(), c.kept) << c.text.size();
}

}  // namespace
}  // namespace services
