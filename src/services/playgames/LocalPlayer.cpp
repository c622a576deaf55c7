/*
 * Converts the remembered player to JSON and back, and reads and writes it as one small file. Load
 * returns a player only when FromJson accepts the whole text, so a caller gets a non-empty id and
 * name or nothing.
 */
#include "services/playgames/LocalPlayer.h"

#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "services/UnreadableFile.h"

namespace services {

std::string LocalPlayer::ToJson() const {
  return nlohmann::json{{"player_id", playerId}, {"display_name", displayName}, {"signed_out", signedOut}}.dump(2) +
         "\n";
}

std::optional<LocalPlayer> LocalPlayer::FromJson(const std::string& text) {
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) return std::nullopt;
  const auto id = document.find("player_id");
  const auto name = document.find("display_name");
  const auto signedOut = document.find("signed_out");
  if (id == document.end() || !id->is_string() || id->get<std::string>().empty()) return std::nullopt;
  if (name == document.end() || !name->is_string() || name->get<std::string>().empty()) return std::nullopt;
  // A missing flag is accepted and read as false below, but one of another type rejects the file.
  if (signedOut != document.end() && !signedOut->is_boolean()) return std::nullopt;
  // The end test must come first, since the iterator may not be dereferenced when the key is
  // absent.
  return LocalPlayer{id->get<std::string>(), name->get<std::string>(),
                     signedOut != document.end() && signedOut->get<bool>()};
}

std::optional<LocalPlayer> LocalPlayer::Load(const std::filesystem::path& file) {
  const std::optional<std::string> text = engine::AtomicFile::Read(file);
  if (!text) return std::nullopt;
  if (auto player = FromJson(*text)) return player;
  // Reached only when text was read but not accepted; a file that gives no text returns above and
  // is left alone.
  MoveUnreadableFileAside(file, "PlayGames");
  return std::nullopt;
}

bool LocalPlayer::Save(const std::filesystem::path& file) const { return engine::AtomicFile::Write(file, ToJson()); }

}  // namespace services
