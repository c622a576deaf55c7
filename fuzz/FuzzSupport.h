#pragma once
// What every fuzz target of the game shares: the log is kept quiet (a parser
// warns about every bad input it refuses, millions of times a run), and
// readers that take a file get one in a scratch folder of this process.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace fuzz {

// A folder of this process, removed at exit: in memory (/dev/shm) where the
// machine has it, as the stores flush every file they write.
inline const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK) == 0
            ? memory
            : std::filesystem::temp_directory_path();
    return base / ("trivora-fuzz-" + std::to_string(::getpid()));
  }();
  return folder;
}

inline std::filesystem::path EmptyScratchFolder() {
  std::filesystem::remove_all(ScratchFolder());
  std::filesystem::create_directories(ScratchFolder());
  return ScratchFolder();
}

// `contents` as the file `name` in an emptied scratch folder.
inline std::filesystem::path ScratchFile(const std::string& name, std::string_view contents) {
  const std::filesystem::path file = EmptyScratchFolder() / name;
  if (!engine::AtomicFile::Write(file, std::string(contents))) std::abort();
  return file;
}

// Stops the run: libFuzzer keeps the input that got here as a crash.
[[noreturn]] inline void Fail() { std::abort(); }

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetStderrEnabled(false);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(fuzz::ScratchFolder(), ignored);
  });
  return 0;
}
