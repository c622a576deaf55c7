/*
 * Examines a data folder on disk and returns its damage as sentences. Faults goes through the JSON
 * documents, then the logs, then the database, and passes over files that do not exist. Both
 * Faults and CutLogLines take their view of a log from ReadLogLines, so the line numbers one
 * collects mean the same lines to the other. A caller that has killed the game stores the result
 * of CutLogLines in toleratedLogLines before it asks Faults again.
 */
#include "app/autoplay/DataFolderCheck.h"

#include <sqlite3.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "achievements/AchievementConstants.h"
#include "engine/Settings.h"
#include "services/firebase/auth/EmbeddedFirebaseAuth.h"

namespace app {
namespace {

// Binary mode keeps the bytes as they are on disk. An empty file is read successfully as empty
// text, which then fails as a JSON document with "(0 bytes)" but is a sound log without lines.
bool ReadWhole(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  out << in.rdbuf();
  text = out.str();
  return true;
}

// The verdict on one log line, without its text. A line that is `last` but not `finished` is what
// an interrupted append leaves behind.
struct LogLine {
  int number = 0;
  bool parses = false;
  bool last = false;         // the file's last line
  bool finished = false;     // ended by a line feed
};

// "12/25/2026 10:06:11", the moment lines of the event logs.
bool IsTimeStamp(const std::string& line) {
  // Compiled once, on the first call. The whole line must match, but just its shape is tested:
  // 99/99/2026 10:06:11 passes, while one extra trailing character fails.
  static const std::regex stamp(R"(\d{2}/\d{2}/\d{4} \d{2}:\d{2}:\d{2})");
  return std::regex_match(line, stamp);
}

// The logs of answers and rounds hold one JSON record a line; the others a
// time stamp a line.
bool HoldsRecords(const std::string& log) {
  return log == AchievementConstants::RightAnswerFileName || log == AchievementConstants::RoundEndedFileName;
}

std::vector<LogLine> ReadLogLines(const std::string& text, bool records) {
  std::vector<LogLine> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    const bool finished = end != std::string::npos;
    std::string line = text.substr(start, finished ? end - start : std::string::npos);
    // The time stamp pattern would reject a carriage return left over from a CRLF ending.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    LogLine entry;
    entry.number = static_cast<int>(lines.size()) + 1;
    entry.finished = finished;
    entry.parses = !line.empty() && (records ? nlohmann::json::accept(line) : IsTimeStamp(line));
    lines.push_back(entry);
    start = finished ? end + 1 : text.size();
  }
  if (!lines.empty()) lines.back().last = true;
  return lines;
}

// The result of "PRAGMA integrity_check": "ok", or what SQLite found.
std::string DatabaseIntegrity(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  // Read-only: the check never changes the file the game will open next.
  if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // The message belongs to the connection, so it is copied before the close. A failed open can
    // still leave a handle that has to be closed; it is null when SQLite had no memory for one,
    // and closing null does nothing.
    std::string why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return "cannot be opened: " + why;
  }
  // Waits up to five seconds for another connection's lock instead of failing at once as busy.
  sqlite3_busy_timeout(db, 5000);
  std::string verdict;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
    int step = 0;
    // A sound database gives the single row "ok"; a damaged one gives a row per problem, joined
    // here with "; ". The row's text is copied because the next step invalidates it.
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
      const unsigned char* row = sqlite3_column_text(statement, 0);
      if (!verdict.empty()) verdict += "; ";
      verdict += row ? reinterpret_cast<const char*>(row) : "";
    }
    // A check that ended early proves nothing, so its error replaces the rows gathered so far.
    if (step != SQLITE_DONE) verdict = std::string("the check stopped: ") + sqlite3_errmsg(db);
  } else {
    verdict = std::string("the check cannot run: ") + sqlite3_errmsg(db);
  }
  // The statement goes first: sqlite3_close refuses to close a connection that still has one.
  // After a failed prepare it is null, which finalize accepts.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return verdict;
}

}  // namespace

const std::vector<std::string>& DataFolderCheck::DocumentFiles() {
  static const std::vector<std::string> files = {"players.json", engine::Settings::kFileName,
                                                 services::EmbeddedFirebaseAuth::kFileName};
  return files;
}

const std::vector<std::string>& DataFolderCheck::LogFiles() {
  static const std::vector<std::string> files = {
      AchievementConstants::LoggedInFileName,    AchievementConstants::RoundStartedFileName,
      AchievementConstants::RightAnswerFileName, AchievementConstants::GemUsedFileName,
      AchievementConstants::WrongAnswerFileName, AchievementConstants::FriendAddedFileName,
      AchievementConstants::HintRequestedFileName, AchievementConstants::AnswerUsedFileName,
      AchievementConstants::RoundEndedFileName};
  return files;
}

// Collects every fault it meets instead of stopping at the first, so one call describes the whole
// folder.
std::vector<std::string> DataFolderCheck::Faults(const std::filesystem::path& folder) const {
  std::vector<std::string> faults;
  std::error_code error;
  for (const std::string& name : DocumentFiles()) {
    const std::filesystem::path file = folder / name;
    if (!std::filesystem::exists(file, error)) continue;  // not written yet
    std::string text;
    if (!ReadWhole(file, text)) {
      faults.push_back(name + " cannot be read");
    } else if (!nlohmann::json::accept(text)) {
      faults.push_back(name + " does not parse as JSON (" + std::to_string(text.size()) + " bytes)");
    }
  }
  for (const std::string& name : LogFiles()) {
    const std::filesystem::path file = folder / name;
    if (!std::filesystem::exists(file, error)) continue;
    std::string text;
    if (!ReadWhole(file, text)) {
      faults.push_back(name + " cannot be read");
      continue;
    }
    const auto tolerated = toleratedLogLines.find(name);
    for (const LogLine& line : ReadLogLines(text, HoldsRecords(name))) {
      if (line.parses) continue;
      // Excused just while it is the unfinished end of the file. Once a line feed follows the cut
      // text, the same line is a fault unless its number is in toleratedLogLines.
      if (line.last && !line.finished) continue;  // cut by a kill while it was written
      if (tolerated != toleratedLogLines.end() && tolerated->second.count(line.number)) continue;
      faults.push_back(name + " line " + std::to_string(line.number) +
                       (HoldsRecords(name) ? " is not a JSON record" : " is not a time stamp"));
    }
  }
  const std::filesystem::path database = folder / kDatabaseFile;
  if (std::filesystem::exists(database, error)) {
    const std::string verdict = DatabaseIntegrity(database);
    // The comparison is exact, so an error message or a list of problems can never pass as sound.
    if (verdict != "ok") faults.push_back(std::string(kDatabaseFile) + " fails its integrity check: " + verdict);
  }
  return faults;
}

// A log that cannot be opened, or has no bad line, gets no entry. A log whose third line alone is
// cut gives the set {3} under its name.
std::map<std::string, std::set<int>> DataFolderCheck::CutLogLines(const std::filesystem::path& folder) {
  std::map<std::string, std::set<int>> cut;
  for (const std::string& name : LogFiles()) {
    std::string text;
    if (!ReadWhole(folder / name, text)) continue;
    // The unfinished last line is recorded too, unlike in Faults: its number must already be known
    // when a later line feed turns it into a finished bad line.
    for (const LogLine& line : ReadLogLines(text, HoldsRecords(name)))
      if (!line.parses) cut[name].insert(line.number);
  }
  return cut;
}

}  // namespace app
