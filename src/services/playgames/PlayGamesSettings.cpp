/*
 * Registers the Play Games configuration keys, reads them into a settings value and parses the
 * optional achievements file. FromConfig starts from the game's own definitions and replaces them
 * only when LoadAchievementDefinitions returns a list, which in turn relies on
 * ParseAchievementDefinitions to check every entry. Problems with the file are logged and do not
 * stop the settings from being built.
 */
#include "services/playgames/PlayGamesSettings.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/AtomicFile.h"
#include "engine/Config.h"
#include "engine/Log.h"

namespace services {

// The key names here and in FromConfig must stay the same, as nothing but the text links them.
void DefinePlayGamesSettings(engine::Config& config) {
  config.DefineString("playgames_player_name", "", "Play Games player name the sign-in prompt answers (\"\" = Player)");
  config.DefineString("playgames_player_id", "", "Play Games player id at the first sign-in (\"\" = a new random id)");
  config.DefineString("playgames_player_picture_url", "", "Address of the Play Games player's picture (\"\" = none)");
  config.DefineBool("playgames_sign_in_fails", false, "Every Play Games sign-in fails (to try the failure paths)");
  config.DefineBool("playgames_achievements_fail", false, "Every achievement report fails (to try the retry paths)");
  config.DefineString("playgames_achievements_file", "",
                      "JSON list of the achievements defined for the game (\"\" = the game's own)");
}

PlayGamesSettings PlayGamesSettings::FromConfig(const engine::Config& config,
                                                std::vector<AchievementDefinition> gameAchievements) {
  PlayGamesSettings settings;
  settings.playerName = config.GetString("playgames_player_name");
  settings.playerId = config.GetString("playgames_player_id");
  settings.pictureUrl = config.GetString("playgames_player_picture_url");
  settings.signInFails = config.GetBool("playgames_sign_in_fails");
  settings.achievementsFail = config.GetBool("playgames_achievements_fail");
  // Set before the file is tried, so these remain when the file cannot be read or parsed.
  settings.achievements = std::move(gameAchievements);
  if (const std::string file = config.GetString("playgames_achievements_file"); !file.empty()) {
    // A usable file replaces the game's list as a whole; the two are not merged.
    if (auto definitions = LoadAchievementDefinitions(file)) settings.achievements = std::move(*definitions);
  }
  return settings;
}

std::optional<std::vector<AchievementDefinition>> PlayGamesSettings::LoadAchievementDefinitions(
    const std::filesystem::path& file) {
  const std::optional<std::string> text = engine::AtomicFile::Read(file);
  if (!text) {
    engine::Log::Error("PlayGames: cannot read the achievements file " + file.string());
    return std::nullopt;
  }
  std::string reason;
  auto definitions = ParseAchievementDefinitions(*text, reason);
  // The parser fills the reason on each path that returns none, so the log says which entry is at
  // fault.
  if (!definitions) engine::Log::Error("PlayGames: the achievements file " + file.string() + " is unusable: " + reason);
  return definitions;
}

// Stops at the first bad entry and returns none, so a list is never partly used. The reason is
// written only on failure.
std::optional<std::vector<AchievementDefinition>> PlayGamesSettings::ParseAchievementDefinitions(
    const std::string& text, std::string& reason) {
  // A syntax error gives a discarded value instead of an exception, and is then reported as not
  // being a list.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_array()) {
    reason = "not a JSON list";
    return std::nullopt;
  }
  std::vector<AchievementDefinition> definitions;
  std::set<std::string> seen;
  for (const nlohmann::json& entry : document) {
    // Counted from 1. Each earlier entry was either added or ended the parse, so the size gives
    // the position: with two accepted, this is entry 3.
    const std::string position = "entry " + std::to_string(definitions.size() + 1);
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() ||
        entry["id"].get<std::string>().empty()) {
      reason = position + " has no id";
      return std::nullopt;
    }
    AchievementDefinition definition;
    definition.id = entry["id"].get<std::string>();
    // insert reports false in second when the id is already there. Two definitions with one id
    // would be ambiguous, as a lookup by id stops at the first.
    if (!seen.insert(definition.id).second) {
      reason = position + " repeats the id " + definition.id;
      return std::nullopt;
    }
    if (entry.contains("name")) {
      if (!entry["name"].is_string()) {
        reason = position + " has a name that is not text";
        return std::nullopt;
      }
      definition.name = entry["name"].get<std::string>();
    }
    // An absent total_steps leaves the default 0, which makes the achievement one-shot.
    if (entry.contains("total_steps")) {
      // The type test comes first so that get is not called on text or an object. Checking the
      // range as long long makes the later conversion to int lossless.
      if (!entry["total_steps"].is_number_integer() || entry["total_steps"].get<long long>() < 0 ||
          entry["total_steps"].get<long long>() > 1'000'000) {
        reason = position + " has total_steps that is not a whole number from 0 to 1000000";
        return std::nullopt;
      }
      definition.totalSteps = entry["total_steps"].get<int>();
    }
    // Moving is fine here because the set holds its own copy of the id.
    definitions.push_back(std::move(definition));
  }
  return definitions;
}

}  // namespace services
