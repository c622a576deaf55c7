/*
 * Turns the program's arguments into options and handles the requests that need no game.
 * ParseCommandLine reads the arguments from left to right and gives up at the first mistake,
 * returning a message in place of options. Rules that involve two options are checked after the
 * loop, so the order on the command line does not matter. AnswerWithoutTheGame then takes the
 * result and returns an exit code, or nothing when the game should start.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdio>
#include <iostream>

#include "content/ContentLint.h"

namespace app {

// The list must not include the program's name, which would be refused as an unknown option. A
// repeated option overwrites its earlier value. Help does not end the parsing, so a mistake after
// --help is still reported.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine options;
  bool renderSizeGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument whatever it looks like and moves i past it, so the loop does not
    // read it again as an option. With no argument left, `out` stays untouched.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames") {
      if (!value(text)) return {std::nullopt, "--frames needs a number of frames"};
      long long frames = 0;
      // The end must be the last character, so "12x" is refused; from_chars itself rejects an
      // empty text, a leading space or plus sign, and a number too large for the type. Zero frames
      // are allowed.
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), frames);
      if (ec != std::errc() || end != text.data() + text.size() || frames < 0)
        return {std::nullopt, "--frames needs a whole number of frames, not '" + text + "'"};
      options.frames = frames;
    } else if (arg == "--script") {
      // An empty name is refused because the checks after the loop take an empty scriptFile to
      // mean that no script was given.
      if (!value(options.scriptFile) || options.scriptFile.empty()) return {std::nullopt, "--script needs a file"};
      options.headless = true;  // scripts play on virtual time
    } else if (arg == "--render") {
      options.render = true;
    } else if (arg == "--render-size") {
      // WIDTHxHEIGHT, e.g. 540x960: a smaller phone than the usual one.
      const bool read = value(text);
      // For "540x960" x is 3: the width is read from the first three characters and the height
      // from position 4 to the end. Without an x the width gets an empty range, which fails to
      // parse.
      const size_t x = text.find('x');
      int width = 0, height = 0;
      const char* const last = text.data() + text.size();
      const auto [widthEnd, widthError] = std::from_chars(text.data(), text.data() + (x == std::string::npos ? 0 : x), width);
      const auto [heightEnd, heightError] =
          std::from_chars(text.data() + (x == std::string::npos ? 0 : x + 1), last, height);
      // The test for a missing x has to come before widthEnd is compared, since that comparison
      // adds x to the pointer. Requiring heightEnd to be the end refuses "540x960x2".
      if (!read || x == std::string::npos || widthError != std::errc() || heightError != std::errc() ||
          widthEnd != text.data() + x || heightEnd != last || width < 64 || height < 64 || width > 8192 || height > 8192)
        return {std::nullopt, "--render-size needs WIDTHxHEIGHT in pixels, each from 64 to 8192, not '" + text + "'"};
      options.renderWidth = width;
      options.renderHeight = height;
      renderSizeGiven = true;
    } else if (arg == "--lint-content") {
      options.lintContent = true;
    } else if (arg == "--seed-leaderboard") {
      int players = 0;
      const bool read = value(text);
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), players);
      if (!read || ec != std::errc() || end != text.data() + text.size() || players <= 0 || players > 10000)
        return {std::nullopt, "--seed-leaderboard needs a number of players from 1 to 10000"};
      options.seedLeaderboard = players;
      options.headless = true;  // no window needed to write a board
    } else if (arg == "--autoplay") {
      int rounds = 0;
      const bool read = value(text);
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), rounds);
      if (!read || ec != std::errc() || end != text.data() + text.size() || rounds <= 0)
        return {std::nullopt, "--autoplay needs a number of rounds of at least 1"};
      options.autoplayRounds = rounds;
      options.headless = true;  // the player plays on virtual time
    } else if (arg == "--seed") {
      std::uint32_t seed = 0;
      const bool read = value(text);
      // Reading into an unsigned 32-bit number does the range check: from_chars accepts no minus
      // sign for it and reports 4294967296 as out of range.
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
      if (!read || ec != std::errc() || end != text.data() + text.size())
        return {std::nullopt, "--seed needs a whole number from 0 to 4294967295"};
      options.seed = seed;
    } else if (arg == "--data-dir") {
      if (!value(options.dataDir) || options.dataDir.empty()) return {std::nullopt, "--data-dir needs a folder"};
    } else if (arg == "--config") {
      if (!value(options.configFile) || options.configFile.empty()) return {std::nullopt, "--config needs a file"};
    } else if (arg == "--screenshot") {
      if (!value(options.screenshotFile) || options.screenshotFile.empty())
        return {std::nullopt, "--screenshot needs a file"};
    } else {
      return {std::nullopt, "unknown option '" + arg + "'"};
    }
  }
  if (options.render && options.scriptFile.empty()) return {std::nullopt, "--render draws a script's frames; it needs --script"};
  // The separate flag is needed because the stored width and height do not tell whether the user
  // gave them.
  if (renderSizeGiven && !options.render) return {std::nullopt, "--render-size is the size a rendered script draws at; it needs --render"};
  // Headless is also switched on by --script, --seed-leaderboard and --autoplay, so those refuse
  // --screenshot here too.
  if (!options.screenshotFile.empty() && options.headless)
    return {std::nullopt, "--screenshot needs the window; it cannot be used with --headless"};
  if (!options.screenshotFile.empty() && options.frames == 0)
    return {std::nullopt, "--screenshot needs at least one frame"};
  return {options, ""};
}

std::string UsageText(const std::string& program) {
  return "Usage: " + program + " [options]\n"
         "Trivora, a geography game about the map of India.\n"
         "\n"
         "Options:\n"
         "  --headless         run without a window (virtual time)\n"
         "  --frames N         run N frames and exit\n"
         "  --data-dir DIR     keep the player's data in DIR\n"
         "                     (default: $TRIVORA_DATA_DIR, $XDG_DATA_HOME/trivora or ~/.local/share/trivora)\n"
         "  --config FILE      read the configuration from FILE (default: trivora.json in the data folder)\n"
         "  --screenshot FILE  write a PNG of the window after the frames of --frames (default 1) and exit\n"
         "  --script FILE      play the commands of FILE headless, print the log, exit 1 if an\n"
         "                     expectation fails (see the README)\n"
         "  --render           with --script: draw every frame offscreen (1080 x 1920), so that the\n"
         "                     script's screenshot command saves a PNG\n"
         "  --render-size WxH  with --render: the screen's size in pixels instead (touches in its pixels)\n"
         "  --lint-content     check the question banks and translation tables, then exit\n"
         "  --seed-leaderboard N  write N demo players to the leaderboard database, then exit\n"
         "  --autoplay N       play N quiz rounds and N puzzles headless with random input, checking\n"
         "                     the game's rules and files after each; exit 1 at the first fault\n"
         "  --seed S           the autoplay's random choices (default 1): the same seed plays the same game\n"
         "  --help             show this text\n";
}

// The error case must come first, since the later lines dereference the options. Help wins over
// the content check when both are given. Exit codes are 2 for bad usage, with the message on
// stderr, 0 for success and 1 for a content check with a nonzero result, whatever that number was,
// so it cannot be mistaken for a usage error.
std::optional<int> AnswerWithoutTheGame(const ParsedCommandLine& parsed, const std::string& program) {
  constexpr int kExitUsage = 2;
  if (!parsed.options) {
    std::fprintf(stderr, "trivora: %s\n\n%s", parsed.error.c_str(), UsageText(program).c_str());
    return kExitUsage;
  }
  if (parsed.options->help) {
    std::printf("%s", UsageText(program).c_str());
    return 0;
  }
  if (parsed.options->lintContent) return RunContentLint(std::cout) == 0 ? 0 : 1;
  return std::nullopt;
}

}  // namespace app
