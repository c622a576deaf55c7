#pragma once
// The real game scene, built headless on a 1080 x 1920 screen and run for
// one frame (so every object has woken up and the map labels are placed).

#include <gtest/gtest.h>

#include <string>

#include "app/scene/GameScene.h"
#include "content/MapData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/backend/headless/HeadlessBackend.h"

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() { engine::Log::SetStderrEnabled(false); }
  ~SceneTest() override { engine::Log::SetStderrEnabled(true); }

  void SetUp() override {
    app::RegisterGameScenes(world());
    ASSERT_TRUE(world().LoadSceneNow(app::kIndiaMapSceneName));
    engine.RunFrame();
    const std::optional<MapData> loaded = MapData::Load();
    ASSERT_TRUE(loaded.has_value());
    map = *loaded;
  }
  void TearDown() override { world().Shutdown(); }

  engine::World& world() { return engine.world(); }

  // "Root/child/grandchild" over the game scene and the kept scene,
  // inactive objects included.
  engine::GameObject* Find(const std::string& path) {
    const size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (engine::Scene* scene : {&world().activeScene(), &world().persistentScene()})
      for (const auto& object : scene->rootObjects())
        if (object->name() == root)
          return slash == std::string::npos ? object.get() : object->FindChild(path.substr(slash + 1));
    return nullptr;
  }
  engine::GameObject& Get(const std::string& path) {
    engine::GameObject* object = Find(path);
    if (!object) throw std::runtime_error("no object at " + path);
    return *object;
  }

  engine::ScopedLogCapture log;
  engine::HeadlessBackend backend{{1080, 1920}};
  engine::Engine engine{backend};
  MapData map;
};
