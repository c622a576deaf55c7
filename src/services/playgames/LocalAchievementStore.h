#pragma once
// Every player's achievement progress on this device, in
// "playgames_achievements.json" in the data folder:
//   {"players": {"g0123...": {"CgkI...": {"steps": 3, "unlocked": false}}}}
// and the rules the Play Games backend applies to a report: increments add
// steps up to the goal and unlock at it; a progress report of 100 percent
// unlocks, and on an incremental achievement sets the steps to at least
// that share of the goal. With console definitions, ids they do not list
// and increments of one-shot achievements are refused; without any, every
// id is accepted (increments then have no goal to unlock at).
//
// A plain value: the service changes a copy and keeps it once it is saved.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/playgames/PlayGamesAchievement.h"

namespace services {

class LocalAchievementStore {
 public:
  static constexpr const char* kFileName = "playgames_achievements.json";

  struct Progress {
    int steps = 0;
    bool unlocked = false;
  };

  // Missing is empty; unreadable is logged, moved aside and empty.
  static LocalAchievementStore Load(const std::filesystem::path& file);
  bool Save(const std::filesystem::path& file) const;
  std::string ToJson() const;
  static std::optional<LocalAchievementStore> FromJson(const std::string& text);

  // Empty when the report is accepted, else why it is refused.
  std::string Increment(const std::vector<AchievementDefinition>& definitions, const std::string& playerId,
                        const std::string& achievementId, int steps);
  std::string ReportProgress(const std::vector<AchievementDefinition>& definitions, const std::string& playerId,
                             const std::string& achievementId, double progressPercent);

  // The player's achievements: every definition in its order, then the
  // player's undefined ones by id.
  std::vector<PlayGamesAchievement> List(const std::vector<AchievementDefinition>& definitions,
                                         const std::string& playerId) const;

 private:
  std::map<std::string, std::map<std::string, Progress>> mPlayers;  // player id → achievement id → progress
};

}  // namespace services
