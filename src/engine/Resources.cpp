/*
 * Finds packaged files under one asset folder and reads the text ones. LoadText and ResolvePath
 * first check the name they are given, then ask AssetRoot for the folder, so a root set or cleared
 * at run time applies from the next call. The override is the only shared state and is guarded by
 * a mutex.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

#ifndef TRIVORA_ASSET_DIR
#define TRIVORA_ASSET_DIR "assets"
#endif

namespace engine {
namespace {

struct ResourcesState {
  std::mutex mutex;
  std::optional<std::filesystem::path> root;
};

ResourcesState& State() {
  static ResourcesState state;
  return state;
}

}  // namespace

// The override is copied out under the lock, which is released before the environment is read. An
// empty variable counts as unset.
std::filesystem::path Resources::AssetRoot() {
  {
    ResourcesState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.root) return *state.root;
  }
  const char* fromEnvironment = std::getenv("TRIVORA_ASSETS_DIR");
  if (fromEnvironment != nullptr && fromEnvironment[0] != '\0') return fromEnvironment;
  return TRIVORA_ASSET_DIR;
}

void Resources::SetAssetRoot(const std::filesystem::path& folder) {
  ResourcesState& state = State();
  std::lock_guard lock(state.mutex);
  state.root = folder;
}

void Resources::ClearAssetRoot() {
  ResourcesState& state = State();
  std::lock_guard lock(state.mutex);
  state.root.reset();
}

bool Resources::IsSafeRelativePath(std::string_view relative) {
  if (relative.empty() || relative.front() == '/') return false;
  if (relative.find('\\') != std::string_view::npos || relative.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // Running up to and including size() catches a trailing slash: "a/" yields "a", then an empty
  // part at index 2, which is refused.
  while (start <= relative.size()) {
    const size_t end = std::min(relative.find('/', start), relative.size());
    const std::string_view part = relative.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  if (!IsSafeRelativePath(name)) {
    Log::Warning("Resources: refusing the resource name \"" + std::string(name) + "\"");
    return std::nullopt;
  }
  const std::filesystem::path folder = AssetRoot() / "Resources";
  // The order gives .json precedence; a .json that exists but yields no text still lets .txt be
  // tried.
  for (const char* extension : {".json", ".txt"}) {
    const std::filesystem::path file = folder / (std::string(name) + extension);
    // The error_code overload reports a failed lookup as false instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) continue;
    if (std::optional<std::string> text = AtomicFile::Read(file)) return text;
  }
  Log::Warning("Resources: no resource named \"" + std::string(name) + "\" in " + folder.string());
  return std::nullopt;
}

std::optional<std::filesystem::path> Resources::ResolvePath(std::string_view relative) {
  if (!IsSafeRelativePath(relative)) {
    Log::Warning("Resources: refusing the path \"" + std::string(relative) + "\"");
    return std::nullopt;
  }
  // The check above matters here: joining with an absolute path would replace the asset root
  // altogether.
  const std::filesystem::path file = AssetRoot() / relative;
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    Log::Warning("Resources: no packaged file " + file.string());
    return std::nullopt;
  }
  return file;
}

}  // namespace engine
