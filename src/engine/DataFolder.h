#pragma once
// The game's private data folder: settings, players, logs and downloads live
// here. Chosen in this order: an explicit folder (the `--data-dir` option),
// $TRIVORA_DATA_DIR, $XDG_DATA_HOME/trivora, ~/.local/share/trivora.

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class DataFolder {
 public:
  // The folder, created on first use. A folder that cannot be created is
  // logged as an error; the path is still returned so that callers fail on
  // their own file operation with a clear message.
  static std::filesystem::path Path();
  // A file directly inside the data folder.
  static std::filesystem::path PathFor(std::string_view fileName);

  // `--data-dir`, and tests pointing the game at a temporary folder.
  static void SetOverride(const std::filesystem::path& folder);
  static void ClearOverride();

  // The choice itself, without touching the environment or the disk. Empty
  // or relative XDG values are ignored, as the XDG rules ask. Null means unset.
  static std::filesystem::path Choose(const std::optional<std::filesystem::path>& override,
                                      const char* trivoraDataDir, const char* xdgDataHome, const char* home);
};

}  // namespace engine
