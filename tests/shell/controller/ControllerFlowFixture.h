#pragma once
// The real game, started headless on a data folder of its own: the
// configuration, the embedded platform services, the first scene and the
// hand-over to "IndiaMapScene" with its GameController. A test can stop the
// game and start it again on the same folder (a second start on the device),
// and it records every WINDOW_CHANGED the controller raises.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdManager.h"
#include "ads/Rules.h"
#include "app/PlatformServices.h"
#include "app/scene/GameScene.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/SingleInstance.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "shell/GameController.h"
#include "signin/GPGSAuthProvider.h"
#include "signin/SigninManager.h"
#include "signin/SigninSettings.h"

// Counts the WINDOW_CHANGED raises with the window each one carried.
class WindowChangeRecorder : public engine::Component {
 public:
  std::vector<int> windows;

  WindowChangeRecorder() { mListeners.On(this, &WindowChangeRecorder::OnWindowChanged); }

 protected:
  void OnEnable() override { mListeners.Start(); }
  void OnDisable() override { mListeners.Stop(); }

 private:
  void OnWindowChanged(const GameEvents::WindowChanged& changed) {
    windows.push_back(static_cast<int>(changed.window));
  }
  GameEvents::Listeners mListeners;
};

class ControllerFlowTest : public ::testing::Test {
 protected:
  using Windows = GameController::Windows;

  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    mData = std::filesystem::temp_directory_path() /
            ("trivora-controller-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(mData);
    engine::DataFolder::SetOverride(mData);
  }
  void TearDown() override {
    StopGame();
    // The game's single instances go with it (the stored settings among
    // them), also for a test that sets up again on a fresh folder.
    engine::SingleInstances::ResetAll();
    SigninSettings::Reset();
    engine::Application::Reset();
    engine::DataFolder::ClearOverride();
    std::filesystem::remove_all(mData);
    engine::Log::SetStderrEnabled(true);
  }

  // Starts the game with a configuration file holding `configJson` (empty:
  // the defaults) and runs until the controller shows its first screen.
  void StartGame(const std::string& configJson = "") {
    StopGame();
    // A real start begins without any single instance: the stored settings
    // read again, no cloud user, no Play Games session, no ad clicks and ad
    // rules made and fetched anew by this game's cloud check.
    engine::SingleInstances::ResetAll();
    mConfig = std::make_unique<engine::Config>();
    app::DefineAllSettings(*mConfig);
    if (!configJson.empty()) {
      std::filesystem::create_directories(mData);
      const std::filesystem::path file = mData / "test-config.json";
      std::ofstream(file) << configJson;
      ASSERT_TRUE(mConfig->Load(file));
    }
    engine::Application::ApplyConfig(*mConfig);
    SigninSettings::ApplyConfig(*mConfig);
    mEngine = std::make_unique<engine::Engine>(mBackend);
    mPlatform = std::make_unique<app::PlatformServices>(*mConfig);
    app::RegisterGameScenes(mEngine->world());
    // The recorder joins the game scene as it is built, so that it hears
    // the controller's very first screen.
    mEngine->world().RegisterScene(app::kIndiaMapSceneName, [this](engine::Scene& scene) {
      app::BuildIndiaMapScene(scene);
      engine::GameObject& recorder = scene.CreateGameObject("WindowChangeRecorder");
      mRecorder = &recorder.AddComponent<WindowChangeRecorder>();
      // Before the sound player, which stays the last root (see the wiring).
      recorder.SetSiblingIndex(static_cast<int>(scene.rootObjects().size()) - 2);
    });
    ASSERT_TRUE(mEngine->world().LoadSceneNow(app::kFirstSceneName));
    for (int frame = 0; frame < 10 && !Controller(); ++frame) mEngine->RunFrame();
    ASSERT_NE(Controller(), nullptr) << "the game scene never came";
    RunFrames(2);
  }
  void StopGame() {
    if (!mEngine) return;
    mEngine->world().Shutdown();
    engine::Http::Shared().WaitUntilIdle(std::chrono::seconds(5));
    mRecorder = nullptr;
    mPlatform.reset();
    mEngine.reset();
  }

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) mEngine->RunFrame();
  }
  // Presses a button by its object name and runs a few frames.
  void Click(const std::string& button, int framesAfter = 10) {
    ASSERT_TRUE(engine::EventSystem::Current().Click(button)) << button;
    RunFrames(framesAfter);
  }
  // Runs frames until `done` holds: the sign-in services answer from their
  // worker threads, so their answers take real time to reach a frame. Gives
  // up (false) after a generous bound that only a hung service reaches.
  bool RunUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      mEngine->RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    RunFrames(2);  // what the answer started (a slide, a follow-up step) gets going
    return true;
  }
  bool RunUntilWindow(GameController::Windows window) {
    return RunUntil([this, window] { return Hub().currentWindow() == window; });
  }
  bool RunUntilDialog() {
    return RunUntil([this] { return !ShownDialog().empty(); });
  }

  // A stored setting of the device, written before the game starts.
  void StoreSetting(const std::string& key, int value) { engine::Settings::Shared().SetInt(key, value); }
  engine::Text& TextAt(const std::string& path) const {
    engine::GameObject* object = mEngine->world().Find(path);
    if (!object || !object->GetComponent<engine::Text>()) throw std::runtime_error("no text at " + path);
    return *object->GetComponent<engine::Text>();
  }
  bool IsActive(const std::string& path) const {
    engine::GameObject* object = mEngine->world().Find(path);
    return object && object->activeInHierarchy();
  }
  // The plain dialog with its title and message, or "" when it is hidden.
  std::string ShownDialog() const {
    if (!IsActive("DialogCanvas/DialogPanel")) return "";
    return TextAt("DialogCanvas/DialogPanel/Window/DialogTitleText").text() + "|" +
           TextAt("DialogCanvas/DialogPanel/Window/DialogMsgText").text();
  }
  static int Value(GameController::Windows window) { return static_cast<int>(window); }

  GameController* Controller() const { return mEngine ? mEngine->world().FindObjectOfType<GameController>() : nullptr; }
  GameController& Hub() const { return *Controller(); }
  engine::GameObject* Find(const std::string& name) const { return mEngine->world().Find(name); }
  std::vector<int> WindowChanges() const { return mRecorder ? mRecorder->windows : std::vector<int>{}; }

  std::filesystem::path mData;
  engine::ScopedLogCapture log;
  engine::HeadlessBackend mBackend{{1080, 1920}};
  std::unique_ptr<engine::Config> mConfig;
  std::unique_ptr<engine::Engine> mEngine;
  std::unique_ptr<app::PlatformServices> mPlatform;
  WindowChangeRecorder* mRecorder = nullptr;
};
