#pragma once
// Helpers for the realtime database tests: a temporary folder, an embedded
// database on a file in it, and waits that run the main thread's dispatcher
// until a completion or event has arrived (bounded, never a fixed sleep).

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "MainThreadPump.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "services/firebase/database/DatabaseReference.h"
#include "services/firebase/database/SqliteRealtimeDatabase.h"

namespace dbtest {

// Long enough for a loaded machine; a wait that runs out is a failure.
constexpr std::chrono::seconds kWaitLimit{10};

// Runs posted main-thread work until `done()` holds; false when the limit passed.
// Work already done needs no pumping.
template <class Condition>
bool PumpUntil(Condition done) {
  return done() || test_support::PumpUntil(done, kWaitLimit);
}

class TempFolder {
 public:
  TempFolder()
      : mPath(std::filesystem::temp_directory_path() /
              ("trivora-db-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(mPath);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
  }
  const std::filesystem::path& Path() const { return mPath; }

 private:
  std::filesystem::path mPath;
};

inline std::unique_ptr<services::SqliteRealtimeDatabase> OpenDatabase(const std::filesystem::path& file,
                                                                      bool fail = false, bool incomplete = false) {
  services::SqliteRealtimeDatabase::Options options;
  options.file = file;
  options.pollIntervalSeconds = 0.02;  // other writers show up quickly in tests
  options.failOperations = fail;
  options.leaveReadsIncomplete = incomplete;
  return std::make_unique<services::SqliteRealtimeDatabase>(options);
}

inline services::TaskResult<services::DataSnapshot> ReadNow(const services::Query& query) {
  std::optional<services::TaskResult<services::DataSnapshot>> result;
  query.GetValueAsync([&](const services::TaskResult<services::DataSnapshot>& r) { result = r; });
  EXPECT_TRUE(PumpUntil([&] { return result.has_value(); })) << "read never completed";
  return result.value_or(services::TaskResult<services::DataSnapshot>::Failure(0, "timed out"));
}

inline services::TaskResult<std::int64_t> CountNow(const services::Query& query) {
  std::optional<services::TaskResult<std::int64_t>> result;
  query.GetChildrenCountAsync([&](const services::TaskResult<std::int64_t>& r) { result = r; });
  EXPECT_TRUE(PumpUntil([&] { return result.has_value(); })) << "count never completed";
  return result.value_or(services::TaskResult<std::int64_t>::Failure(0, "timed out"));
}

inline services::TaskResult<services::NoValue> WriteNow(const services::DatabaseReference& reference,
                                                        const services::DatabaseValue& value) {
  std::optional<services::TaskResult<services::NoValue>> result;
  reference.SetValueAsync(value, [&](const services::TaskResult<services::NoValue>& r) { result = r; });
  EXPECT_TRUE(PumpUntil([&] { return result.has_value(); })) << "write never completed";
  return result.value_or(services::TaskResult<services::NoValue>::Failure(0, "timed out"));
}

// Keys of a result's children, in order.
inline std::vector<std::string> ChildKeys(const services::DataSnapshot& snapshot) {
  std::vector<std::string> keys;
  for (const auto& child : snapshot.Children()) keys.push_back(child.Key());
  return keys;
}

// Writes every live event as "added k after p" / "changed k after p" / "removed k".
struct EventJournal {
  std::vector<std::string> lines;
  std::vector<std::string> cancellations;

  services::ChildListener Listener() {
    services::ChildListener listener;
    listener.onChildAdded = [this](const services::ChildEvent& e) {
      lines.push_back("added " + e.snapshot.Key() + " after " + e.previousChildKey);
    };
    listener.onChildChanged = [this](const services::ChildEvent& e) {
      lines.push_back("changed " + e.snapshot.Key() + " after " + e.previousChildKey);
    };
    listener.onChildRemoved = [this](const services::ChildEvent& e) { lines.push_back("removed " + e.snapshot.Key()); };
    listener.onCancelled = [this](int code, const std::string& message) {
      cancellations.push_back(services::DatabaseErrorName(code) + ": " + message);
    };
    return listener;
  }
  bool WaitForLines(std::size_t count) {
    return PumpUntil([&] { return lines.size() >= count; });
  }
};

// Silences the log's stderr for one test and keeps its lines.
class QuietLog {
 public:
  QuietLog() { engine::Log::SetStderrEnabled(false); }
  ~QuietLog() { engine::Log::SetStderrEnabled(true); }
  engine::ScopedLogCapture capture;
};

}  // namespace dbtest
