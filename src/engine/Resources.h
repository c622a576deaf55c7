#pragma once
// Files packaged with the game, found by name under the asset folder:
// $TRIVORA_ASSETS_DIR if set, else the repository's assets/ folder that the
// build names. Text resources live in "Resources/" and are named without
// their extension ("quizData", "Sprites/Droppables/1"). Names never leave
// the asset folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
 public:
  static std::filesystem::path AssetRoot();
  // Tests point the game at a fixture folder; Clear returns to the usual choice.
  static void SetAssetRoot(const std::filesystem::path& folder);
  static void ClearAssetRoot();

  // "Resources/<name>.json", else "Resources/<name>.txt"; nothing (and a
  // warning) when neither exists or the name is refused.
  static std::optional<std::string> LoadText(std::string_view name);

  // Any other packaged file by its path inside the asset folder ("Sounds/x.wav");
  // nothing (and a warning) when it does not exist or the path is refused.
  static std::optional<std::filesystem::path> ResolvePath(std::string_view relative);

  // A relative path of plain parts: not empty, not absolute, no "." or ".."
  // part, no empty part, no backslash or NUL.
  static bool IsSafeRelativePath(std::string_view relative);
};

}  // namespace engine
