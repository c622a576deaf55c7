/*
 * Appends event lines to text logs in the data folder and reads them back whole. An append or a
 * read resolves the name and opens the file anew, so nothing is held between calls. The last byte
 * on disk decides whether a line feed must precede a new line.
 */
#include "achievements/AchievementLogFile.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace {

// Whether the file's last byte is something other than a line feed: a line
// an earlier run did not finish.
bool EndsInsideALine(const std::filesystem::path& file) {
  // Opened at its end, the stream's position is the file size; a missing or empty file has no line
  // to finish, so a first append gets no leading blank line.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() <= 0) return false;
  in.seekg(-1, std::ios::end);
  char last = '\n';
  in.get(last);
  return last != '\n';
}

}  // namespace

std::filesystem::path AchievementLogFile::PathOf(const std::string& fileName) {
  return engine::DataFolder::PathFor(fileName);
}

bool AchievementLogFile::Exists(const std::string& fileName) {
  std::error_code error;
  return std::filesystem::is_regular_file(PathOf(fileName), error);
}

bool AchievementLogFile::AppendLine(const std::string& fileName, const std::string& line) {
  const std::filesystem::path file = PathOf(fileName);
  const bool endUnfinishedLine = EndsInsideALine(file);
  std::ofstream out(file, std::ios::binary | std::ios::app);
  if (out) {
    if (endUnfinishedLine) out << '\n';
    out << line << '\n';
    // Pushes buffered bytes out so that a failed write shows in the stream state tested next.
    out.flush();
  }
  if (!out) {
    engine::Log::Error("AchievementsManager:could not append to " + file.string());
    return false;
  }
  return true;
}

std::optional<std::vector<std::string>> AchievementLogFile::ReadLines(const std::string& fileName) {
  const std::filesystem::path file = PathOf(fileName);
  if (!Exists(fileName)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::Log::Error("AchievementsManager:could not read " + file.string());
    return std::nullopt;
  }
  std::vector<std::string> lines;
  std::string line;
  // An unfinished last line is returned too; an empty file gives an empty list, not nullopt.
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string AchievementLogFile::TimeStamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Holds 19 characters, as in "03/07/2024 09:05:02", and the terminator.
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
  return text;
}
