#pragma once
// The achievements' objects of the game scene:
//
//   "AchievementsManager"   the registry (AchievementsManager) with the
//                           fourteen rules as components of the same object,
//                           so that they live and go with it
//   "TestManager"           the test harness (TestManager); the main menu's
//                           "TestButton" starts its drag-and-drop test
//   "AchievementsCanvas"    (sort order 7: over the screens and the house
//                           ads, under the dialogs) with the achievements
//                           view "AchievementsPanel": the veil, "Window" with
//                           "TitleRibbon/TitleText", a row
//                           "Row_<name>" per achievement ("Badge",
//                           "NameText", "DescriptionText", "ProgressText",
//                           "ProgressBar/Fill", "UnlockedText",
//                           "LockedText") and "AchievementsCloseButton"
//
// The view is installed as the Play Games achievements view of the running
// game's services; a scene built without them has the view but nobody
// opens it. Built after the screens and the game controller.

namespace engine {
class Button;
class Scene;
}  // namespace engine

class GameController;

namespace app {

class AchievementsView;

inline constexpr int kAchievementsCanvasOrder = 7;

// `testButton` is the main menu's "TestButton": it asks the controller to
// start the test.
AchievementsView& BuildAchievements(engine::Scene& scene, GameController& controller, engine::Button& testButton);

}  // namespace app
