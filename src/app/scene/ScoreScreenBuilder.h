#pragma once
// The quiz's score screen `mScorePanel` ("ScorePanel"): the board
// "ScoreBoardSprite" (436 high at (0, 167); the game stretches it to 921.2
// at (0, -31.3) when the ranking arrives), the texts "ScoreDisplay",
// "GemstoneDisplay" and "LevelUpDisplay", the gem pictures "ScoreUIGemstone",
// "ScoreUIBlueDiamond" and "ScoreUIRedDiamond" and the confetti
// "ParticleEffect" (all hidden), the hidden "RankingPanel" with the rank
// rows "PanelUserRank1" .. "PanelUserRank3" ("UserName", "UserScore",
// "RankNumber"), and the OK and leaderboard buttons.

#include <array>

#include "app/scene/UiKit.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace app {

// What the game drives on the screen.
struct ScoreScreenWidgets {
  engine::RectTransform* panel = nullptr;            // "ScorePanel"
  engine::Text* score = nullptr;                     // "ScoreDisplay"
  engine::Text* gemstone = nullptr;                  // "GemstoneDisplay"
  engine::Text* levelUp = nullptr;                   // "LevelUpDisplay"
  engine::Text* roundSummary = nullptr;              // "RoundSummaryDisplay"
  engine::GameObject* gemstonePicture = nullptr;     // "ScoreUIGemstone"
  engine::GameObject* blueDiamondPicture = nullptr;  // "ScoreUIBlueDiamond"
  engine::GameObject* redDiamondPicture = nullptr;   // "ScoreUIRedDiamond"
  engine::GameObject* confetti = nullptr;            // "ParticleEffect"
  std::array<engine::RectTransform*, 3> rankRows{};  // "PanelUserRank1" .. "PanelUserRank3"
  ui::ButtonWidget leaderboard;                      // "ScoreUILeaderboardButton"
  ui::ButtonWidget playAgain;                        // "ScoreUIPlayAgainButton"
  ui::ButtonWidget ok;                               // "ScoreUIOkButton"
};

ScoreScreenWidgets BuildScoreScreen(engine::GameObject& canvas);

}  // namespace app
