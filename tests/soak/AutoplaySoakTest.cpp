// A short soak: the executable's own tireless player, `--autoplay`, plays
// rounds and puzzles with random input on a fresh data folder and checks
// the game's rules, files and log after each. A broken rule ends it with
// status 1 and the fault on stdout.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "soak/GameProcess.h"

namespace {

struct SoakCase {
  const char* name;
  int rounds;
  unsigned seed;
};

class AutoplaySoakTest : public ::testing::TestWithParam<SoakCase> {};

TEST_P(AutoplaySoakTest, EveryRoundAndPuzzleKeepsTheRules) {
  const SoakCase& c = GetParam();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("trivora-autoplay-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + c.name);
  std::filesystem::remove_all(folder);
  GameProcess game({std::string(TRIVORA_BINARY_DIR) + "/trivora", "--headless", "--autoplay", std::to_string(c.rounds),
                    "--seed", std::to_string(c.seed), "--data-dir", folder.string()});
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(4);
  std::string fault, done;
  while (std::optional<std::string> line = game.ReadLine(giveUp)) {
    if (line->rfind("autoplay: FAULT", 0) == 0) fault = *line;
    if (line->rfind("autoplay: done", 0) == 0) done = *line;
  }
  int status = -1;
  EXPECT_TRUE(game.WaitForExit(giveUp, status)) << "still playing after four minutes";
  EXPECT_EQ(fault, "") << "replay: trivora --headless --autoplay " << c.rounds << " --seed " << c.seed;
  EXPECT_EQ(status, 0);
  EXPECT_EQ(done, "autoplay: done " + std::to_string(c.rounds) + " rounds " + std::to_string(c.rounds) + " puzzles");
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplaySoakTest,
                         ::testing::Values(SoakCase{"FirstSeed", 12, 1}, SoakCase{"SecondSeed", 12, 20240613},
                                           SoakCase{"ThirdSeed", 12, 77}),
                         [](const ::testing::TestParamInfo<SoakCase>& info) { return std::string(info.param.name); });

}  // namespace
