#pragma once
// The game's achievements as its Play Games console defines them, and the
// ids the console gave them. On a phone the Play Games plugin generates the
// ids as constants from the console's resources; here they are deployment
// settings, one per achievement:
//   "playgames_achievement_<name>"   e.g. "playgames_achievement_first_round"
// The achievements and their default ids are the rows of the game's
// achievement table (GameAchievementTable): this game's own console ids,
// and for "logged_in_ten", which has no achievement in the console, a
// placeholder that names none, so its reports fail until a deployment
// defines one.
//
// Applying the configuration at start-up (ApplyConfig) makes the configured
// ids the ones the game reports to (Current()) and gives Play Games the
// console's definitions (PlayGamesSettings::FromConfig).
// Main thread.

#include <string>
#include <vector>

#include "services/playgames/PlayGamesAchievement.h"

namespace engine {
class Config;
}

namespace services {

// One achievement of the console: the game's short name for it, its
// console id, the English name the console shows, and its steps (0: one-shot).
struct GameAchievement {
  std::string name;  // "first_round", "hundred_rounds", ...
  std::string id;
  std::string consoleName;
  int totalSteps = 0;
  bool definedInConsole = true;  // false: a placeholder id, no console entry
};

class GameAchievementIds {
 public:
  static constexpr const char* kSettingPrefix = "playgames_achievement_";

  // The table's achievements, in the order the console lists them, with the default ids.
  static const std::vector<GameAchievement>& Defaults();
  static void DefineSettings(engine::Config& config);
  static std::vector<GameAchievement> FromConfig(const engine::Config& config);
  // FromConfig, made the ones in use (Set); returns their console definitions.
  static std::vector<AchievementDefinition> ApplyConfig(const engine::Config& config);

  // The achievements with the ids in use.
  static const std::vector<GameAchievement>& Current();
  static void Set(std::vector<GameAchievement> achievements);
  static void Reset();  // back to the defaults (tests)

  // The id in use for `name`; empty for a name the game does not have.
  static std::string IdOf(const std::string& name);
  // The achievement in use with `id`; nullptr when no achievement has it.
  static const GameAchievement* FindById(const std::string& id);
  // What the console defines: every achievement that has an entry there.
  static std::vector<AchievementDefinition> ConsoleDefinitions(const std::vector<GameAchievement>& achievements);
};

}  // namespace services
