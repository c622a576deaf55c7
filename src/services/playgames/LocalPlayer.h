#pragma once
// The Play Games player remembered on this device after the first sign-in
// with a prompt, in "playgames_player.json" in the data folder:
//   {"player_id": "g0123...", "display_name": "Asha", "signed_out": false}
// "signed_out" is set by a sign-out: a silent sign-in then needs the prompt
// again (which signs the same player in without asking the name again).

#include <filesystem>
#include <optional>
#include <string>

namespace services {

struct LocalPlayer {
  static constexpr const char* kFileName = "playgames_player.json";

  std::string playerId;
  std::string displayName;
  bool signedOut = false;

  // None when there is no file; an unreadable file is logged and moved aside
  // ("<file>.corrupt"), and none is returned: the player is asked again.
  static std::optional<LocalPlayer> Load(const std::filesystem::path& file);
  bool Save(const std::filesystem::path& file) const;

  std::string ToJson() const;
  static std::optional<LocalPlayer> FromJson(const std::string& text);
};

}  // namespace services
