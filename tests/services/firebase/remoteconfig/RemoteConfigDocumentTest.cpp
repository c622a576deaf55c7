/*
 * Checks the parser that turns a remote config body into a map from key to text. Parse returns
 * either a document or nothing, and in the second case explains itself through the `reason`
 * argument. Typed reading happens later, so what counts here is the exact text.
 */
#include <gtest/gtest.h>

#include "services/firebase/remoteconfig/RemoteConfigDocument.h"

namespace services {
namespace {

TEST(RemoteConfigDocument, KeepsEveryValueInItsTextForm) {
  std::string reason;
  const auto document = RemoteConfigDocument::Parse(
      R"({"Admob_Enabled": true, "FAN_Enabled": false, "disable_for_x_seconds": 3600, "ratio": 0.5,
          "Disabled_Devices": "SM-A105F,Redmi 9", "nested": {"a": [1, 2]}})",
      reason);
  ASSERT_TRUE(document.has_value()) << reason;
  // Strings lose their quotes, while a nested object is written back as compact JSON: {\"a\": [1,
  // 2]} loses its spaces.
  const std::map<std::string, std::string> expected = {
      {"Admob_Enabled", "true"},
      {"FAN_Enabled", "false"},
      {"disable_for_x_seconds", "3600"},
      {"ratio", "0.5"},
      {"Disabled_Devices", "SM-A105F,Redmi 9"},
      {"nested", R"({"a":[1,2]})"},
  };
  EXPECT_EQ(document->values, expected);
}

TEST(RemoteConfigDocument, RefusesBodiesThatAreNotAnObjectOfKeysWithoutQuotingThem) {
  // The number 1e999 is well formed but too large for a double, and it is refused as invalid
  // rather than read as infinity.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "not valid JSON"},
      {"{\"secret-looking\": ", "not valid JSON"},
      {"<html>error</html>", "not valid JSON"},
      {"{\"Ad_Pause_Seconds\": 1e999}", "not valid JSON"},
      {"[1, 2]", "not a JSON object of keys"},
      {"\"text\"", "not a JSON object of keys"},
      {"42", "not a JSON object of keys"},
      {"{\"Admob_Enabled\": null}", "the key \"Admob_Enabled\" has no value"},
  };
  for (const auto& [body, expected] : cases) {
    std::string reason;
    EXPECT_FALSE(RemoteConfigDocument::Parse(body, reason).has_value()) << body;
    EXPECT_EQ(reason.rfind(expected, 0), 0u) << body << " -> " << reason;
    // The reason may end up in a log, so it must not repeat text from a broken body; only a key
    // without a value is named.
    EXPECT_EQ(reason.find("secret-looking"), std::string::npos) << reason;
  }
}

TEST(RemoteConfigDocument, EmptyObjectHasNoValues) {
  std::string reason;
  const auto document = RemoteConfigDocument::Parse("{}", reason);
  ASSERT_TRUE(document.has_value());
  EXPECT_TRUE(document->values.empty());
}

}  // namespace
}  // namespace services
