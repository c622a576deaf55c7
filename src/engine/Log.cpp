/*
 * Sends each line to stderr and to the installed sinks, all kept in one process-wide state behind
 * a mutex. The stderr settings filter stderr alone; sinks receive every level that reaches
 * Log::Write. Whether Debug lines get that far is a separate atomic flag, which Log::Debug tests
 * before writing.
 */
#include "engine/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// Declared early because the initializer of LogState::stderrMinimum calls it.
bool DebugConfigured();

struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks;
  bool stderrEnabled = true;
  // Read once, when the state is made. Log::SetDebugEnabled(true) does not lower it, so without
  // the variable Debug lines reach the sinks but not stderr until SetStderrLevel(LogLevel::Debug).
  LogLevel stderrMinimum = DebugConfigured() ? LogLevel::Debug : LogLevel::Info;
};

LogState& State() {
  // Made on first use, so code that logs during static initialization finds it ready.
  static LogState state;
  return state;
}

bool DebugConfigured() {
  const char* value = std::getenv("TRIVORA_DEBUG_LOG");
  // Just the exact text "1" turns it on; "true" or "01" does not.
  return value != nullptr && std::strcmp(value, "1") == 0;
}

std::atomic<bool>& DebugFlag() {
  static std::atomic<bool> enabled{DebugConfigured()};
  return enabled;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached only by a value outside the enum.
  return "info";
}

void Log::Write(LogLevel level, const std::string& line) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.stderrEnabled && level >= state.stderrMinimum) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.c_str());
  }
  // Sinks run under the lock, so a sink must not log, add or remove sinks from its Write: the
  // mutex is not recursive.
  for (const auto& sink : state.sinks) sink->Write(level, line);
}

bool Log::DebugEnabled() { return DebugFlag().load(std::memory_order_relaxed); }

void Log::SetDebugEnabled(bool enabled) { DebugFlag().store(enabled, std::memory_order_relaxed); }

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Matches by pointer and removes every entry for that sink. As Write holds the same lock, the
  // sink gets no further lines from the log once this returns.
  std::erase(state.sinks, sink);
}

void Log::SetStderrLevel(LogLevel minimum) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.stderrMinimum = minimum;
}

void Log::SetStderrEnabled(bool enabled) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.stderrEnabled = enabled;
}

void MemoryLogSink::Write(LogLevel level, const std::string& line) {
  std::lock_guard lock(mMutex);
  mEntries.push_back({level, line});
}

std::vector<MemoryLogSink::Entry> MemoryLogSink::Entries() const {
  std::lock_guard lock(mMutex);
  return mEntries;
}

std::vector<std::string> MemoryLogSink::Lines() const {
  std::lock_guard lock(mMutex);
  std::vector<std::string> lines;
  lines.reserve(mEntries.size());
  for (const auto& e : mEntries) lines.push_back(e.line);
  return lines;
}

// Takes no lock itself, since CountContaining locks mMutex.
bool MemoryLogSink::Contains(std::string_view text) const { return CountContaining(text) > 0; }

bool MemoryLogSink::HasLine(std::string_view exactLine) const {
  std::lock_guard lock(mMutex);
  return std::any_of(mEntries.begin(), mEntries.end(), [&](const Entry& e) { return e.line == exactLine; });
}

// Counts lines, not occurrences: "aa" counts once for "a". An empty text matches every line.
int MemoryLogSink::CountContaining(std::string_view text) const {
  std::lock_guard lock(mMutex);
  return static_cast<int>(std::count_if(mEntries.begin(), mEntries.end(),
                                        [&](const Entry& e) { return e.line.find(text) != std::string::npos; }));
}

void MemoryLogSink::Clear() {
  std::lock_guard lock(mMutex);
  mEntries.clear();
}

// A failed open leaves mFile null; Write then drops its lines and IsOpen tells the caller.
FileLogSink::FileLogSink(const std::string& path) : mFile(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
  if (mFile) std::fclose(mFile);
}

void FileLogSink::Write(LogLevel level, const std::string& line) {
  if (!mFile) return;
  std::fprintf(mFile, "[%s] %s\n", LogLevelName(level), line.c_str());
  // Flushed per line so that the lines before a crash are already out of the process's buffer.
  std::fflush(mFile);
}

// The log shares ownership of the sink, so the destructor has to remove it or it would go on
// collecting.
ScopedLogCapture::ScopedLogCapture() : mSink(std::make_shared<MemoryLogSink>()) { Log::AddSink(mSink); }
ScopedLogCapture::~ScopedLogCapture() { Log::RemoveSink(mSink); }

}  // namespace engine
