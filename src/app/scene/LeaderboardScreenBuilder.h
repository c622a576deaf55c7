#pragma once
// The leaderboard screen `mLeaderBoardPanel` ("LeaderBoardPanel"): the
// board with the rows' container "LeaderBoardEntryContainer" and, inside it,
// the hidden row template "LeaderBoardEntryTemplate" ("PositionText",
// "ScoreText", "NameText"), which the game copies to (-45, n * -80.1) for
// the n-th row; the two confetti effects "LeaderBoardLeftParticle" and
// "LeaderBoardRightParticle" (hidden) and the OK button.

#include <memory>

#include "app/scene/UiKit.h"

namespace engine {
class GameObject;
class RectTransform;
class Sprite;
}  // namespace engine

namespace app {

// The rows' bar, and the lighter bar of every second row (`mSprite_ListBar_LighterColor`).
std::shared_ptr<const engine::Sprite> ListBarPicture();
std::shared_ptr<const engine::Sprite> ListBarLighterPicture();

// What the game drives on the screen.
struct LeaderboardScreenWidgets {
  engine::RectTransform* panel = nullptr;        // "LeaderBoardPanel"
  engine::GameObject* entryContainer = nullptr;  // "LeaderBoardEntryContainer"
  engine::GameObject* entryTemplate = nullptr;   // "LeaderBoardEntryTemplate"
  engine::GameObject* leftConfetti = nullptr;    // "LeaderBoardLeftParticle"
  engine::GameObject* rightConfetti = nullptr;   // "LeaderBoardRightParticle"
  ui::ButtonWidget ok;                           // "LeaderboardOkButton"
};

LeaderboardScreenWidgets BuildLeaderboardScreen(engine::GameObject& canvas);

}  // namespace app
