/*
 * Works out where the game keeps its files and makes sure that folder exists. Path gathers the
 * override, the environment and the home folder, hands them to the pure function Choose, and
 * creates the result if needed. The choice is made afresh on each call, so a changed override
 * takes effect at the next one.
 */
#include "engine/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

struct DataFolderState {
  std::mutex mutex;
  std::optional<std::filesystem::path> override;
};

// A function-local static is built on first use, so the state is ready even for callers that run
// during static initialisation.
DataFolderState& State() {
  static DataFolderState state;
  return state;
}

bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

// $HOME, else the account's home from the password database ("" if none).
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (IsSet(home)) return home;
  passwd account{};
  passwd* found = nullptr;
  std::string buffer(16384, '\0');
  // A return of 0 with a null result means the user has no entry, so both are tested. pw_dir
  // points into the local buffer and is copied into the returned string before the buffer goes.
  if (::getpwuid_r(::getuid(), &account, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return {};
}

}  // namespace

std::filesystem::path DataFolder::Choose(const std::optional<std::filesystem::path>& override,
                                         const char* trivoraDataDir, const char* xdgDataHome, const char* home) {
  if (override && !override->empty()) return *override;
  if (IsSet(trivoraDataDir)) return trivoraDataDir;
  // A relative value such as "data" is passed over and the home folder is tried next.
  if (IsSet(xdgDataHome) && std::filesystem::path(xdgDataHome).is_absolute()) {
    return std::filesystem::path(xdgDataHome) / "trivora";
  }
  if (IsSet(home)) return std::filesystem::path(home) / ".local" / "share" / "trivora";
  // No home at all (a stripped-down service account): the working folder.
  return std::filesystem::path(".trivora");
}

std::filesystem::path DataFolder::Path() {
  std::optional<std::filesystem::path> override;
  {
    DataFolderState& state = State();
    std::lock_guard lock(state.mutex);
    // Copied under the lock, which is released before the slower environment and disk work.
    override = state.override;
  }
  const std::string home = HomeFolder();
  const std::filesystem::path folder =
      Choose(override, std::getenv("TRIVORA_DATA_DIR"), std::getenv("XDG_DATA_HOME"), home.c_str());
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    std::filesystem::create_directories(folder, error);
    if (error) {
      Log::Error("DataFolder: cannot create " + folder.string() + ": " + error.message());
    } else {
      Log::Info("DataFolder: created " + folder.string());
    }
  }
  return folder;
}

// fileName must be relative: joining an absolute path with / discards the folder on the left.
std::filesystem::path DataFolder::PathFor(std::string_view fileName) { return Path() / fileName; }

void DataFolder::SetOverride(const std::filesystem::path& folder) {
  DataFolderState& state = State();
  std::lock_guard lock(state.mutex);
  state.override = folder;
}

void DataFolder::ClearOverride() {
  DataFolderState& state = State();
  std::lock_guard lock(state.mutex);
  state.override.reset();
}

}  // namespace engine
