#pragma once
// Deployment settings of Play Games on this machine:
//   "playgames_player_name"          the name the default prompt answers with
//                                    ("" = "Player")
//   "playgames_player_id"            the player id given to the player at the
//                                    first sign-in ("" = a new random id); two
//                                    data folders with the same id are the
//                                    same Play Games player
//   "playgames_player_picture_url"   the player's picture address ("" = none)
//   "playgames_sign_in_fails"        every sign-in ends with InternalError
//   "playgames_achievements_fail"    every achievement report fails
//   "playgames_achievements_file"    a JSON list of the console's achievements,
//                                    [{"id": "...", "name": "...",
//                                      "total_steps": 10}, ...] (total_steps 0
//                                    or absent: one-shot); "" = the game's own
//                                    achievements with their configured ids
//                                    (the game defines and reads those:
//                                    "playgames_achievement_<name>")

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/playgames/PlayGamesAchievement.h"

namespace engine {
class Config;
}

namespace services {

void DefinePlayGamesSettings(engine::Config& config);

struct PlayGamesSettings {
  std::string playerName;
  std::string playerId;
  std::string pictureUrl;
  bool signInFails = false;
  bool achievementsFail = false;
  // Empty: no console definitions, every id accepted. From the game's
  // configuration it is never empty: the file's, or the game's own.
  std::vector<AchievementDefinition> achievements;

  // `gameAchievements`: the console's definitions of the game's own
  // achievements, what it defines unless the configuration names a file.
  static PlayGamesSettings FromConfig(const engine::Config& config,
                                      std::vector<AchievementDefinition> gameAchievements);
  // The definitions in `file`; none (logged) when it cannot be read.
  static std::optional<std::vector<AchievementDefinition>> LoadAchievementDefinitions(
      const std::filesystem::path& file);
  static std::optional<std::vector<AchievementDefinition>> ParseAchievementDefinitions(const std::string& text,
                                                                                       std::string& reason);
};

}  // namespace services
