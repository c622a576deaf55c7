#pragma once
// The world objects that act on the map: the main camera, the droppable
// character, the reward coin and the coin counter's world point.
//
// The camera is tagged "MainCamera", orthographic, centred on the map
// picture with the size that shows its whole height (22.40063): the default
// view that the pan-and-zoom camera glides back to.

#include "content/MapData.h"

namespace engine {
class GameObject;
class RectTransform;
class Scene;
}  // namespace engine

class HoldRing;

namespace app {

// The droppable character's resting place, world units (the Bay of Bengal).
inline constexpr engine::Vector2 kDroppableRestingPosition{6.8f, -11.7f};
// The camera looks along +z from this far in front of the map.
inline constexpr float kCameraDistance = 10.0f;

struct MapActorObjects {
  engine::GameObject* droppableCharacter = nullptr;  // "DroppableCharacter"
  engine::GameObject* rewardCoin = nullptr;          // "RewardCoin"
  HoldRing* holdRing = nullptr;                      // on "HoldRing"
  engine::GameObject* rewardCountCoin = nullptr;     // "RewardCountCoin"
};

engine::GameObject& BuildMainCamera(engine::Scene& scene, const MapData& map);
// `coinCounterCoin` is the coin picture of the game screen's coin counter.
MapActorObjects BuildMapActors(engine::Scene& scene, engine::RectTransform& coinCounterCoin);

}  // namespace app
