#include "achievements/GameAchievementIds.h"

#include "engine/Config.h"

namespace services {
namespace {

// Written at start-up and by tests, on the main thread; read there by the
// achievement rules and the achievements view.
std::vector<GameAchievement>& InUse() {
  static std::vector<GameAchievement> achievements = GameAchievementIds::Defaults();
  return achievements;
}

}  // namespace

const std::vector<GameAchievement>& GameAchievementIds::Defaults() {
  // Console ids are 18 characters; the last two tell the achievements apart.
  static const std::vector<GameAchievement> kDefaults{
      {"first_round", "CgkIt9r1v0r4EAIQAQ", "First Round", 0, true},
      {"first_ten", "CgkIt9r1v0r4EAIQAg", "Perfect Ten", 0, true},
      {"one_minute_wonder", "CgkIt9r1v0r4EAIQAw", "One Minute Wonder", 0, true},
      {"thirty_second_wonder", "CgkIt9r1v0r4EAIQBA", "Thirty Second Wonder", 0, true},
      {"expert_starter", "CgkIt9r1v0r4EAIQBQ", "Expert Starter", 0, true},
      {"beginners_ten", "CgkIt9r1v0r4EAIQBg", "Beginner's Ten", 10, true},
      {"intermediate_ten", "CgkIt9r1v0r4EAIQBw", "Intermediate Ten", 10, true},
      {"no_help_required_ten", "CgkIt9r1v0r4EAIQCA", "No Help Required", 10, true},
      {"hundred_rounds", "CgkIt9r1v0r4EAIQCQ", "Hundred Rounds", 100, true},
      {"five_hundred_answers", "CgkIt9r1v0r4EAIQCg", "Five Hundred Answers", 500, true},
      {"thousand_answers", "CgkIt9r1v0r4EAIQCw", "Thousand Answers", 1000, true},
      {"drag_and_drop_ten", "CgkIt9r1v0r4EAIQDA", "Drag and Drop Ten", 10, true},
      {"flagspert_ten", "CgkIt9r1v0r4EAIQDQ", "Flagspert", 10, true},
      {"logged_in_ten", "PLACEHOLDER_ACHIEVEMENT_ID", "Logged In Ten", 10, false},
  };
  return kDefaults;
}

void GameAchievementIds::DefineSettings(engine::Config& config) {
  for (const GameAchievement& achievement : Defaults()) {
    const std::string what = achievement.definedInConsole ? "Play Games console id of the achievement "
                                                          : "Play Games id of the achievement (a placeholder: none) ";
    config.DefineString(kSettingPrefix + achievement.name, achievement.id, what + achievement.consoleName);
  }
}

std::vector<AchievementDefinition> GameAchievementIds::ApplyConfig(const engine::Config& config) {
  std::vector<GameAchievement> achievements = FromConfig(config);
  std::vector<AchievementDefinition> definitions = ConsoleDefinitions(achievements);
  Set(std::move(achievements));
  return definitions;
}

std::vector<GameAchievement> GameAchievementIds::FromConfig(const engine::Config& config) {
  std::vector<GameAchievement> achievements = Defaults();
  for (GameAchievement& achievement : achievements) {
    const std::string key = kSettingPrefix + achievement.name;
    if (config.IsDefined(key)) achievement.id = config.GetString(key);
  }
  return achievements;
}

const std::vector<GameAchievement>& GameAchievementIds::Current() { return InUse(); }

void GameAchievementIds::Set(std::vector<GameAchievement> achievements) { InUse() = std::move(achievements); }

void GameAchievementIds::Reset() { InUse() = Defaults(); }

std::string GameAchievementIds::IdOf(const std::string& name) {
  for (const GameAchievement& achievement : InUse())
    if (achievement.name == name) return achievement.id;
  return {};
}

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
