/*
 * Checks how a RemoteConfigValue, which holds its content as text, reads as a boolean, a whole
 * number or a string. A text that doesn't fit the requested type gives false or zero and a warning
 * that names the key, while a value without any source gives the same results silently.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "services/firebase/remoteconfig/RemoteConfigValue.h"

namespace services {
namespace {

// The warnings these cases write are checked where they matter; keep them off stderr.
class RemoteConfigValueTest : public ::testing::Test {
 protected:
  // The switch is process-wide, so the destructor turns stderr back on for the tests that follow.
  RemoteConfigValueTest() { engine::Log::SetStderrEnabled(false); }
  ~RemoteConfigValueTest() override { engine::Log::SetStderrEnabled(true); }
};

TEST_F(RemoteConfigValueTest, TypedReadsFollowTheSdkConversions) {
  struct Case {
    const char* text;
    bool boolean;
    std::int64_t whole;
  };
  // Each text is read both ways, and the two readings are independent. Of the numbers only \"1\"
  // is true, so \"2\" is false as a boolean and 2 as a whole number. The last two rows are the
  // limits of the 64-bit range, which still count as valid.
  const std::vector<Case> cases = {
      {"true", true, 0},
      {"TRUE", true, 0},
      {"t", true, 0},
      {"Yes", true, 0},
      {"y", true, 0},
      {"on", true, 0},
      {"1", true, 1},
      {"false", false, 0},
      {"F", false, 0},
      {"no", false, 0},
      {"N", false, 0},
      {"off", false, 0},
      {"0", false, 0},
      {"", false, 0},
      {"2", false, 2},
      {"3600", false, 3600},
      {"-2", false, -2},
      {"+7", false, 7},
      {"9223372036854775807", false, INT64_MAX},
      {"-9223372036854775808", false, INT64_MIN},
  };
  for (const Case& c : cases) {
    const RemoteConfigValue value("key", c.text, RemoteConfigValueSource::Remote);
    EXPECT_EQ(value.BooleanValue(), c.boolean) << '"' << c.text << '"';
    EXPECT_EQ(value.LongValue(), c.whole) << '"' << c.text << '"';
    EXPECT_EQ(value.StringValue(), c.text);
  }
}

TEST_F(RemoteConfigValueTest, TextsThatAreNotOfTheTypeReadAsFalseOrZeroWithAWarning) {
  // Parsing takes the whole text or nothing: spaces, a decimal part, a second sign or a hex prefix
  // refuse it. The value 9223372036854775808 is one above the maximum and reads as 0 instead of
  // being clamped.
  for (const char* text : {"3600.0", " 2", "2 ", "one", "+-1", "+", "9223372036854775808", "0x10", "maybe"}) {
    // A fresh capture for each text keeps an earlier warning from satisfying the check below.
    engine::ScopedLogCapture log;
    const RemoteConfigValue value("disable_for_x_seconds", text, RemoteConfigValueSource::Default);
    EXPECT_EQ(value.LongValue(), 0) << text;
    EXPECT_TRUE(log.HasLine("RemoteConfig: the value of \"disable_for_x_seconds\" is not a whole number; reading 0"))
        << text;
  }
  engine::ScopedLogCapture log;
  EXPECT_FALSE(RemoteConfigValue("Admob_Enabled", "enabled", RemoteConfigValueSource::Remote).BooleanValue());
  EXPECT_TRUE(log.HasLine("RemoteConfig: the value of \"Admob_Enabled\" is not a boolean; reading false"));
}

TEST_F(RemoteConfigValueTest, StaticValueIsEmptyFalseAndZeroWithoutWarnings) {
  engine::ScopedLogCapture log;
  const RemoteConfigValue value;
  EXPECT_EQ(value.Source(), RemoteConfigValueSource::Static);
  EXPECT_EQ(value.StringValue(), "");
  EXPECT_FALSE(value.BooleanValue());
  EXPECT_EQ(value.LongValue(), 0);
  EXPECT_TRUE(log.sink().Lines().empty());
}

}  // namespace
}  // namespace services
