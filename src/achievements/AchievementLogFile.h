#pragma once
// The achievement logs on disk: text files directly in the data folder,
// UTF-8, created by the first append and only ever appended to, one line
// (ended by a line feed) per event. Nothing here deletes or shortens them.
//
// An append that fails (no space, no permission) is logged as an error and
// the event is lost, rather than stopping the game that raised it. A line
// cut short by a crash is ended before the next one is added, so it spoils
// only itself. Main thread.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class AchievementLogFile {
 public:
  static std::filesystem::path PathOf(const std::string& fileName);
  static bool Exists(const std::string& fileName);
  // Adds `line` and a line feed; false (logged) when it could not be written.
  static bool AppendLine(const std::string& fileName, const std::string& line);
  // Every line, without its line feed; none when the file does not exist (an
  // unreadable file is logged and read as none).
  static std::optional<std::vector<std::string>> ReadLines(const std::string& fileName);

  // The local date and time in the general form "MM/dd/yyyy HH:mm:ss"
  // (short date, a blank, long time), the same on every device.
  static std::string TimeStamp(std::chrono::system_clock::time_point when);
};
