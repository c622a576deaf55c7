#include "app/scene/QuizComponentsWiring.h"

#include <string>

#include "app/scene/MapActorsBuilder.h"
#include "app/scene/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "quiz/DroppableObject.h"
#include "quiz/PoofAnimation.h"
#include "quiz/RewardCoinBehavior.h"
#include "quiz/ScrambledTextContainer.h"

namespace app {
namespace {

const std::string kGameScreen = "Canvas/GameUIPanel/";

engine::GameObject* Find(engine::Scene& scene, const std::string& path) {
  return FindInScene(scene, path, "QuizComponentsWiring");
}

}  // namespace

QuizComponents WireQuizComponents(engine::Scene& scene) {
  QuizComponents components;
  if (engine::GameObject* character = Find(scene, DroppableObject::kObjectName)) {
    auto& droppable = character->AddComponent<DroppableObject>();
    droppable.mOriginalPosition = kDroppableRestingPosition;
    if (engine::GameObject* answer = Find(scene, kGameScreen + "TopAnswerParchment/TopAnswerText"))
      droppable.mTopAnswerText = answer->GetComponent<engine::Text>();
    components.droppable = &droppable;
  }
  if (engine::GameObject* coin = Find(scene, "RewardCoin")) {
    auto& flight = coin->AddComponent<RewardCoinBehavior>();
    if (engine::GameObject* counter = Find(scene, "RewardCountCoin")) flight.mRewardCountCoin = &counter->transform();
    components.rewardCoin = &flight;
  }
  if (engine::GameObject* puff = Find(scene, kGameScreen + "TopAnswerParchment/PoofAnimation"))
    components.poof = &puff->AddComponent<poof_animation>();
  for (const char* row : {"ScrambledTextContainerTop", "ScrambledTextContainerBottom"})
    if (engine::GameObject* tiles = Find(scene, kGameScreen + "CanvasScrambledText/" + row))
      tiles->AddComponent<ScrambledTextContainer>();
  return components;
}

}  // namespace app
