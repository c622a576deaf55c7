#include "app/CommandLine.h"

#include <gtest/gtest.h>

using app::ParseCommandLine;

TEST(CommandLineTest, OptionsAreReadWithTheirValues) {
  const auto parsed = ParseCommandLine({"--headless", "--frames", "60", "--data-dir", "/tmp/d", "--config", "c.json"});
  ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
  EXPECT_TRUE(parsed.options->headless);
  EXPECT_EQ(parsed.options->frames, 60);
  EXPECT_EQ(parsed.options->dataDir, "/tmp/d");
  EXPECT_EQ(parsed.options->configFile, "c.json");
  EXPECT_FALSE(parsed.options->help);
}

TEST(CommandLineTest, WrongArgumentsAreRefusedWithAReason) {
  const std::vector<std::vector<std::string>> cases = {
      {"--frames"}, {"--frames", "ten"}, {"--frames", "-3"}, {"--frames", "5x"},
      {"--data-dir"}, {"--config"}, {"--bogus"}, {"headless"},
      {"--render"}, {"--headless", "--render"},
  };
  for (const auto& args : cases) {
    const auto parsed = ParseCommandLine(args);
    EXPECT_FALSE(parsed.options.has_value()) << args[0];
    EXPECT_FALSE(parsed.error.empty()) << args[0];
  }
}

TEST(CommandLineTest, NoArgumentsMeansAWindowUntilItCloses) {
  const auto parsed = ParseCommandLine({});
  ASSERT_TRUE(parsed.options.has_value());
  EXPECT_FALSE(parsed.options->headless);
  EXPECT_EQ(parsed.options->frames, -1);
}

TEST(CommandLineTest, ARenderedScriptStaysOnVirtualTime) {
  const auto parsed = ParseCommandLine({"--script", "round.txt", "--render"});
  ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
  EXPECT_TRUE(parsed.options->render);
  EXPECT_TRUE(parsed.options->headless);
  EXPECT_EQ(parsed.options->scriptFile, "round.txt");
  EXPECT_FALSE(ParseCommandLine({"--script", "round.txt"}).options->render);
}
