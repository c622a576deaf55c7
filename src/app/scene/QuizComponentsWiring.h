#pragma once
// Gives the quiz's own objects their behaviours once every object exists:
// DroppableObject on "DroppableCharacter" (its answer box is the game
// screen's "TopAnswerText"), RewardCoinBehavior on "RewardCoin" flying to
// "RewardCountCoin", poof_animation on the answer box's "PoofAnimation", and
// a ScrambledTextContainer on each tile row of "CanvasScrambledText".

class DroppableObject;
class RewardCoinBehavior;
class poof_animation;

namespace app {

struct GameScreenWidgets;
struct MapActorObjects;

struct QuizComponents {
  DroppableObject* droppable = nullptr;
  RewardCoinBehavior* rewardCoin = nullptr;
  poof_animation* poof = nullptr;
};

QuizComponents WireQuizComponents(const MapActorObjects& actors, const GameScreenWidgets& game);

}  // namespace app
