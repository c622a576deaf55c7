#pragma once
// The options of the trivora executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
  bool headless = false;
  long long frames = -1;         // -1: until the window closes
  std::string dataDir;           // empty: the usual data folder
  std::string configFile;        // empty: trivora.json in the data folder
  std::string screenshotFile;    // empty: no screenshot; else a PNG of the window after the frames
  std::string scriptFile;        // empty: play normally; else play this script headless and exit
  bool render = false;           // the script's frames are drawn offscreen, so it can take pictures
  int renderWidth = 1080;        // the screen a script plays on, pixels (--render-size)
  int renderHeight = 1920;
  bool lintContent = false;      // check the packaged questions and tables, then exit
  int seedLeaderboard = 0;       // > 0: write that many demo players to the leaderboard, then exit
  int autoplayRounds = 0;        // > 0: play that many quiz rounds and puzzles headless, checking the game
  std::uint32_t seed = 1;        // the autoplay's choices
  bool help = false;
};

struct ParsedCommandLine {
  std::optional<CommandLine> options;  // empty when the arguments are wrong
  std::string error;
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText(const std::string& program);

// The runs the command line answers by itself, the same in both programs: a
// wrong option (the usage on stderr, exit 2), --help (the usage, exit 0) and
// --lint-content (its report, exit 1 when it finds a fault). Empty when the
// run plays the game.
std::optional<int> AnswerWithoutTheGame(const ParsedCommandLine& parsed, const std::string& program);

}  // namespace app
