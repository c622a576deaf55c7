#pragma once
// A headless engine with an empty scene, and builders for objects with a
// collider (and, when asked, a sprite renderer) for the physics tests.

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"

class PhysicsTest : public EngineTest {
 protected:
  PhysicsTest() {
    LoadScene([](engine::Scene&) {});
  }

  engine::GameObject& MakeObject(const std::string& name, engine::Vector2 position = {}, int layer = 0) {
    engine::GameObject& o = world().activeScene().CreateGameObject(name);
    o.transform().SetLocalPosition(position);
    o.SetLayer(layer);
    return o;
  }
  engine::BoxCollider2D& MakeBox(const std::string& name, engine::Vector2 position, engine::Vector2 size,
                                 int layer = 0) {
    auto& box = MakeObject(name, position, layer).AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    return box;
  }
  // A unit-square sprite with the given sorting layer and order.
  static engine::SpriteRenderer& Draw(engine::GameObject& o, const std::string& sortingLayer, int order) {
    auto& renderer = o.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(engine::Sprite::FromTexture("square", "Sprites/square", {100, 100}));
    renderer.SetSortingLayerName(sortingLayer);
    renderer.SetSortingOrder(order);
    return renderer;
  }
};
