/*
 * Turns the rows of the achievement table into a list whose ids a deployment can override, and
 * answers lookups by name or id. Two function-local statics hold the state: the constant defaults
 * and a replaceable list in use. DefineSettings declares the keys that FromConfig looks up, so it
 * belongs before ApplyConfig, which makes the result current.
 */
#include "achievements/GameAchievementIds.h"

#include "achievements/GameAchievementTable.h"
#include "engine/Config.h"

namespace services {
namespace {

// Written at start-up and by tests, on the main thread; read there by the
// achievement rules and the achievements view.
std::vector<GameAchievement>& InUse() {
  // Starts as a copy of the defaults on first use, so lookups work before any configuration is
  // applied and Set leaves the defaults untouched.
  static std::vector<GameAchievement> achievements = GameAchievementIds::Defaults();
  return achievements;
}

}  // namespace

const std::vector<GameAchievement>& GameAchievementIds::Defaults() {
  // Built once, on the first call, in the table's row order.
  static const std::vector<GameAchievement> kDefaults = [] {
    std::vector<GameAchievement> achievements;
    for (const GameAchievementRow& row : GameAchievementTable::Rows())
      achievements.push_back({row.name, row.consoleId, row.consoleName, row.totalSteps, row.definedInConsole});
    return achievements;
  }();
  return kDefaults;
}

// The default value is the table's id, so a deployment that sets nothing keeps it.
void GameAchievementIds::DefineSettings(engine::Config& config) {
  for (const GameAchievement& achievement : Defaults()) {
    const std::string what = achievement.definedInConsole ? "Play Games console id of the achievement "
                                                          : "Play Games id of the achievement (a placeholder: none) ";
    config.DefineString(kSettingPrefix + achievement.name, achievement.id, what + achievement.consoleName);
  }
}

std::vector<AchievementDefinition> GameAchievementIds::ApplyConfig(const engine::Config& config) {
  std::vector<GameAchievement> achievements = FromConfig(config);
  // Must come before the move below, which leaves the local list without usable contents.
  std::vector<AchievementDefinition> definitions = ConsoleDefinitions(achievements);
  Set(std::move(achievements));
  return definitions;
}

// Only the id can differ from the defaults; name, steps and the console flag come from the table.
std::vector<GameAchievement> GameAchievementIds::FromConfig(const engine::Config& config) {
  std::vector<GameAchievement> achievements = Defaults();
  for (GameAchievement& achievement : achievements) {
    const std::string key = kSettingPrefix + achievement.name;
    // A key that was not defined keeps the default id.
    if (config.IsDefined(key)) achievement.id = config.GetString(key);
  }
  return achievements;
}

const std::vector<GameAchievement>& GameAchievementIds::Current() { return InUse(); }

// Replaces the elements, so pointers obtained from FindById before this call must not be used
// after it; the same goes for Reset.
void GameAchievementIds::Set(std::vector<GameAchievement> achievements) { InUse() = std::move(achievements); }

void GameAchievementIds::Reset() { InUse() = Defaults(); }

std::string GameAchievementIds::IdOf(const std::string& name) {
  for (const GameAchievement& achievement : InUse())
    if (achievement.name == name) return achievement.id;
  return {};
}

// The first match in list order wins if two achievements were configured with the same id. The
// pointer refers into the list in use.
const GameAchievement* GameAchievementIds::FindById(const std::string& id) {
  for (const GameAchievement& achievement : InUse())
    if (achievement.id == id) return &achievement;
  return nullptr;
}

std::vector<AchievementDefinition> GameAchievementIds::ConsoleDefinitions(
    const std::vector<GameAchievement>& achievements) {
  std::vector<AchievementDefinition> definitions;
  for (const GameAchievement& achievement : achievements)
    if (achievement.definedInConsole) definitions.push_back({achievement.id, achievement.consoleName, achievement.totalSteps});
  return definitions;
}

}  // namespace services
