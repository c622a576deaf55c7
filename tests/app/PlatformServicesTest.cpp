/*
 * Checks the wiring of the platform services: that a configuration file finds its settings
 * defined, and that the embedded services are the default instances for as long as their owner
 * lives. Each test works in a temporary data folder of its own. Settings must be defined on the
 * Config before a file is loaded into it or PlatformServices is built from it, and RunFrames
 * drives the frame-based work of the services.
 */
#include "app/PlatformServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <atomic>
#include <chrono>

#include "engine/Config.h"
#include "engine/DataFolder.h"
#include "engine/EngineFixture.h"
#include "services/firebase/auth/FirebaseAuth.h"
#include "services/mobileads/HouseAdNetwork.h"
#include "services/mobileads/MobileAds.h"

class PlatformServicesTest : public EngineTest {
 protected:
  void SetUp() override {
    // The test's own name is part of the path, so two tests of this fixture do not share a folder
    // even when they run with the same seed.
    folder = std::filesystem::temp_directory_path() /
             ("trivora-services-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    engine::DataFolder::SetOverride(folder);
  }
  void TearDown() override {
    // The engine goes down while the override is still in place; the folder is deleted last.
    EngineTest::TearDown();
    engine::DataFolder::ClearOverride();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
};

TEST_F(PlatformServicesTest, EverySettingOfAConfigurationFileIsKnown) {
  engine::Config config;
  app::DefineAllSettings(config);
  std::filesystem::create_directories(folder);
  const auto file = folder / "trivora.json";
  {
    std::ofstream out(file);
    out << R"({"network_reachable": false, "playgames_player_name": "Asha", "house_ads_fail_to_load": true,
               "firebase_database_poll_seconds": 0.5, "remote_config_address": ""})";
  }
  EXPECT_TRUE(config.Load(file));
  // A key in the file that DefineAllSettings did not define would show up as an "unknown" line in
  // the captured log.
  EXPECT_FALSE(log.Contains("unknown"));
  EXPECT_EQ(config.GetString("playgames_player_name"), "Asha");
}

TEST_F(PlatformServicesTest, TheEmbeddedServicesAreInstalledForTheirLifetime) {
  engine::Config config;
  app::DefineAllSettings(config);
  // The embedded one, made before the platform's exists (so at another address).
  const services::FirebaseAuth* embeddedAuth = &services::FirebaseAuth::DefaultInstance();
  // Kept outside the block so that the address can still be compared after the platform is
  // destroyed. It is not dereferenced there.
  const services::FirebaseAuth* installedAuth = nullptr;
  {
    app::PlatformServices platform(config);
    EXPECT_EQ(&services::MobileAds::DefaultInstance(), static_cast<services::MobileAds*>(&platform.houseAds()));
    EXPECT_NE(platform.database(), nullptr);
    installedAuth = &services::FirebaseAuth::DefaultInstance();
    // The house-ad network advances with the frames: an interstitial loads.
    std::atomic<bool> loaded{false};  // the network reports from its own thread
    auto ad = platform.houseAds().CreateInterstitialAd("house-interstitial");
    services::AdEventHandlers handlers;
    handlers.onAdLoaded = [&] { loaded = true; };
    ad->AddEventHandlers(handlers);
    ad->LoadAd({});
    // At most 600 frames, with a 1 ms sleep before each so that the network's own thread gets real
    // time to answer. The loop ends at the first frame after the flag is set.
    for (int frame = 0; frame < 600 && !loaded; ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      RunFrames(1);
    }
    EXPECT_TRUE(loaded);
    // Running frames must not replace the installed instance.
    EXPECT_EQ(&services::FirebaseAuth::DefaultInstance(), installedAuth);
  }
  // Gone with their owner: nothing keeps pointing at the destroyed services.
  EXPECT_NE(&services::FirebaseAuth::DefaultInstance(), installedAuth);
  // The default falls back to the very object seen before the platform was built, not to a new
  // one.
  EXPECT_EQ(&services::FirebaseAuth::DefaultInstance(), embeddedAuth);
}
