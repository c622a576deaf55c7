#pragma once
// The quiz's main menu `mMainMenuUIPanel` ("MainMenuUIPanel"): the player's
// card (avatar "AvatarImage", "PlayerNameText", "PlayerLevelText",
// "PlayerScoreText", the gem counts "Gem1ScoreText" .. "Gem3ScoreText"),
// the play button and the row of actions (leaderboard, achievements, share,
// rate, the music button "MuteMusicButton", the language dropdown
// "LanguageDropdown" with English at 0 and Hindi at 1, quit), and the
// harness's "TestButton", hidden.

#include <memory>

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace app {

// The music button's looks (`mSpriteAudioUnmuted`, `mSpriteAudioMuted`):
// green while the music plays, red while it is muted.
std::shared_ptr<const engine::Sprite> MusicOnPicture();
std::shared_ptr<const engine::Sprite> MusicOffPicture();

engine::GameObject& BuildMainMenuScreen(engine::GameObject& canvas);

}  // namespace app
