#pragma once
// What a player's data folder must look like at any moment, even right after
// the game was killed: every store a whole JSON document, every achievement
// log a list of JSON records or time stamps, one a line (only the last may
// be cut short), and the
// leaderboard database sound by SQLite's own check.
//
// A log line that was cut by an earlier kill stays in the file: the game
// finishes it with a line feed before it appends the next. Such lines are
// known to the caller and listed in `toleratedLogLines`, so that only new
// damage is reported.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace app {

struct DataFolderCheck {
  // File name of a log -> 1-based numbers of its lines already known to be cut.
  std::map<std::string, std::set<int>> toleratedLogLines;

  // One plain sentence per fault ("players.json does not parse: ..."); empty
  // when the folder is sound.
  std::vector<std::string> Faults(const std::filesystem::path& folder) const;

  // The cut lines of the folder's logs as they are now (for toleratedLogLines).
  static std::map<std::string, std::set<int>> CutLogLines(const std::filesystem::path& folder);

  // The whole-document stores and the append-only logs the game keeps.
  static const std::vector<std::string>& DocumentFiles();
  static const std::vector<std::string>& LogFiles();
  static constexpr const char* kDatabaseFile = "realtime_database.sqlite";
};

}  // namespace app
