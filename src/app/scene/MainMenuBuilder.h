#pragma once
// The quiz's main menu `mMainMenuUIPanel` ("MainMenuUIPanel"): the player's
// card (avatar "AvatarImage", "PlayerNameText", "PlayerLevelText",
// "PlayerScoreText", the gem counts "Gem1ScoreText" .. "Gem3ScoreText"),
// the play button and the row of actions (leaderboard, achievements, share,
// rate, the music button "MuteMusicButton", the language dropdown
// "LanguageDropdown" with English at 0 and Hindi at 1, quit), and the
// harness's "TestButton", hidden.

#include <array>
#include <memory>

#include "app/scene/UiKit.h"

namespace engine {
class Dropdown;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace app {

// The music button's looks (`mSpriteAudioUnmuted`, `mSpriteAudioMuted`):
// green while the music plays, red while it is muted.
std::shared_ptr<const engine::Sprite> MusicOnPicture();
std::shared_ptr<const engine::Sprite> MusicOffPicture();

// What the game drives on the menu.
struct MainMenuWidgets {
  engine::RectTransform* panel = nullptr;    // "MainMenuUIPanel"
  engine::Image* avatar = nullptr;           // "AvatarImage"
  engine::Text* playerName = nullptr;        // "PlayerNameText"
  engine::Text* playerLevel = nullptr;       // "PlayerLevelText"
  engine::Text* playerScore = nullptr;       // "PlayerScoreText"
  std::array<engine::Text*, 3> gemScores{};  // "Gem1ScoreText" .. "Gem3ScoreText"
  ui::ButtonWidget play;                     // "PlayButton"
  ui::ButtonWidget leaderboard;              // "LeaderboardButton"
  ui::ButtonWidget achievements;             // "AchievementsButton"
  ui::ButtonWidget share;                    // "ShareButton"
  ui::ButtonWidget rate;                     // "RateButton"
  ui::ButtonWidget muteMusic;                // "MuteMusicButton"
  ui::ButtonWidget muteSounds;               // "MuteSoundsButton"
  ui::ButtonWidget volume;                   // "VolumeButton"
  ui::ButtonWidget quit;                     // "QuitButton"
  engine::Dropdown* language = nullptr;      // "LanguageDropdown"
  ui::ButtonWidget test;                     // "TestButton"
  engine::GameObject* shareToast = nullptr;  // "ShareToast"
};

MainMenuWidgets BuildMainMenuScreen(engine::GameObject& canvas);

}  // namespace app
