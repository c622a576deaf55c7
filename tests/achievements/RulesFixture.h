#pragma once
// The registry with every rule of the achievement table, as the game scene has them.

#include "AchievementsFixture.h"
#include "achievements/GameAchievementTable.h"

// What was reported: one-shot achievements completed, and the steps of each
// incremental one, by the game's names.
struct ReportedAchievements {
  std::vector<std::string> completed;
  std::map<std::string, int> steps;
  bool operator==(const ReportedAchievements&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ReportedAchievements& reported) {
  out << "completed {";
  for (const std::string& name : reported.completed) out << " " << name;
  out << " } steps {";
  for (const auto& [name, steps] : reported.steps) out << " " << name << "=" << steps;
  return out << " }";
}

class RulesTest : public AchievementsTest {
 protected:
  void SetUp() override {
    BuildScene([](engine::GameObject& object) { GameAchievementTable::AddRules(object); });
  }

  using Reported = ReportedAchievements;
  Reported ReportedByNames() const {
    Reported reported;
    for (const RecordingPlayGames::Report& r : games.reports) {
      std::string name = r.id;
      if (const services::GameAchievement* known = services::GameAchievementIds::FindById(r.id)) name = known->name;
      if (r.increment)
        reported.steps[name] += r.steps;
      else
        reported.completed.push_back(name);
    }
    return reported;
  }
};
