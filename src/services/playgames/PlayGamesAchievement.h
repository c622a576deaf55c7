#pragma once
// Achievements as the Play Games console defines them and as a player holds
// them (plain records).

#include <string>

namespace services {

struct AchievementDefinition {
  std::string id;    // the console's id
  std::string name;  // shown in the achievements view
  // Steps to unlock an incremental achievement; 0 for a one-shot one.
  int totalSteps = 0;

  bool IsIncremental() const { return totalSteps > 0; }
};

struct PlayGamesAchievement {
  std::string id;
  std::string name;  // empty when the id has no definition
  bool isIncremental = false;
  int currentSteps = 0;
  int totalSteps = 0;  // 0: one-shot, or a goal nobody defined
  bool isUnlocked = false;

  bool operator==(const PlayGamesAchievement&) const = default;
};

}  // namespace services
