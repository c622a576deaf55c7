/*
 * Forwards the main menu's two calls to the registry and the test harness, looking each up at the
 * moment of the call; when the one needed is absent, a warning in the log is the only effect.
 */
#include "achievements/AchievementsCheck.h"

#include <string>

#include "achievements/AchievementsManager.h"
#include "achievements/TestManager.h"
#include "engine/Log.h"

void AchievementsCheck::CheckForAchievements() {
  // A scene without the registry (a reduced test scene) still shows its menu.
  if (AchievementsManager* registry = AchievementsManager::existing()) {
    // May return before a rule has run, as the registry puts the pass off while much of its logs
    // is unread.
    registry->CheckForAchievements();
    return;
  }
  engine::Log::Warning(std::string(AchievementsManager::TAG) + "no registry: no achievements are checked");
}

void AchievementsCheck::MainMenuUI_TestBtnClicked() {
  if (TestManager* harness = TestManager::existing()) {
    harness->StartTest(TestManager::TestIdentifier::DRAG_AND_DROP_TEN_ACHIEVEMENT);
    return;
  }
  engine::Log::Warning(std::string(TestManager::TAG) + "no test harness in the scene");
}
