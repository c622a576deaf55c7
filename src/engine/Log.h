#pragma once
// The game's log: plain text lines with a level, written to every installed
// sink. Safe to call from worker threads (one lock around the sinks).

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug lines are the detailed diagnostics (every line a check reads); they
// are dropped unless enabled (Log::SetDebugEnabled, or TRIVORA_DEBUG_LOG=1).
enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, const std::string& line) = 0;
};

class Log {
 public:
  static void Debug(const std::string& line) {
    if (DebugEnabled()) Write(LogLevel::Debug, line);
  }
  static void Info(const std::string& line) { Write(LogLevel::Info, line); }
  static void Warning(const std::string& line) { Write(LogLevel::Warning, line); }
  static void Error(const std::string& line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, const std::string& line);

  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
  // The stderr sink is installed from the start; tests and scripted runs may
  // silence it.
  static void SetStderrLevel(LogLevel minimum);
  static void SetStderrEnabled(bool enabled);
  // Whether Debug lines are written at all (off unless configured).
  static bool DebugEnabled();
  static void SetDebugEnabled(bool enabled);
};

// Keeps every line in memory: tests read what was logged.
class MemoryLogSink : public LogSink {
 public:
  struct Entry {
    LogLevel level;
    std::string line;
  };
  void Write(LogLevel level, const std::string& line) override;
  std::vector<Entry> Entries() const;
  std::vector<std::string> Lines() const;
  bool Contains(std::string_view text) const;           // any line containing text
  bool HasLine(std::string_view exactLine) const;        // a line equal to text
  int CountContaining(std::string_view text) const;
  void Clear();

 private:
  mutable std::mutex mMutex;
  std::vector<Entry> mEntries;
};

// Appends every line to a file, one line each, with its level.
class FileLogSink : public LogSink {
 public:
  explicit FileLogSink(const std::string& path);
  ~FileLogSink() override;
  void Write(LogLevel level, const std::string& line) override;
  bool IsOpen() const { return mFile != nullptr; }

 private:
  std::FILE* mFile = nullptr;
};

// Installs a memory sink for as long as it lives (tests).
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
  MemoryLogSink& sink() { return *mSink; }
  bool Contains(std::string_view text) const { return mSink->Contains(text); }
  bool HasLine(std::string_view line) const { return mSink->HasLine(line); }

 private:
  std::shared_ptr<MemoryLogSink> mSink;
};

}  // namespace engine
