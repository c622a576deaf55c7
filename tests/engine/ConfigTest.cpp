#include "engine/Config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <stdexcept>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace engine {
namespace {

class ConfigTest : public ::testing::Test {
 protected:
  ConfigTest()
      : mFolder(std::filesystem::temp_directory_path() /
                ("trivora-config-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))),
        mFile(mFolder / "trivora.json") {
    std::filesystem::create_directories(mFolder);
    mConfig.DefineBool("ads_enabled", false, "Show ads");
    mConfig.DefineInt("retries", 3, "How often to retry");
    mConfig.DefineDouble("ratio", 0.5, "A fraction");
    mConfig.DefineString("address", "https://example.com", "Where to fetch from");
  }
  ~ConfigTest() override { std::filesystem::remove_all(mFolder); }

  void WriteConfig(const std::string& text) { ASSERT_TRUE(AtomicFile::Write(mFile, text)); }

  void ExpectDefaults() const {
    EXPECT_FALSE(mConfig.GetBool("ads_enabled"));
    EXPECT_EQ(mConfig.GetInt("retries"), 3);
    EXPECT_EQ(mConfig.GetDouble("ratio"), 0.5);
    EXPECT_EQ(mConfig.GetString("address"), "https://example.com");
  }

  std::filesystem::path mFolder;
  std::filesystem::path mFile;
  Config mConfig;
};

TEST_F(ConfigTest, MissingFileMeansDefaults) {
  ScopedLogCapture log;
  EXPECT_TRUE(mConfig.Load(mFile));
  ExpectDefaults();
  EXPECT_TRUE(log.HasLine("Config: " + mFile.string() + " not found; using the defaults"));
  EXPECT_EQ(log.sink().Entries()[0].level, LogLevel::Info);
}

TEST_F(ConfigTest, FileValuesReplaceDefaults) {
  WriteConfig(R"({"ads_enabled": true, "retries": -7, "ratio": 2, "address": "http://127.0.0.1:9/x"})");
  ScopedLogCapture log;
  EXPECT_TRUE(mConfig.Load(mFile));
  EXPECT_TRUE(mConfig.GetBool("ads_enabled"));
  EXPECT_EQ(mConfig.GetInt("retries"), -7);
  EXPECT_EQ(mConfig.GetDouble("ratio"), 2.0);  // a whole number is a fine double
  EXPECT_EQ(mConfig.GetString("address"), "http://127.0.0.1:9/x");
  EXPECT_EQ(log.sink().CountContaining("Config: loaded"), 1);
}

TEST_F(ConfigTest, EachLoadStartsFromTheDefaults) {
  WriteConfig(R"({"retries": 9})");
  mConfig.Load(mFile);
  WriteConfig(R"({})");
  mConfig.Load(mFile);
  EXPECT_EQ(mConfig.GetInt("retries"), 3);
}

TEST_F(ConfigTest, MalformedFileNamesItsLineAndUsesEveryDefault) {
  struct Case {
    std::string text;
    int line;
  };
  const std::vector<Case> cases = {
      {"{\n  \"retries\": 5,\n  \"ratio\": ,\n}", 3},
      {"{\"retries\": 5,\n}", 2},
      {"{\n\n\n  \"address\": \"unterminated", 4},
      {"retries = 5", 1},
      {"[1, 2]", 1},
      {"", 1},
      {"{\n  \"retries\": 5,\n  \"ratio\": 1e999\n}", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    mConfig.SetInt("retries", 99);  // whatever was set before, a bad file gives defaults
    WriteConfig(c.text);
    ScopedLogCapture log;
    EXPECT_FALSE(mConfig.Load(mFile));
    ExpectDefaults();
    const auto entries = log.sink().Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].level, LogLevel::Error);
    EXPECT_NE(entries[0].line.find("Config: " + mFile.string() + " line " + std::to_string(c.line) + ":"),
              std::string::npos)
        << entries[0].line;
    for (const char* line : {"Config: using the default ads_enabled = false", "Config: using the default retries = 3",
                             "Config: using the default ratio = 0.5",
                             "Config: using the default address = \"https://example.com\""}) {
      EXPECT_TRUE(log.HasLine(line)) << line;
    }
  }
}

TEST_F(ConfigTest, UnknownKeysAreNamedInAWarning) {
  WriteConfig(R"({"retries": 4, "retires": 5})");
  ScopedLogCapture log;
  EXPECT_TRUE(mConfig.Load(mFile));
  EXPECT_EQ(mConfig.GetInt("retries"), 4);
  EXPECT_TRUE(log.HasLine("Config: unknown key \"retires\" in " + mFile.string() + " (ignored)"));
}

TEST_F(ConfigTest, ValuesOfTheWrongTypeKeepTheDefault) {
  struct Case {
    std::string key;
    std::string json;
  };
  const std::vector<Case> cases = {
      {"ads_enabled", "1"},        {"ads_enabled", "\"true\""}, {"retries", "2.5"},
      {"retries", "\"3\""},        {"retries", "4294967296"},   {"retries", "true"},
      {"ratio", "\"0.5\""},        {"ratio", "null"},           {"address", "42"},
      {"address", "[\"a\"]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " = " + c.json);
    WriteConfig("{\"" + c.key + "\": " + c.json + "}");
    ScopedLogCapture log;
    EXPECT_TRUE(mConfig.Load(mFile));
    ExpectDefaults();
    const auto entries = log.sink().Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].level, LogLevel::Warning);
    EXPECT_NE(entries[0].line.find("\"" + c.key + "\""), std::string::npos) << entries[0].line;
    EXPECT_NE(entries[0].line.find("keeping the default"), std::string::npos) << entries[0].line;
  }
}

TEST_F(ConfigTest, NumbersOutsideTheirRangeKeepTheDefault) {
  mConfig.DefineDouble("wait_seconds", 5.0, 0.0, 600.0, "Seconds to wait");
  struct Case {
    std::string json;
    double expected;
    bool warned;
  };
  const std::vector<Case> cases = {
      {"0", 0.0, false},     {"600", 600.0, false}, {"12.5", 12.5, false},   {"-0.001", 5.0, true},
      {"600.5", 5.0, true},  {"1e300", 5.0, true},  {"-1e300", 5.0, true},   {"18446744073709551615", 5.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    WriteConfig("{\"wait_seconds\": " + c.json + ", \"retries\": 4}");
    ScopedLogCapture log;
    EXPECT_TRUE(mConfig.Load(mFile));
    EXPECT_EQ(mConfig.GetDouble("wait_seconds"), c.expected);
    EXPECT_EQ(mConfig.GetInt("retries"), 4);  // the rest of the file still applies
    EXPECT_EQ(log.HasLine("Config: \"wait_seconds\" in " + mFile.string() +
                          " should be a number from 0.0 to 600.0; keeping the default 5.0"),
              c.warned);
  }
}

TEST_F(ConfigTest, ADefaultOutsideItsRangeIsAProgrammingError) {
  EXPECT_THROW(mConfig.DefineDouble("late_seconds", 700.0, 0.0, 600.0, "Seconds"), std::logic_error);
  EXPECT_FALSE(mConfig.IsDefined("late_seconds"));
}

TEST_F(ConfigTest, FileContentsAreNotEchoedIntoTheLog) {
  for (const char* text : {R"({"retries": "sk-live-1234"})", R"({"address": "sk-live-1234)", R"({sk-live-1234})"}) {
    WriteConfig(text);
    ScopedLogCapture log;
    mConfig.Load(mFile);
    EXPECT_FALSE(log.sink().Entries().empty()) << text;
    EXPECT_FALSE(log.Contains("sk-live-1234")) << text;
  }
}

TEST(ConfigParseErrorReason, KeepsTheReasonAndDropsTheEchoedText) {
  EXPECT_EQ(Config::ParseErrorReason("[json.exception.parse_error.101] parse error at line 1, column 9: syntax error "
                                     "while parsing value - invalid literal; last read: 'tru'"),
            "syntax error while parsing value - invalid literal");
  EXPECT_EQ(Config::ParseErrorReason("something else"), "something else");
}

TEST_F(ConfigTest, MisuseIsAProgrammingError) {
  EXPECT_THROW(mConfig.GetBool("never_defined"), std::logic_error);
  EXPECT_THROW(mConfig.GetInt("address"), std::logic_error);
  EXPECT_THROW(mConfig.GetString("retries"), std::logic_error);
  EXPECT_THROW(mConfig.SetDouble("retries", 1.0), std::logic_error);
  EXPECT_THROW(mConfig.DefineInt("retries", 1, "again"), std::logic_error);
}

TEST_F(ConfigTest, SettersChangeTheValue) {
  mConfig.SetBool("ads_enabled", true);
  mConfig.SetString("address", "file:///tmp/a.json");
  EXPECT_TRUE(mConfig.GetBool("ads_enabled"));
  EXPECT_EQ(mConfig.GetString("address"), "file:///tmp/a.json");
}

TEST(EngineSettings, DefaultsAndDescriptions) {
  Config config;
  DefineEngineSettings(config);
  EXPECT_EQ(config.GetString("device_model"), "Desktop");
  EXPECT_TRUE(config.GetBool("network_reachable"));
  EXPECT_TRUE(config.GetBool("development_build"));
  EXPECT_EQ(config.GetString("log_file"), "");
  EXPECT_EQ(config.GetInt("http_timeout_seconds"), 20);
  EXPECT_EQ(config.GetString("language"), "");
  EXPECT_EQ(config.GetInt("window_width"), 540);  // portrait, like a phone
  EXPECT_EQ(config.GetInt("window_height"), 960);
  ASSERT_EQ(config.Definitions().size(), 8u);
  for (const auto& definition : config.Definitions()) EXPECT_FALSE(definition.description.empty()) << definition.key;
}

TEST(ConfigLineOfOffset, CountsNewlinesBeforeTheOffset) {
  const std::string text = "a\nbc\n\nd";
  const std::vector<std::pair<std::size_t, int>> cases = {{0, 1}, {1, 1}, {2, 2}, {4, 2}, {5, 3}, {6, 4}, {99, 4}};
  for (const auto& [offset, line] : cases) EXPECT_EQ(Config::LineOfOffset(text, offset), line) << offset;
}

}  // namespace
}  // namespace engine
