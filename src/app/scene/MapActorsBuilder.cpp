#include "app/scene/MapActorsBuilder.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/scene/PuzzlePiecesBuilder.h"
#include "app/scene/SceneLayers.h"
#include "app/scene/UiElementFollower.h"
#include "app/scene/UiKit.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "quiz/HoldRing.h"

namespace app {
namespace {

constexpr float kCharacterSize = 2.8f;  // world units: the character's touch box
constexpr float kCoinDiameter = 1.6f;   // world units
constexpr float kCoinPicturePixels = 128;

constexpr int kHoldRingDots = 12;
constexpr float kHoldRingDotRadius = 0.17f;  // of the ring's radius, which is 1 before the zoom's scale
constexpr int kDotSides = 12;

// A disc of `radius` about (0, 0), as a triangle fan.
std::shared_ptr<const engine::Sprite> DiscMesh(float radius) {
  std::vector<engine::Vector2> vertices{{0, 0}};
  std::vector<int> triangles;
  for (int i = 0; i < kDotSides; ++i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kDotSides;
    vertices.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    triangles.insert(triangles.end(), {0, 1 + i, 1 + (i + 1) % kDotSides});
  }
  return engine::Sprite::FromMesh("HoldRingDot", std::move(vertices), std::move(triangles));
}

// The ring of dots that fills while a place is held, clockwise from the top.
HoldRing& BuildHoldRing(engine::Scene& scene) {
  engine::GameObject& ring = scene.CreateGameObject("HoldRing");
  const std::shared_ptr<const engine::Sprite> dot = DiscMesh(kHoldRingDotRadius);
  for (int i = 0; i < kHoldRingDots; ++i) {
    const float angle =
        std::numbers::pi_v<float> / 2 - 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kHoldRingDots;
    engine::GameObject& child = ring.CreateChild("Dot (" + std::to_string(i + 1) + ")");
    child.transform().SetLocalPosition({std::cos(angle), std::sin(angle), 0});
    auto& renderer = child.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(dot);
    renderer.SetSortingLayerName(sorting::kEffects);
  }
  return ring.AddComponent<HoldRing>();
}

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

  objects.holdRing = &BuildHoldRing(scene);

  engine::GameObject& target = scene.CreateGameObject("RewardCountCoin");
  target.AddComponent<UiElementFollower>(coinCounterCoin);
  objects.rewardCountCoin = &target;
  return objects;
}

}  // namespace app
