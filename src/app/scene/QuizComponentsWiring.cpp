/*
 * Adds the quiz's behaviours to the map actors and to parts of the game screen, and returns the
 * three that are needed later. Actors and screen must both be built first, since the behaviours
 * are given pointers from one to the other.
 */
#include "app/scene/QuizComponentsWiring.h"

#include "app/scene/GameScreenBuilder.h"
#include "app/scene/MapActorsBuilder.h"
#include "engine/GameObject.h"
#include "quiz/DroppableObject.h"
#include "quiz/PoofAnimation.h"
#include "quiz/RewardCoinBehavior.h"
#include "quiz/ScrambledTextContainer.h"

namespace app {

QuizComponents WireQuizComponents(const MapActorObjects& actors, const GameScreenWidgets& game) {
  QuizComponents components;
  auto& droppable = actors.droppableCharacter->AddComponent<DroppableObject>();
  droppable.mOriginalPosition = kDroppableRestingPosition;
  droppable.mTopAnswerText = game.answer;
  components.droppable = &droppable;
  auto& flight = actors.rewardCoin->AddComponent<RewardCoinBehavior>();
  flight.mRewardCountCoin = &actors.rewardCountCoin->transform();
  components.rewardCoin = &flight;
  components.poof = &game.poof->AddComponent<poof_animation>();
  // The tile rows' containers are not returned; they are reached through their objects.
  for (engine::GameObject* tiles : game.scrambledTileRows) tiles->AddComponent<ScrambledTextContainer>();
  return components;
}

}  // namespace app
