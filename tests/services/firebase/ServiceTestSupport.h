#pragma once
// Shared pieces of the platform-service tests: a fresh data folder per
// test, the network switch, the log, and waiting for main-thread
// completions with a bounded wait (the test's own thread is the main
// thread: it runs the dispatcher's work while it waits).

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/Log.h"
#include "MainThreadPump.h"
#include "engine/MainThreadDispatcher.h"
#include "services/Task.h"

namespace services::testing {

inline constexpr std::chrono::seconds kWait{10};

// A completion as it arrived: its result and the thread it ran on.
template <class T>
struct Arrival {
  std::optional<TaskResult<T>> result;
  std::thread::id thread;
  int calls = 0;

  TaskCallback<T> Callback() {
    return [this](const TaskResult<T>& arrived) {
      result = arrived;
      thread = std::this_thread::get_id();
      ++calls;
    };
  }
  bool Arrived() const { return calls > 0; }
};

// A plain value handed to a callback (statuses, success flags).
template <class T>
struct ValueArrival {
  std::optional<T> value;
  std::thread::id thread;
  int calls = 0;

  std::function<void(T)> Callback() {
    return [this](T arrived) {
      value = arrived;
      thread = std::this_thread::get_id();
      ++calls;
    };
  }
  bool Arrived() const { return calls > 0; }
};

class ServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    engine::MainThreadDispatcher::Instance().Discard();
    engine::Application::Reset();
    mFolder = std::filesystem::temp_directory_path() /
              ("trivora-services-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(mFolder);
  }

  void TearDown() override {
    engine::MainThreadDispatcher::Instance().Discard();
    engine::Application::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(mFolder, ignored);
    engine::Log::SetStderrEnabled(true);
  }

  // Runs main-thread work until `done` holds; false when the wait ran out.
  static bool PumpUntil(const std::function<bool()>& done) {
    return test_support::PumpUntil(done, kWait);
  }
  // Waits for work to be posted to the main thread, without running it.
  static bool WaitForPostedWork() {
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (!engine::MainThreadDispatcher::Instance().HasPending()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::yield();
    }
    return true;
  }
  template <class A>
  static void Await(const A& arrival) {
    ASSERT_TRUE(PumpUntil([&] { return arrival.Arrived(); })) << "no completion within " << kWait.count() << " s";
  }

  static void SetNetwork(bool reachable) {
    engine::Application::SetInternetReachability(reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                           : engine::NetworkReachability::NotReachable);
  }

  std::filesystem::path File(const std::string& name) const { return mFolder / name; }
  std::string ReadText(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void WriteText(const std::string& name, const std::string& text) const {
    std::ofstream(File(name), std::ios::binary) << text;
  }

  const std::thread::id mMainThread = std::this_thread::get_id();
  engine::ScopedLogCapture mLog;
  std::filesystem::path mFolder;
};

}  // namespace services::testing
