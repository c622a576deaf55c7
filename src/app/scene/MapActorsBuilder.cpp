#include "app/scene/MapActorsBuilder.h"

#include "app/scene/CameraWiring.h"
#include "app/scene/PuzzlePiecesBuilder.h"
#include "app/scene/SceneLayers.h"
#include "app/scene/UiElementFollower.h"
#include "app/scene/UiKit.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace app {
namespace {

constexpr float kCharacterSize = 2.8f;  // world units: the character's touch box
constexpr float kCoinDiameter = 1.6f;   // world units
constexpr float kCoinPicturePixels = 128;

}  // namespace

engine::GameObject& BuildMainCamera(engine::Scene& scene, const MapData& map) {
  engine::GameObject& object = scene.CreateGameObject("Main Camera");
  object.SetTag(tags::kMainCamera);
  const engine::Vector2 centre = map.background.center();
  object.transform().SetPosition({centre.x, centre.y, -kCameraDistance});
  auto& camera = object.AddComponent<engine::Camera>();
  // The widest zoom: exactly the map picture's height (22.40063).
  camera.SetOrthographicSize(map.maxCameraSize);
  camera.SetBackgroundColor(ui::palette::kSea);
  return object;
}

MapActorObjects BuildMapActors(engine::Scene& scene, engine::RectTransform& coinCounterCoin) {
  MapActorObjects objects;

  engine::GameObject& character = scene.CreateGameObject("DroppableCharacter");
  character.SetLayer(physics::kCharacters);
  character.transform().SetPosition(kDroppableRestingPosition);
  // No picture yet: the question that needs the character loads its animal.
  character.AddComponent<engine::SpriteRenderer>().SetSortingLayerName(sorting::kCharacters);
  character.AddComponent<engine::BoxCollider2D>().SetSize({kCharacterSize, kCharacterSize});
  objects.droppableCharacter = &character;

  // The coin waits off the map until a right answer sends it flying.
  engine::GameObject& coin = scene.CreateGameObject("RewardCoin");
  coin.transform().SetPosition(kPieceHidePosition);
  auto& coinRenderer = coin.AddComponent<engine::SpriteRenderer>();
  coinRenderer.SetSprite(ui::Picture("Coin", kCoinPicturePixels / kCoinDiameter));
  coinRenderer.SetSortingLayerName(sorting::kEffects);
  objects.rewardCoin = &coin;

  engine::GameObject& target = scene.CreateGameObject("RewardCountCoin");
  target.AddComponent<UiElementFollower>(coinCounterCoin);
  objects.rewardCountCoin = &target;

  // The map exists by now: the camera can take it as its fit picture and bounds.
  WirePanAndZoomCamera(scene);
  return objects;
}

}  // namespace app
