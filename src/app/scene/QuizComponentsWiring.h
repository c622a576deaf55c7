#pragma once
// Gives the quiz's own objects their behaviours once every object exists:
// DroppableObject on "DroppableCharacter" (its answer box is the game
// screen's "TopAnswerText"), RewardCoinBehavior on "RewardCoin" flying to
// "RewardCountCoin", poof_animation on the answer box's "PoofAnimation", and
// a ScrambledTextContainer on each tile row of "CanvasScrambledText".

namespace engine {
class Scene;
}

class DroppableObject;
class RewardCoinBehavior;
class poof_animation;

namespace app {

struct GameScreenWidgets;

struct QuizComponents {
  DroppableObject* droppable = nullptr;
  RewardCoinBehavior* rewardCoin = nullptr;
  poof_animation* poof = nullptr;
};

// Missing objects are logged and their behaviour left out.
QuizComponents WireQuizComponents(engine::Scene& scene, const GameScreenWidgets& game);

}  // namespace app
