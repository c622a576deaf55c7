#include "app/scene/QuizComponentsWiring.h"

#include <string>

#include "app/scene/GameScreenBuilder.h"
#include "app/scene/MapActorsBuilder.h"
#include "app/scene/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "quiz/DroppableObject.h"
#include "quiz/PoofAnimation.h"
#include "quiz/RewardCoinBehavior.h"
#include "quiz/ScrambledTextContainer.h"

namespace app {
namespace {

engine::GameObject* Find(engine::Scene& scene, const std::string& path) {
  return FindInScene(scene, path, "QuizComponentsWiring");
}

}  // namespace

QuizComponents WireQuizComponents(engine::Scene& scene, const GameScreenWidgets& game) {
  QuizComponents components;
  if (engine::GameObject* character = Find(scene, DroppableObject::kObjectName)) {
    auto& droppable = character->AddComponent<DroppableObject>();
    droppable.mOriginalPosition = kDroppableRestingPosition;
    droppable.mTopAnswerText = game.answer;
    components.droppable = &droppable;
  }
  if (engine::GameObject* coin = Find(scene, "RewardCoin")) {
    auto& flight = coin->AddComponent<RewardCoinBehavior>();
    if (engine::GameObject* counter = Find(scene, "RewardCountCoin")) flight.mRewardCountCoin = &counter->transform();
    components.rewardCoin = &flight;
  }
  components.poof = &game.poof->AddComponent<poof_animation>();
  for (engine::GameObject* tiles : game.scrambledTileRows) tiles->AddComponent<ScrambledTextContainer>();
  return components;
}

}  // namespace app
