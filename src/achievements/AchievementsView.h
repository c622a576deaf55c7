#pragma once
// The in-game achievements view: what Play Games opens when the player asks
// for their achievements (installed with PlayGames::SetAchievementsView).
// A modal window listing each of the game's achievements that Play Games
// holds, in its order: the name and what it asks for (translated, so they
// follow the language), the steps made of an incremental one ("3/10", with
// a bar), and whether it is unlocked. The close button hides it.
//
// The rows are built once, one per achievement of the game; Show places the
// listed ones from the top and hides the rest. Achievements the game does
// not know are left out. Main thread.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "services/playgames/PlayGamesAchievement.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace services {
class PlayGames;
}

namespace app {

class AchievementsView : public engine::Component {
 public:
  struct Row {
    std::string achievementName;  // the game's name ("hundred_rounds")
    engine::GameObject* row = nullptr;
    engine::Image* badge = nullptr;
    engine::Text* progress = nullptr;
    engine::GameObject* progressBar = nullptr;
    engine::RectTransform* progressFill = nullptr;
    engine::GameObject* unlocked = nullptr;
    engine::GameObject* locked = nullptr;
  };
  struct Objects {
    // "AchievementsPanel": like the screens it is never deactivated (so its
    // captions follow the language); it waits off screen until shown.
    engine::GameObject* panel = nullptr;
    engine::GameObject* closeButton = nullptr;
    std::vector<Row> rows;
  };

  static constexpr float kFirstRowY = -150;  // from the window's top edge, canvas units
  static constexpr float kRowPitch = 76;     // canvas units: all fourteen rows clear the close button
  static constexpr float kHiddenX = -800;    // where the panel waits, as the screens do

  // The text keys of an achievement's name and description.
  static std::string NameKey(const std::string& achievementName);
  static std::string DescriptionKey(const std::string& achievementName);
  // "3/10" for an incremental achievement, "" for a one-shot one.
  static std::string ProgressText(const services::PlayGamesAchievement& achievement);
  // 0..1 of the goal; 1 for an unlocked one-shot achievement.
  static float ProgressFraction(const services::PlayGamesAchievement& achievement);

  // Installs itself as `games`' achievements view while it lives (none: not installed).
  AchievementsView(Objects objects, services::PlayGames* games);

  void Show(const std::vector<services::PlayGamesAchievement>& achievements);
  void Close();
  bool IsShown() const;
  // The row of the game's achievement `achievementName`; nullptr for another name.
  const Row* RowOf(const std::string& achievementName) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetPanelX(float x);
  void ShowRow(const Row& row, const services::PlayGamesAchievement& achievement, int place);

  Objects mObjects;
  services::PlayGames* mGames;
};

}  // namespace app
