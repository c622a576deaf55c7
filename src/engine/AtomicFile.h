#pragma once
// Whole-file reads and crash-safe whole-file writes for the game's stores
// (settings, players, logs that are rewritten). A write goes to a temporary
// file in the same folder, is flushed to the disk and then renamed over the
// old file, so a reader sees either the old or the new contents, never half.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
 public:
  // The whole file, or nothing when it is missing or unreadable (the reason
  // is logged unless the file simply does not exist).
  static std::optional<std::string> Read(const std::filesystem::path& path);

  // Replaces the file with `contents`. On any failure the old file is left
  // as it was, the reason is logged and false is returned.
  static bool Write(const std::filesystem::path& path, std::string_view contents);

  // Temporary files of an interrupted write start with this prefix, in the
  // target's folder ("<name>.tmp-XXXXXX"); readers never look at them.
  static std::string TempPrefixFor(const std::filesystem::path& path);

  // Told of every file a Write replaced, after the rename, on the writing
  // thread. The browser build keeps its data folder in the browser's own
  // storage and copies it there after each write; empty: nobody listens.
  using WriteObserver = std::function<void(const std::filesystem::path& path)>;
  static void SetWriteObserver(WriteObserver observer);
};

}  // namespace engine
