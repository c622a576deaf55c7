// The game's Play Games achievements: their ids as settings, and what the
// embedded Play Games defines from them.

#include <gtest/gtest.h>

#include <set>

#include "achievements/GameAchievementIds.h"
#include "engine/Config.h"
#include "services/playgames/PlayGamesSettings.h"

namespace {

using services::GameAchievementIds;

class GameAchievementIdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services::DefinePlayGamesSettings(config);
    GameAchievementIds::DefineSettings(config);
  }
  // Applying a config changes ids that are shared by the whole process, so they are put back for
  // the tests that follow.
  void TearDown() override { GameAchievementIds::Reset(); }
  engine::Config config;
};

TEST_F(GameAchievementIdsTest, TheFourteenHaveDistinctConsoleIdsAndOneIsAPlaceholder) {
  const auto& defaults = GameAchievementIds::Defaults();
  ASSERT_EQ(defaults.size(), 14u);
  std::set<std::string> ids;
  for (const auto& achievement : defaults) {
    SCOPED_TRACE(achievement.name);
    // insert reports false for an id already in the set, so two achievements sharing an id fail
    // here under the second one's name.
    EXPECT_TRUE(ids.insert(achievement.id).second);
    if (achievement.definedInConsole) {
      EXPECT_EQ(achievement.id.size(), 18u);
    }
    // The setting's key is the prefix plus the name: hundred_rounds is configured through
    // playgames_achievement_hundred_rounds.
    EXPECT_TRUE(config.IsDefined("playgames_achievement_" + achievement.name));
  }
  EXPECT_FALSE(defaults.back().definedInConsole);
  EXPECT_EQ(defaults.back().name, "logged_in_ten");
}

TEST_F(GameAchievementIdsTest, ReadingThePlayGamesSettingsDefinesTheGamesAchievementsWithTheConfiguredIds) {
  config.SetString("playgames_achievement_hundred_rounds", "CgkIdeployment0001");
  // ApplyConfig does two things: it switches the ids that IdOf and FindById work with, and it
  // returns the definitions that FromConfig puts into the settings.
  const services::PlayGamesSettings settings = services::PlayGamesSettings::FromConfig(config, GameAchievementIds::ApplyConfig(config));
  EXPECT_EQ(GameAchievementIds::IdOf("hundred_rounds"), "CgkIdeployment0001");
  // Fourteen achievements less the one placeholder leave 13.
  ASSERT_EQ(settings.achievements.size(), 13u) << "the placeholder has no console entry";
  const auto hundred = std::find_if(settings.achievements.begin(), settings.achievements.end(),
                                    [](const auto& d) { return d.id == "CgkIdeployment0001"; });
  ASSERT_NE(hundred, settings.achievements.end());
  EXPECT_EQ(hundred->totalSteps, 100);
  ASSERT_NE(GameAchievementIds::FindById("CgkIdeployment0001"), nullptr);
  EXPECT_EQ(GameAchievementIds::FindById("CgkIdeployment0001")->name, "hundred_rounds");
  // Index 8 is the place of hundred_rounds in the defaults, so reordering that list means changing
  // it here. Defaults() keeps the built-in id even after another one has been configured.
  EXPECT_EQ(GameAchievementIds::FindById(GameAchievementIds::Defaults()[8].id), nullptr) << "the old id is gone";

  const struct {
    const char* name;
    // A goal of 0 belongs to an achievement earned in one go; the others count up to their number
    // in steps.
    int steps;
  } goals[] = {{"first_round", 0},    {"beginners_ten", 10},       {"five_hundred_answers", 500},
               {"thousand_answers", 1000}, {"flagspert_ten", 10}, {"expert_starter", 0}};
  for (const auto& goal : goals) {
    SCOPED_TRACE(goal.name);
    const std::string id = GameAchievementIds::IdOf(goal.name);
    const auto definition = std::find_if(settings.achievements.begin(), settings.achievements.end(),
                                         [&](const auto& d) { return d.id == id; });
    // An assertion that stops the test is needed, because the next line dereferences the iterator.
    ASSERT_NE(definition, settings.achievements.end());
    EXPECT_EQ(definition->totalSteps, goal.steps);
  }
}

}  // namespace
