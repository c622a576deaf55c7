// The trivora program. The modes that only read the command line or the
// packaged content (--help, a wrong option, --lint-content) are answered
// here, by a program that links none of SDL, curl, SQLite or the services
// and so starts in a few milliseconds. Every other run is handed over to
// trivora-game, which sits beside this program: exec keeps the process id,
// the arguments, the environment and the open files, so whoever started
// trivora (./run, a test waiting on it or killing it) sees one process.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/CommandLine.h"

namespace {

constexpr const char* kGameProgram = "trivora-game";

// trivora-game in the folder of this program (the link /proc/self/exe, or
// the folder of argv[0] where there is no /proc).
std::filesystem::path GameProgram(const char* invokedAs) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::absolute(invokedAs, error);
  return self.parent_path() / kGameProgram;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::string program = argc > 0 ? argv[0] : "trivora";
  if (const auto answered = app::AnswerWithoutTheGame(app::ParseCommandLine(args), program)) return *answered;

  const std::filesystem::path game = GameProgram(argc > 0 ? argv[0] : kGameProgram);
  std::vector<char*> gameArgs(argv, argv + argc);
  if (gameArgs.empty()) gameArgs.push_back(const_cast<char*>(kGameProgram));
  gameArgs.push_back(nullptr);
  std::fflush(nullptr);
  execv(game.c_str(), gameArgs.data());
  std::fprintf(stderr, "trivora: cannot start %s: %s\n", game.c_str(), std::strerror(errno));
  return 1;
}
