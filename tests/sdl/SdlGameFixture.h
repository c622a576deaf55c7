#pragma once
// The real game on the desktop backend's offscreen window (540 × 960 unless
// a test asks for another shape), on a data folder of its own with the
// embedded services, for tests that play it and take pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "SdlEngineHarness.h"
#include "app/PlatformServices.h"
#include "app/scene/GameScene.h"
#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/DataFolder.h"
#include "engine/Http.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/SingleInstance.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "puzzle/HelpfulHintsPanelScript.h"
#include "shell/GameController.h"
#include "signin/GPGSAuthProvider.h"
#include "signin/SigninManager.h"

class SdlGameTest : public ::testing::Test {
 protected:
  // The phone-shaped window unless a test wants another shape.
  explicit SdlGameTest(engine::SdlBackendOptions window = SmallWindow(540, 960)) : harness(std::move(window)) {}

  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    mData = std::filesystem::temp_directory_path() /
            ("trivora-sdl-game-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(mData);
    engine::DataFolder::SetOverride(mData);
    ASSERT_TRUE(harness.backend.isOpen()) << harness.backend.lastError();
  }
  void TearDown() override {
    harness.engine.world().Shutdown();
    engine::Http::Shared().WaitUntilIdle(std::chrono::seconds(5));
    mPlatform.reset();
    engine::Localization::Shared().SetLanguage(engine::Localization::kEnglish);
    engine::Application::Reset();
    engine::DataFolder::ClearOverride();
    std::filesystem::remove_all(mData);
    engine::Log::SetStderrEnabled(true);
  }

  // The game as it starts on a fresh device, up to its first screen;
  // `storeFirst` puts settings in place before the game reads them, and
  // `configure` sets the configuration file's values.
  void StartGame(const std::function<void()>& storeFirst = {},
                 const std::function<void(engine::Config&)>& configure = {}) {
    engine::SingleInstances::ResetAll();  // a fresh device: no cloud user, no Play Games session
    // The sign-in tip has been seen: the pictures show the screens, not the
    // tip sliding past them.
    engine::Settings::Shared().SetInt(HelpfulHintsPanelScript::SIGNIN_TIP_SHOWN, 1);
    if (storeFirst) storeFirst();
    app::DefineAllSettings(mConfig);
    if (configure) configure(mConfig);
    engine::Application::ApplyConfig(mConfig);
    mPlatform = std::make_unique<app::PlatformServices>(mConfig);
    app::RegisterGameScenes(world());
    ASSERT_TRUE(world().LoadSceneNow(app::kFirstSceneName));
    for (int frame = 0; frame < 10 && !Controller(); ++frame) harness.RunFrames(1);
    ASSERT_NE(Controller(), nullptr) << "the game scene never came";
    harness.RunFrames(2);
  }

  engine::World& world() { return harness.engine.world(); }
  GameController* Controller() { return world().FindObjectOfType<GameController>(); }

  void Click(const std::string& button, int framesAfter = 10) {
    ASSERT_TRUE(engine::EventSystem::Current().Click(button)) << button;
    harness.RunFrames(framesAfter);
  }
  // The sign-in and the database answer from worker threads; gives up
  // (false) only after a bound that a hung service reaches.
  bool RunUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      harness.RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    harness.RunFrames(2);
    return true;
  }

  // Until `screen` rests on screen and every screen's slide has ended. The
  // slides ease in-flash and snap to whole units, so a screen passes through
  // its resting place before it stops: the place alone does not tell.
  bool RunUntilResting(const engine::RectTransform* screen) {
    engine::GameObject* canvas = world().Find("Canvas");
    return screen && canvas && RunUntil([screen, canvas] {
             if (std::abs(screen->anchoredPosition().x) > 1e-3f) return false;
             for (const auto& child : canvas->children())
               if (engine::DOTween::IsTweening(child->GetComponent<engine::RectTransform>())) return false;
             return true;
           });
  }

  // Pixels of the text's own colour inside its rectangle: its glyphs.
  static int InkOf(const engine::Text& text, const engine::SdlPixels& image) {
    const engine::Rect r = text.gameObject().GetComponent<engine::RectTransform>()->screenRect();
    int ink = 0;
    for (int y = std::max(0, static_cast<int>(r.yMin())); y < std::min(image.height, static_cast<int>(r.yMax())); ++y)
      for (int x = std::max(0, static_cast<int>(r.xMin())); x < std::min(image.width, static_cast<int>(r.xMax())); ++x)
        ink += NearColor(image.AtScreenPoint(x, y), text.drawColor(), 24) ? 1 : 0;
    return ink;
  }

  std::filesystem::path mData;
  SdlEngineHarness harness;
  engine::Config mConfig;
  std::unique_ptr<app::PlatformServices> mPlatform;
};
