#pragma once
// The real game, headless, in a quiz round whose start asked for the three
// house ads (the controller's setupAds), with short loads and countdowns;
// the house-ad view's objects by name, and taps on them as a finger makes
// them.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdmobAdNetwork.h"
#include "ads/Rules.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "services/mobileads/HouseAdNetwork.h"
#include "shell/controller/ControllerFlowFixture.h"

namespace houseadflow {

// Ads load in a quarter second; both countdowns run two seconds.
inline constexpr const char* kQuickHouseAds =
    R"({"house_ads_load_delay_seconds": 0.25, "house_ads_interstitial_seconds": 2.0,)"
    R"( "house_ads_rewarded_seconds": 2.0})";
inline constexpr int kFramesPerSecond = 60;  // the headless backend's virtual time

inline constexpr const char* kBanner = "HouseAdCanvas/HouseAdBanner";
inline constexpr const char* kFullScreen = "HouseAdCanvas/HouseAdFullScreen";
inline constexpr const char* kWindow = "HouseAdCanvas/HouseAdFullScreen/HouseAdWindow";
inline const std::string kCloseButton = std::string(kWindow) + "/HouseAdCloseButton";
inline const std::string kConsentOk = "DialogCanvas/DialogPanel/Window/DialogOkButton";

// The threads on which the bus events it hears were raised, from Listen<E>() on.
struct ThreadRecorder {
  std::vector<std::thread::id> threads;
  template <class E>
  void Listen() {
    mListening = GameEvents::Listen<E>(this, &ThreadRecorder::On);
  }
  void On() { threads.push_back(std::this_thread::get_id()); }

 private:
  GameEvents::Listening mListening;
};

}  // namespace houseadflow

class HouseAdFlowTest : public ControllerFlowTest {
 protected:
  // A quiz round on the game screen. On a test device the network marks
  // its ads as test ads.
  void StartQuizRound(bool testDevice = false) {
    engine::Settings::Shared().SetInt(GameController::LONGPRESS_TIP_SHOWN, 1);
    StartGame(houseadflow::kQuickHouseAds);
    Click("SkipButton");
    ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
    ASSERT_NO_FATAL_FAILURE(WaitForAdRules());
    if (testDevice) Ads().SetRequestConfiguration({{Ads().DeviceId()}});
    Click("PlayQuizButton", 70);
    ASSERT_EQ(Hub().currentWindow(), Windows::MAIN_MENU);
    Click("PlayButton", 2);
    ASSERT_EQ(Hub().currentWindow(), Windows::GAME_SCREEN);
    ASSERT_TRUE(Hub().isRoundActive);
  }

  // The ad rules are made by the game's cloud check (each game a test
  // starts makes its own); the ads need them fetched.
  void WaitForAdRules() {
    ASSERT_TRUE(RunUntil([] { return Rules::IsCreated() && Rules::getInstance().IsConfigFetched(); }))
        << "the ad rules were never fetched";
  }

  services::HouseAdNetwork& Ads() const { return mPlatform->houseAds(); }
  static AdmobAdNetwork& Adapter() { return AdmobAdNetwork::getInstance(); }
  static AdManager& Manager() { return AdManager::getInstance(AdManager::HostObject()); }
  services::HouseFullScreenPanel Panel() const { return Ads().Screen().fullScreen; }

  // Runs frames until every ad event raised so far has reached the game.
  void DeliverAdEvents(int framesAfter = 3) {
    ASSERT_TRUE(Ads().WaitUntilEventsRaised(std::chrono::seconds(5)));
    RunFrames(framesAfter);
  }

  std::string Shown(const std::string& path) const { return TextAt(path).text(); }
  std::string WindowText(const std::string& part) const {
    return Shown(std::string(houseadflow::kWindow) + "/" + part);
  }
  engine::Button& ButtonAt(const std::string& path) const { return *Find(path)->GetComponent<engine::Button>(); }
  engine::RectTransform& RectAt(const std::string& path) const {
    return *Find(path)->GetComponent<engine::RectTransform>();
  }

  // A finger's press and release at the middle of the object at `path`.
  void Tap(const std::string& path) {
    const engine::Vector2 middle = RectAt(path).screenRect().center();
    mBackend.PressPointer(0, middle);
    RunFrames(1);
    mBackend.ReleasePointer(0, middle);
    RunFrames(1);
  }
};
