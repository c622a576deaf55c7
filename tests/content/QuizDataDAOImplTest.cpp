/*
 * Runs the question store as a live component with its three sources under the test's control:
 * packaged banks written as resources, downloaded copies written as data files, and a local server
 * that answers version and bank requests. A test prepares files, settings and replies first, then
 * starts the store, which loads a bank, and then asks for a refresh and lets it settle. Question
 * texts carry a label and an id, so the first text in memory tells which source won. The stored
 * "version" number ties the two halves together: a refresh compares it with the server's, and a
 * load that rejects a downloaded copy sets it back to 0.
 */
#include "ContentFixture.h"
#include "content/ContentLint.h"
#include "content/ContentSettings.h"
#include "content/QuizDataDAOImpl.h"
#include "engine/Application.h"

namespace {

using content_test::BankText;
using content_test::Entry;
using content_test::LocalServer;

// Packaged banks of two entries each; the question texts tell which bank
// (and which copy) is in memory.
std::vector<QuizData> Bank(const std::string& label, int firstId = 1) {
  // Two entries are enough for a packaged bank to load, but too few for the playable check, so
  // tests also use this as a copy that must be refused. Bank("new English", 10) gives the texts
  // "new English 10" and "new English 11".
  std::vector<QuizData> entries = {Entry(firstId), Entry(firstId + 1)};
  for (QuizData& e : entries) e.mQuestion.mQuestionText = label + " " + std::to_string(e.mId);
  return entries;
}

// A bank the quiz can play: a round's worth of questions of every grade,
// each answered by Kerala, ids from `firstId` on; the texts tell which bank.
std::vector<QuizData> PlayableBank(const std::string& label, int firstId) {
  std::vector<QuizData> entries;
  // The integer division deals out the grades: with 10 questions a round, i = 0 to 9 gives grade
  // 0, 10 to 19 grade 1 and 20 to 29 grade 2, so the bank has 30 entries, just enough for a round
  // of each grade. One unusable entry therefore makes a grade too short.
  for (int i = 0; i < 3 * ContentLint::kQuestionsPerRound; ++i) {
    QuizData e = Entry(firstId + i, static_cast<Question::grade>(i / ContentLint::kQuestionsPerRound));
    e.mQuestion.mQuestionText = label + " " + std::to_string(e.mId);
    entries.push_back(e);
  }
  return entries;
}

// Shared setup for the store tests: both packaged languages exist, the build counts as a
// development build and every address points at the local server. A test that needs other
// conditions changes them before it starts the store or asks for a refresh.
class QuizDataStoreTest : public content_test::ContentEngineTest {
 protected:
  void SetUp() override {
    folders.WriteResource("quizData", BankText(Bank("packaged English")));
    folders.WriteResource("quizData_Hindi", BankText(Bank("packaged Hindi")));
    // A development build fetches the /test/ files, the ones ServeVersion fills. The release test
    // switches this off again.
    engine::Application::SetDevelopmentBuild(true);
    // The order matters because the addresses are told apart by position: version, English test,
    // English release, Hindi test, Hindi release.
    ContentSettings::SetAddresses({server.Url("/version"), server.Url("/test/en.json"), server.Url("/release/en.json"),
                                   server.Url("/test/hi.json"), server.Url("/release/hi.json")});
  }
  // The addresses and the build flag are static settings that outlive this object, so they are put
  // back here; otherwise the next test in the same process would inherit them.
  void TearDown() override {
    ContentSettings::Reset();
    engine::Application::Reset();
    ContentEngineTest::TearDown();
  }

  // A store on its own object, started by the engine. Its copies are checked
  // against a map of one state, Kerala (`shippedCheck`: the packaged map).
  QuizDataDAOImpl& StartStore(bool shippedCheck = false) {
    // The check is replaced while the scene is still being built, ahead of the frame that starts
    // the store, so the very first load already uses the one-state map. The callback reads mMap
    // through the fixture, which therefore has to outlive the store.
    LoadScene([this, shippedCheck](engine::Scene& scene) {
      mStore = &scene.CreateGameObject("Model").AddComponent<QuizDataDAOImpl>();
      if (!shippedCheck)
        mStore->SetBankCheck([this](const LintBank& bank) { return ContentLint::CheckPlayableBank(mMap, bank); });
    });
    // The store needs this frame to start and load its bank; before it there is no bank to look
    // at. Calling StartStore again builds a new scene and repoints mStore, so a reference kept
    // from an earlier call must not be used afterwards.
    RunFrames(1);
    return *mStore;
  }

  // Uses at(), so an empty bank ends the test with an exception instead of reading past the end.
  std::string FirstQuestion() const { return mStore->getAllQuizData().at(0).mQuestion.mQuestionText; }

  // Serves version `version` and both test files.
  void ServeVersion(const std::string& version) {
    // Only the /test/ addresses are filled, which suits the development build chosen in SetUp. The
    // ids start at 10 while packaged ids start at 1, so "new English 10" cannot be mistaken for a
    // packaged text.
    server.Set("/version", {200, version});
    server.Set("/test/en.json", {200, BankText(PlayableBank("new English", 10))});
    server.Set("/test/hi.json", {200, BankText(PlayableBank("new Hindi", 10))});
  }

  LocalServer server;
  QuizDataDAOImpl* mStore = nullptr;
  // Built in place by a lambda that is called at once. Kerala is the one place on this map, so an
  // entry answered with another name, such as "Atlantis", makes its bank fail the check. The
  // version is the running one, which lets a test make entries too new by adding 1.
  LintContent mMap = [] {
    LintContent map;
    map.appVersion = engine::Application::Version();
    map.mapObjects = {{"Kerala", "State"}};
    map.characterPictures = {1, 2, 3, 4, 5, 6};
    return map;
  }();
};

// An absent setting and 0 both mean English, while the other values tried, 1, 2 and -1, all lead
// to Hindi. So a value outside the known languages does not fall back to English.
TEST_F(QuizDataStoreTest, TheStoredLanguageChoosesTheBank) {
  struct Case {
    std::optional<int> stored;
    const char* firstQuestion;
  };
  const std::vector<Case> cases = {
      {std::nullopt, "packaged English 1"},
      {0, "packaged English 1"},
      {1, "packaged Hindi 1"},
      {2, "packaged Hindi 1"},
      {-1, "packaged Hindi 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    // The key is removed first because the previous case may have left a value, and the absent
    // case must really find none.
    engine::Settings::Shared().DeleteKey("USER_SELECTED_LANGUAGE");
    if (c.stored) engine::Settings::Shared().SetInt("USER_SELECTED_LANGUAGE", *c.stored);
    StartStore();
    EXPECT_EQ(FirstQuestion(), c.firstQuestion);
  }
}

TEST_F(QuizDataStoreTest, FirstStartLoadsThePackagedBankAndLogsItsCount) {
  StartStore();
  EXPECT_EQ(mStore->getAllQuizData().size(), 2u);
  // The data folder's path is logged even though no file is there yet; the next line shows that
  // the packaged bank was used instead.
  EXPECT_TRUE(log.HasLine("LoadData loading from:" + (folders.data() / "quizData.json").string()));
  EXPECT_TRUE(log.HasLine("QuizDataDAOImpl:LoadData: Loaded quizData.json form Resources with:2 questions"));
}

// The choice between copy and packaged bank is made anew for the language being loaded. The sizes
// tell them apart: 30 entries in the stored English copy, 2 in either packaged bank.
TEST_F(QuizDataStoreTest, ADownloadedCopyIsPreferredPerLanguage) {
  folders.WriteDataFile("quizData.json", BankText(PlayableBank("stored English", 5)));
  QuizDataDAOImpl& store = StartStore();
  EXPECT_EQ(store.getAllQuizData().size(), 30u);
  EXPECT_TRUE(log.HasLine("QuizDataDAOImpl:LoadData: Loaded quizData.json form downloaded file with:30 questions"));

  store.LanguageChangedListener(QuizDataDAOImpl::HINDI);  // no Hindi copy: the packaged Hindi bank
  EXPECT_EQ(FirstQuestion(), "packaged Hindi 1");
  // Going back to English reads the stored copy again, so the detour through the packaged Hindi
  // bank has not made the store forget it.
  store.LanguageChangedListener(QuizDataDAOImpl::ENGLISH);
  EXPECT_EQ(store.getAllQuizData().size(), 30u);
}

TEST_F(QuizDataStoreTest, AStoredCopyThatNoLongerReadsFallsBackToThePackagedBank) {
  // A version above 0 is stored so that the reset to 0 at the end can be seen.
  engine::Settings::Shared().SetInt("version", 7);
  // The JSON breaks off in the middle of an object, as a file cut short would, so it cannot be
  // parsed at all.
  folders.WriteDataFile("quizData.json", R"([{"mId": 1, "mQuestion": )");
  StartStore();
  EXPECT_EQ(FirstQuestion(), "packaged English 1");
  EXPECT_TRUE(log.Contains("QuizDataDAOImpl:LoadData: the downloaded copy"));
  bool loggedAsError = false;
  // Level and text are tested on the same entry. Two separate searches could be satisfied by two
  // unrelated lines.
  for (const auto& e : log.sink().Entries())
    loggedAsError |= e.level == engine::LogLevel::Error && e.line.find("is not a question file") != std::string::npos;
  EXPECT_TRUE(loggedAsError);
  // The next refresh fetches fresh copies.
  EXPECT_EQ(engine::Settings::Shared().GetInt("version", -1), 0);
}

// Both files are fetched only when the server's text is a whole number greater than the stored
// one. Stored 5 with web 5 or 4 does nothing and 6 downloads; " 12\n" counts as 12 because
// surrounding blanks are ignored. Text that is not an integer, such as "six", "6.5" or an empty
// body, leaves the stored version as it was.
TEST_F(QuizDataStoreTest, TheWebVersionDecidesWhetherToDownload) {
  struct Case {
    int stored;
    std::string web;
    bool downloads;
    int storedAfter;
  };
  const std::vector<Case> cases = {
      {5, "5", false, 5},   {5, "4", false, 5},   {5, "6", true, 6}, {0, " 12\n", true, 12},
      {5, "six", false, 5}, {5, "6.5", false, 5}, {5, "", false, 5},
  };
  // One store serves all the cases, since a refresh reads the stored version afresh each time.
  StartStore();
  for (const Case& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored) + ", web \"" + c.web + "\"");
    engine::Settings::Shared().SetInt("version", c.stored);
    // The server's counters keep running across the cases, so only the difference from here shows
    // what this refresh asked for.
    const int englishBefore = server.Requests("/test/en.json");
    const int hindiBefore = server.Requests("/test/hi.json");
    ServeVersion(c.web);
    mStore->refreshQuizData();
    Settle();
    EXPECT_EQ(server.Requests("/test/en.json") - englishBefore, c.downloads ? 1 : 0);
    EXPECT_EQ(server.Requests("/test/hi.json") - hindiBefore, c.downloads ? 1 : 0);
    EXPECT_EQ(engine::Settings::Shared().GetInt("version", -1), c.storedAfter);
  }
  // These lines come from the case with 5 stored and 6 on the server; both numbers are logged
  // during the comparison.
  EXPECT_TRUE(log.HasLine("Current version of quizData.json file:5"));
  EXPECT_TRUE(log.HasLine("Latest version of quizData.json from URL:6"));
}

// A refresh writes files and the version but leaves the loaded bank alone, so questions do not
// change under a running quiz. The new content shows up at the next load, here caused by a change
// of language.
TEST_F(QuizDataStoreTest, ANewerVersionStoresBothFilesButTheBankInMemoryStaysUntilTheNextLoad) {
  engine::Settings::Shared().SetInt("version", 5);
  ServeVersion("6");
  QuizDataDAOImpl& store = StartStore();
  store.refreshQuizData();
  Settle();
  EXPECT_EQ(folders.ReadDataFile("quizData.json"), BankText(PlayableBank("new English", 10)));
  EXPECT_EQ(folders.ReadDataFile("quizData_Hindi.json"), BankText(PlayableBank("new Hindi", 10)));
  EXPECT_EQ(engine::Settings::Shared().GetInt("version", -1), 6);
  EXPECT_TRUE(log.HasLine("refreshQuizData"));
  // The message is the same for both languages, so two occurrences stand for one English and one
  // Hindi download.
  EXPECT_EQ(log.sink().CountContaining("Downloading new quizData.json from server...."), 2);
  EXPECT_TRUE(log.HasLine("Downloaded English questions data from server"));
  EXPECT_TRUE(log.HasLine("Downloaded Hindi questions data from server"));
  EXPECT_EQ(FirstQuestion(), "packaged English 1");

  // The language change loads from the data folder, where the refresh has just put a Hindi copy,
  // so the packaged Hindi bank is passed over.
  store.LanguageChangedListener(QuizDataDAOImpl::HINDI);
  EXPECT_EQ(FirstQuestion(), "new Hindi 10");
}

// With the flag off, the same refresh takes the /release/ addresses. No version is stored
// beforehand, and a missing one counts as older than the server's 3.
TEST_F(QuizDataStoreTest, ReleaseBuildsDownloadTheReleaseFiles) {
  engine::Application::SetDevelopmentBuild(false);
  server.Set("/version", {200, "3"});
  server.Set("/release/en.json", {200, BankText(PlayableBank("release English", 20))});
  server.Set("/release/hi.json", {200, BankText(PlayableBank("release Hindi", 20))});
  StartStore().refreshQuizData();
  Settle();
  EXPECT_EQ(server.Requests("/test/en.json") + server.Requests("/test/hi.json"), 0);
  EXPECT_EQ(folders.ReadDataFile("quizData.json"), BankText(PlayableBank("release English", 20)));
  EXPECT_EQ(engine::Settings::Shared().GetInt("version", -1), 3);
}

TEST_F(QuizDataStoreTest, AFailedVersionRequestDownloadsNothing) {
  server.Set("/version", {503, "busy"});
  StartStore().refreshQuizData();
  Settle();
  EXPECT_EQ(server.Requests("/test/en.json") + server.Requests("/test/hi.json"), 0);
  EXPECT_TRUE(log.Contains("the questions' version could not be fetched: HTTP status 503"));
  // Asking for the key itself, not its value, shows that a failed check writes nothing, not even a
  // 0.
  EXPECT_FALSE(engine::Settings::Shared().HasKey("version"));
}

// Which download fails, and whether the Hindi one finishes before the English one.
TEST_F(QuizDataStoreTest, DownloadFailuresInEitherOrder) {
  struct Case {
    const char* name;
    LocalServer::Reply english;
    LocalServer::Reply hindi;
    bool hindiFirst;
    bool englishStored;
    bool hindiStored;
  };
  const std::string englishBank = BankText(PlayableBank("new English", 10));
  const std::string hindiBank = BankText(PlayableBank("new Hindi", 10));
  const std::vector<Case> cases = {
      {"English fails, Hindi first", {404, "gone"}, {200, hindiBank}, true, false, true},
      {"English fails, English first", {404, "gone"}, {200, hindiBank}, false, false, true},
      {"Hindi fails, Hindi first", {200, englishBank}, {500, "oops"}, true, true, false},
      {"Hindi fails, English first", {200, englishBank}, {500, "oops"}, false, true, false},
      {"English body is not a question file",
       {200, "<html>captive portal</html>"},
       {200, hindiBank},
       false,
       false,
       true},
      {"Hindi body is an empty bank", {200, englishBank}, {200, "[]"}, true, true, false},
      {"both succeed, Hindi first", {200, englishBank}, {200, hindiBank}, true, true, true},
  };
  StartStore();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with an English copy and no Hindi one, whatever the last case left. A
    // failed English download must then keep the old bytes, and a failed Hindi one must not create
    // a file. Removing a file that does not exist is no error.
    std::filesystem::remove(folders.data() / "quizData.json");
    std::filesystem::remove(folders.data() / "quizData_Hindi.json");
    // This text is not a question file, which does not matter here: the store has already loaded
    // its bank and the test only compares bytes.
    folders.WriteDataFile("quizData.json", "earlier English copy");
    engine::Settings::Shared().SetInt("version", 1);
    server.Set("/version", {200, "2"});
    server.Set("/test/en.json", c.english);
    server.Set("/test/hi.json", c.hindi);
    const std::string later = c.hindiFirst ? "/test/en.json" : "/test/hi.json";
    // Every download ends with one line naming its language.
    const std::string firstOutcome = c.hindiFirst ? "Hindi questions" : "English questions";
    // The log is not cleared between cases, so the wait below has to look for a line beyond those
    // already present.
    const int outcomesBefore = log.sink().CountContaining(firstOutcome);
    // The hold must be in place before the refresh, or the reply could go out before the test gets
    // to stop it.
    server.Hold(later);
    mStore->refreshQuizData();
    // The held request must have arrived, and then the other language's closing line must appear
    // while it is still held. Only after both waits is the reply released, which proves the order
    // the case asks for.
    ASSERT_TRUE(SettleUntil([&] { return server.Requests(later) > 0; }));
    ASSERT_TRUE(SettleUntil([&] { return log.sink().CountContaining(firstOutcome) > outcomesBefore; }));
    server.Release(later);
    Settle();
    EXPECT_EQ(folders.ReadDataFile("quizData.json"), c.englishStored ? englishBank : "earlier English copy");
    EXPECT_EQ(folders.ReadDataFile("quizData_Hindi.json"), c.hindiStored ? hindiBank : "<missing>");
    // Only a stored Hindi file records the version.
    EXPECT_EQ(engine::Settings::Shared().GetInt("version", -1), c.hindiStored ? 2 : 1);
  }
}

// A file that parses can still be refused because of what it contains: too few questions, an
// answer the map lacks, or a grade whose questions all need a later version. The refused language
// keeps its earlier copy while the other one is installed.
TEST_F(QuizDataStoreTest, ADownloadThatCannotServeTheQuizIsNotInstalled) {
  std::vector<QuizData> nowhere = PlayableBank("new Hindi", 10);
  // One wrong answer among 30 entries is enough to turn the whole file down.
  nowhere[3].mAnswer.mAnswerText = "Atlantis";
  std::vector<QuizData> laterVersion = PlayableBank("new English", 10);
  // Every LEVEL_3 entry asks for a version one above the running one. The bank still holds 30
  // entries, but none of that grade may be asked, hence the expected "LEVEL_3: 0 entries askable".
  for (QuizData& e : laterVersion)
    if (e.mQuestion.mGrade == Question::grade::LEVEL_3) e.mAppVersion = engine::Application::Version() + 1;
  struct Case {
    const char* name;
    std::string english;
    std::string hindi;
    bool englishStored;
    bool hindiStored;
    const char* problem;
  };
  const std::vector<Case> cases = {
      {"two English questions", BankText(Bank("new English", 10)), BankText(PlayableBank("new Hindi", 10)), false,
       true, "LEVEL_1: 2 entries askable"},
      {"a Hindi answer nowhere on the map", BankText(PlayableBank("new English", 10)), BankText(nowhere), true, false,
       "\"Atlantis\" is not the Hindi name of any state"},
      {"no expert question this version may ask", BankText(laterVersion), BankText(PlayableBank("new Hindi", 10)),
       false, true, "LEVEL_3: 0 entries askable"},
  };
  StartStore();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folders.WriteDataFile("quizData.json", "earlier English copy");
    folders.WriteDataFile("quizData_Hindi.json", "earlier Hindi copy");
    engine::Settings::Shared().SetInt("version", 1);
    server.Set("/version", {200, "2"});
    server.Set("/test/en.json", {200, c.english});
    server.Set("/test/hi.json", {200, c.hindi});
    // Clearing the log lets the wait below and the search for the refusal see this case's lines
    // only.
    log.sink().Clear();
    mStore->refreshQuizData();
    // Every download ends with one line naming its language.
    ASSERT_TRUE(SettleUntil([&] {
      return log.sink().CountContaining("English questions") > 0 && log.sink().CountContaining("Hindi questions") > 0;
    }));
    Settle();
    EXPECT_EQ(folders.ReadDataFile("quizData.json"), c.englishStored ? c.english : "earlier English copy");
    EXPECT_EQ(folders.ReadDataFile("quizData_Hindi.json"), c.hindiStored ? c.hindi : "earlier Hindi copy");
    EXPECT_EQ(engine::Settings::Shared().GetInt("version", -1), c.hindiStored ? 2 : 1);
    // A single error entry must contain both the refusal and its reason, so a refusal for some
    // other cause does not pass.
    bool refused = false;
    for (const auto& e : log.sink().Entries())
      refused |= e.level == engine::LogLevel::Error && e.line.find("cannot serve the quiz") != std::string::npos &&
                 e.line.find(c.problem) != std::string::npos;
    EXPECT_TRUE(refused);
  }
}

// Unlike the cut-off file, this copy parses; its 2 entries are simply fewer than the 10 a round
// needs. The outcome is the same: packaged bank in memory, version back to 0.
TEST_F(QuizDataStoreTest, AStoredCopyThatCannotServeTheQuizFallsBackToThePackagedBank) {
  engine::Settings::Shared().SetInt("version", 7);
  folders.WriteDataFile("quizData.json", BankText(Bank("stored English", 5)));  // reads, but two questions
  StartStore();
  EXPECT_EQ(FirstQuestion(), "packaged English 1");
  EXPECT_TRUE(log.Contains("QuizDataDAOImpl:LoadData: the downloaded copy"));
  EXPECT_TRUE(log.Contains("too few for a round of 10"));
  EXPECT_EQ(engine::Settings::Shared().GetInt("version", -1), 0);
}

// No check is injected here, so the store uses its own default. The shipped bank has to pass it,
// and the same bank with one wrong answer has to fail.
TEST_F(QuizDataStoreTest, CopiesAreCheckedAgainstTheShippedMapByDefault) {
  // Resources now come from the real asset folder instead of the small banks written in SetUp.
  engine::Resources::SetAssetRoot(TRIVORA_ASSET_DIR);
  const std::string shipped = engine::Resources::LoadText("quizData").value_or("");
  // A missing asset gives an empty string through value_or, and stopping here makes that the
  // reported failure.
  ASSERT_FALSE(shipped.empty());
  folders.WriteDataFile("quizData.json", shipped);
  StartStore(/*shippedCheck=*/true);
  EXPECT_TRUE(log.Contains("QuizDataDAOImpl:LoadData: Loaded quizData.json form downloaded file with:"));

  // The first question answered with a place the map does not have.
  QuizDataList list = QuestionFile::Parse(shipped);
  list.mAllQuizData[0].mAnswer.mAnswerText = "Atlantis";
  folders.WriteDataFile("quizData.json", QuestionFile::Write(list));
  // Loads again on the running store, without a new scene. The two loads log different sources,
  // "downloaded file" and then "Resources", so the next line can only be met by the second.
  mStore->LoadData();
  EXPECT_TRUE(log.Contains("QuizDataDAOImpl:LoadData: Loaded quizData.json form Resources with:"));
  EXPECT_TRUE(log.Contains("\"Atlantis\" is not the English name of any"));
}

// The addresses set in SetUp are removed again before the store starts. The refresh then stops
// with a log line before sending a request.
TEST_F(QuizDataStoreTest, NoConfiguredAddressMeansNoRefresh) {
  ContentSettings::Reset();
  StartStore().refreshQuizData();
  Settle(2);
  EXPECT_TRUE(log.Contains("no address is configured for the questions' version"));
  EXPECT_EQ(server.Requests("/version"), 0);
}

// The whole text must be one integer in decimal, with an optional sign and blanks around it. "12a"
// fails for what follows the digits, "0x10" for its notation, and "99999999999" because it exceeds
// the 32-bit limit of 2147483647.
TEST(QuizDataVersion, ParsesOneDecimalInteger) {
  struct Case {
    const char* body;
    bool valid;
    int version;
  };
  const std::vector<Case> cases = {
      {"7", true, 7},    {" 42\r\n", true, 42}, {"+3", true, 3},   {"-1", true, -1},          {"", false, 0},
      {"1 2", false, 0}, {"0x10", false, 0},    {"12a", false, 0}, {"99999999999", false, 0}, {"{\"v\":1}", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    std::int32_t version = 0;
    EXPECT_EQ(QuizDataDAOImpl::ParseVersion(c.body, version), c.valid);
    // The number is compared only for valid text; what the output holds after a failure is left
    // open.
    if (c.valid) {
      EXPECT_EQ(version, c.version);
    }
  }
}

}  // namespace
