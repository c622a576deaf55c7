/*
 * Checks how a list of command line arguments, given without the program's name, becomes either a
 * set of options or an error text. Accepted lists are compared field by field, including the
 * defaults of options left out and the settings one option switches on for another. Refused lists
 * must yield no options and a non-empty reason. The tests share no state, and each parse stands
 * alone.
 */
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
  // The rows cover missing values, text that is not wholly a number ("5x"), values out of range,
  // unknown words and options lacking the one they depend on. 4294967296 is 2^32, one more than
  // the largest seed accepted below. "10x10" and "540x99999" are well formed and fail on their
  // size alone.
  const std::vector<std::vector<std::string>> cases = {
      {"--frames"}, {"--frames", "ten"}, {"--frames", "-3"}, {"--frames", "5x"},
      {"--data-dir"}, {"--config"}, {"--bogus"}, {"headless"},
      {"--autoplay"}, {"--autoplay", "0"}, {"--autoplay", "-2"}, {"--autoplay", "3 rounds"},
      {"--seed"}, {"--seed", "-1"}, {"--seed", "4294967296"}, {"--seed", "0x10"},
      {"--render"}, {"--headless", "--render"},
      {"--script", "s.txt", "--render-size", "540x960"},
      {"--script", "s.txt", "--render", "--render-size"},
      {"--script", "s.txt", "--render", "--render-size", "540"},
      {"--script", "s.txt", "--render", "--render-size", "540x"},
      {"--script", "s.txt", "--render", "--render-size", "x960"},
      {"--script", "s.txt", "--render", "--render-size", "540x960x2"},
      {"--script", "s.txt", "--render", "--render-size", "540X960"},
      {"--script", "s.txt", "--render", "--render-size", "10x10"},
      {"--script", "s.txt", "--render", "--render-size", "540x99999"},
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
  // -1 stands for no frame limit; it comes from the default, as a negative count such as -3 is
  // refused when given.
  EXPECT_EQ(parsed.options->frames, -1);
}

TEST(CommandLineTest, AutoplayPlaysHeadlessWithItsSeed) {
  const auto parsed = ParseCommandLine({"--autoplay", "25", "--seed", "4294967295"});
  ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
  // Headless was not among the arguments: --autoplay switches it on.
  EXPECT_TRUE(parsed.options->headless);
  EXPECT_EQ(parsed.options->autoplayRounds, 25);
  EXPECT_EQ(parsed.options->seed, 4294967295u);
  const auto unseeded = ParseCommandLine({"--autoplay", "1"});
  ASSERT_TRUE(unseeded.options.has_value()) << unseeded.error;
  EXPECT_EQ(unseeded.options->seed, 1u);
  // Zero rounds means no autoplay, and since "--autoplay 0" is refused, it can only be the
  // default.
  EXPECT_EQ(ParseCommandLine({}).options->autoplayRounds, 0);
}

TEST(CommandLineTest, ARenderedScriptStaysOnVirtualTime) {
  const auto parsed = ParseCommandLine({"--script", "round.txt", "--render"});
  ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
  EXPECT_TRUE(parsed.options->render);
  // --render brings headless with it here, although a bare "--headless --render" without a script
  // is refused.
  EXPECT_TRUE(parsed.options->headless);
  EXPECT_EQ(parsed.options->scriptFile, "round.txt");
  EXPECT_FALSE(ParseCommandLine({"--script", "round.txt"}).options->render);
}

TEST(CommandLineTest, ARenderedScriptDrawsOnThePhoneScreenUnlessGivenASize) {
  const auto usual = ParseCommandLine({"--script", "round.txt", "--render"});
  ASSERT_TRUE(usual.options.has_value()) << usual.error;
  EXPECT_EQ(usual.options->renderWidth, 1080);
  EXPECT_EQ(usual.options->renderHeight, 1920);
  // The same size is refused when --render is left out, as a size has no use without drawing.
  const auto small = ParseCommandLine({"--script", "round.txt", "--render", "--render-size", "540x960"});
  ASSERT_TRUE(small.options.has_value()) << small.error;
  EXPECT_EQ(small.options->renderWidth, 540);
  EXPECT_EQ(small.options->renderHeight, 960);
}
