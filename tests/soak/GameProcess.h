#pragma once
// The trivora executable run as a child process, its stdout read line by
// line through a pipe (stderr, the log, goes nowhere), killed with SIGKILL
// at a moment of the test's choosing.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

class GameProcess {
 public:
  explicit GameProcess(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&mPid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    mOut = fds[0];
    if (spawned != 0) {
      close(mOut);
      throw std::runtime_error("cannot start " + args.front());
    }
  }
  ~GameProcess() {
    if (!mExited) Kill();
    close(mOut);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // The next whole line of stdout, waiting until `deadline`; none at the
  // deadline or at the end of the output.
  std::optional<std::string> ReadLine(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
      const size_t end = mBuffer.find('\n');
      if (end != std::string::npos) {
        std::string line = mBuffer.substr(0, end);
        mBuffer.erase(0, end + 1);
        return line;
      }
      if (mEndOfOutput) return std::nullopt;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() < 0) return std::nullopt;
      pollfd readable{mOut, POLLIN, 0};
      if (poll(&readable, 1, static_cast<int>(left.count())) <= 0) continue;
      char chunk[4096];
      const ssize_t got = read(mOut, chunk, sizeof chunk);
      if (got <= 0)
        mEndOfOutput = true;
      else
        mBuffer.append(chunk, static_cast<size_t>(got));
    }
  }

  // SIGKILL, and waits for the end.
  void Kill() {
    if (mExited) return;
    kill(mPid, SIGKILL);
    Wait();
  }
  // True when the process ended by itself (not killed); its status then.
  bool ExitedByItself(int& status) {
    if (!mExited) {
      int raw = 0;
      if (waitpid(mPid, &raw, WNOHANG) != mPid) return false;
      Record(raw);
    }
    status = mStatus;
    return !mKilled;
  }
  // Waits for the process to end by itself until `deadline`; its status then.
  bool WaitForExit(std::chrono::steady_clock::time_point deadline, int& status) {
    while (!ExitedByItself(status)) {
      if (mExited || std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // Every line still in the pipe after the end (what was written before it).
  std::vector<std::string> RemainingLines() {
    std::vector<std::string> lines;
    const auto soon = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::optional<std::string> line = ReadLine(soon)) lines.push_back(*line);
    return lines;
  }

 private:
  void Wait() {
    int raw = 0;
    if (waitpid(mPid, &raw, 0) == mPid) Record(raw);
  }
  void Record(int raw) {
    mExited = true;
    mKilled = WIFSIGNALED(raw) && WTERMSIG(raw) == SIGKILL;
    mStatus = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
  }

  pid_t mPid = -1;
  int mOut = -1;
  std::string mBuffer;
  bool mEndOfOutput = false;
  bool mExited = false;
  bool mKilled = false;
  int mStatus = 0;
};
