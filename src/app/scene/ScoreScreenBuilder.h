#pragma once
// The quiz's score screen `mScorePanel` ("ScorePanel"): the board
// "ScoreBoardSprite" (436 high at (0, 167); the game stretches it to 921.2
// at (0, -31.3) when the ranking arrives), the texts "ScoreDisplay",
// "GemstoneDisplay" and "LevelUpDisplay", the gem pictures "ScoreUIGemstone",
// "ScoreUIBlueDiamond" and "ScoreUIRedDiamond" and the confetti
// "ParticleEffect" (all hidden), the hidden "RankingPanel" with the rank
// rows "PanelUserRank1" .. "PanelUserRank3" ("UserName", "UserScore",
// "RankNumber"), and the OK and leaderboard buttons.

namespace engine {
class GameObject;
}

namespace app {

engine::GameObject& BuildScoreScreen(engine::GameObject& canvas);

}  // namespace app
