#pragma once
// The main menu's side of the achievements: the check pass every menu visit
// runs, and the test button that starts the harness's drag-and-drop test.
// Both act on the scene's registry and harness when there are any.

class AchievementsCheck {
 public:
  // The main menu's check pass: every achievement rule checks itself.
  void CheckForAchievements();
  // The main menu's test button: the achievement harness's drag-and-drop test.
  void MainMenuUI_TestBtnClicked();
};
