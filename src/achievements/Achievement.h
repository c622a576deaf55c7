#pragma once
// What every achievement rule offers the registry (AchievementsManager).

class Achievement {
 public:
  virtual ~Achievement() = default;
  // Reads the logs and reports progress to Play Games when some is due.
  virtual void CheckAchievement() = 0;
  // Whether the stored progress has reached the goal.
  virtual bool IsAchievementUnlocked() = 0;
};
