// Start-up: the first scene holds the model facade, which opens the stores
// and hands over to the game scene; the game scene holds the one event bus
// and the sound table of twenty rows.

#include <filesystem>

#include "SceneFixture.h"
#include "app/scene/AudioBuilder.h"
#include "content/Model.h"
#include "core/AudioManager.h"
#include "core/EventManager.h"
#include "engine/DataFolder.h"
#include "engine/Settings.h"

namespace {

class FirstSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    mData = std::filesystem::temp_directory_path() /
            ("trivora-scene-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(mData);
    engine::DataFolder::SetOverride(mData);
  }
  void TearDown() override {
    engine.world().Shutdown();
    engine::DataFolder::ClearOverride();
    std::filesystem::remove_all(mData);
    engine::Log::SetStderrEnabled(true);
  }

  std::filesystem::path mData;
  engine::ScopedLogCapture log;
  engine::HeadlessBackend backend{{1080, 1920}};
  engine::Engine engine{backend};
};

TEST_F(FirstSceneTest, TheModelHandsOverToTheGameScene) {
  ASSERT_TRUE(app::StartGameScenes(engine.world()));
  EXPECT_EQ(engine.world().activeScene().name(), app::kFirstSceneName);
  ASSERT_EQ(engine.world().activeScene().rootObjects().size(), 1u);
  EXPECT_NE(engine.world().activeScene().rootObjects()[0]->GetComponent<Model>(), nullptr);
  engine.RunFrame();  // Model starts and asks for the game scene
  engine.RunFrame();  // which loads at the start of this frame
  EXPECT_EQ(engine.world().activeScene().name(), app::kIndiaMapSceneName);
  EXPECT_NE(engine.world().FindObjectOfType<Model>(), nullptr);  // kept across the change
  EXPECT_NE(engine.world().Find("Canvas/SigninPanel"), nullptr);
}

TEST_F(SceneTest, TheSceneHasOneEventBus) {
  EXPECT_EQ(world().FindObjectsOfType<EventManager>(true).size(), 1u);
  EXPECT_EQ(EventManager::instance(), Get("EventManager").GetComponent<EventManager>());
}

TEST_F(SceneTest, TheSoundTableHoldsTheTwentyGameSoundsWithTheirClips) {
  const std::vector<std::string> expected = {
      "ButtonClick",  "NewPanel",       "Vareve_MainMenu",       "Vareve",
      "NextQuestion", "CorrectAnswer",  "WrongAnswer",           "NegativeFunny",
      "pop",          "Poof",           "CoinDroppedInChest",    "ClockTicking",
      "AlarmClock",   "WellDone",       "ScoreScreen",           "Accomplishment",
      "LevelDown",    "rank_up_jingle", "puzzle_correct_answer", "QuitGame"};
  AudioManager& audio = AudioManager::getInstance();
  EXPECT_EQ(&audio.gameObject(), &Get("AudioManager"));
  ASSERT_EQ(audio.sounds.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const Sound& row = audio.sounds[i];
    EXPECT_EQ(row.name, expected[i]);
    ASSERT_NE(row.clip, nullptr) << row.name;
    EXPECT_TRUE(std::filesystem::exists(row.clip->path)) << row.clip->path;
    EXPECT_NE(row.source, nullptr) << row.name;  // its own voice, made when the manager woke
  }
  EXPECT_TRUE(audio.sounds[2].loop);  // the menu music loops
  EXPECT_FALSE(log.Contains("not found"));
}

}  // namespace
