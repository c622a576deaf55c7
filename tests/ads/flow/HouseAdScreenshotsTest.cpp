// The three house ads as the player sees them, drawn by the desktop backend
// (SDL's offscreen driver) over the real game in a quiz round: the banner
// over the game screen, the interstitial and the rewarded ad. The pictures
// go to build/screenshots/ for a reviewer; each is checked to show the ad's
// texts, and the full-screen ads to veil the game.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdConstants.h"
#include "ads/AdManager.h"
#include "ads/AdmobAdNetwork.h"
#include "ads/Rules.h"
#include "app/PlatformServices.h"
#include "app/scene/GameScene.h"
#include "app/scene/UiKit.h"
#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/DataFolder.h"
#include "engine/Http.h"
#include "engine/Localization.h"
#include "engine/Settings.h"
#include "engine/backend/sdl/SdlScreenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdl/SdlEngineHarness.h"
#include "services/mobileads/HouseAdNetwork.h"
#include "shell/GameController.h"
#include "signin/GPGSAuthProvider.h"
#include "signin/SigninManager.h"

namespace {

// Quick loads; countdowns long enough to be caught mid-way (real seconds here).
constexpr const char* kHouseAds = R"({"house_ads_load_delay_seconds": 0.1, "house_ads_interstitial_seconds": 5.0,)"
                                  R"( "house_ads_rewarded_seconds": 15.0})";

// Each test gets a data folder, configuration, SDL window and platform services of its own. Work
// runs from SetUp's scene load through StartQuizRound to Shoot, whose pixels the static Expect
// helpers then examine. The data folder override, applied configuration, language and stderr
// logging are process-wide, so TearDown has to put them back or the next test in the process would
// inherit them.
class HouseAdScreenshotsTest : public ::testing::Test {
 protected:
  using Windows = GameController::Windows;

  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    // The process id keeps test runs going on at the same time out of each other's folder; the
    // removal clears what an earlier process with the same id may have left.
    mData = std::filesystem::temp_directory_path() / ("trivora-house-ad-shots-" + std::to_string(::getpid()));
    std::filesystem::remove_all(mData);
    std::filesystem::create_directories(mData);
    engine::DataFolder::SetOverride(mData);
    engine::Settings::Shared().SetInt(GameController::LONGPRESS_TIP_SHOWN, 1);

    app::DefineAllSettings(mConfig);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Load reads the file.
    std::ofstream(mData / "test-config.json") << kHouseAds;
    ASSERT_TRUE(mConfig.Load(mData / "test-config.json"));
    engine::Application::ApplyConfig(mConfig);
    mHarness = std::make_unique<SdlEngineHarness>(SmallWindow(540, 960));
    ASSERT_TRUE(mHarness->backend.isOpen()) << mHarness->backend.lastError();
    // The services are made before the scene is loaded, so they are in place when its objects
    // first run.
    mPlatform = std::make_unique<app::PlatformServices>(mConfig);
    app::RegisterGameScenes(mHarness->engine.world());
    ASSERT_TRUE(mHarness->engine.world().LoadSceneNow(app::kFirstSceneName));
    ASSERT_TRUE(RunUntil([this] { return Controller() != nullptr; })) << "the game scene never came";
  }
  void TearDown() override {
    // GoogleTest runs TearDown even when an ASSERT in SetUp failed, so the harness may never have
    // been made. When it was, the order matters: the world shuts down first, then requests still
    // under way get up to five seconds to finish while the platform services exist, and only then
    // do the services and the harness go.
    if (mHarness) {
      mHarness->engine.world().Shutdown();
      engine::Http::Shared().WaitUntilIdle(std::chrono::seconds(5));
    }
    mPlatform.reset();
    mHarness.reset();
    engine::Localization::Shared().SetLanguage(engine::Localization::kEnglish);
    engine::Application::Reset();
    engine::DataFolder::ClearOverride();
    std::filesystem::remove_all(mData);
    engine::Log::SetStderrEnabled(true);
  }

  GameController* Controller() const { return mHarness->engine.world().FindObjectOfType<GameController>(); }
  // Dereferences without a check, which holds because SetUp does not succeed until a controller
  // has been found.
  GameController& Hub() const { return *Controller(); }
  engine::GameObject* Find(const std::string& path) const { return mHarness->engine.world().Find(path); }
  // A path that finds nothing counts as inactive, so a wait for an ad to vanish also ends when its
  // object does not exist.
  bool IsActive(const std::string& path) const {
    engine::GameObject* object = Find(path);
    return object && object->activeInHierarchy();
  }
  // Frames until `done`, at most ten seconds of real time (the backend's clock).
  bool RunUntil(const std::function<bool()>& done) {
    // The condition is tested before the first frame, so one that already holds runs no frame at
    // all. The deadline is looked at only between frames, so one slow frame can overrun the ten
    // seconds.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      mHarness->engine.RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Frames until the screen has slid to its place (0, 0).
  bool RunUntilOnScreen(const std::string& screen) {
    return RunUntil([this, screen] {
      engine::GameObject* object = Find("Canvas/" + screen);
      // The comparison is exact: a panel at (0.5, 0) is still sliding. A screen that does not
      // exist yet counts as not arrived.
      return object && object->GetComponent<engine::RectTransform>()->anchoredPosition() == engine::Vector2{0, 0};
    });
  }
  // A failed ASSERT returns from Click alone; the calling function goes on to its next line.
  void Click(const std::string& button) { ASSERT_TRUE(engine::EventSystem::Current().Click(button)) << button; }

  // A quiz round on the game screen, with its three ads asked for.
  void StartQuizRound() {
    Click("SkipButton");
    ASSERT_TRUE(RunUntil([this] { return Hub().currentWindow() == Windows::MODE_SELECTION_SCREEN; }));
    // The round's start is what asks for the ads, so the rules have to be there before PlayButton
    // is clicked.
    ASSERT_TRUE(RunUntil([] { return Rules::IsCreated() && Rules::getInstance().IsConfigFetched(); }));
    ASSERT_TRUE(RunUntilOnScreen("GameSelectionPanel"));
    Click("PlayQuizButton");
    ASSERT_TRUE(RunUntilOnScreen("MainMenuUIPanel"));
    Click("PlayButton");
    ASSERT_TRUE(RunUntilOnScreen("GameUIPanel"));
    ASSERT_TRUE(Hub().isRoundActive);
    // The picture shows the round settled: the menu gone, the answer box's opening flash over.
    ASSERT_TRUE(RunUntil([this] {
      // The menu may leave to either side, hence the absolute value: one canvas width or more left
      // or right counts as gone.
      return std::abs(Find("Canvas/MainMenuUIPanel")->GetComponent<engine::RectTransform>()->anchoredPosition().x) >=
             app::ui::kCanvasWidth;
    }));
    ASSERT_TRUE(RunUntil([this] {
      return Find("Canvas/GameUIPanel/TopAnswerParchment")->GetComponent<engine::Image>()->color() ==
             engine::Color::White();
    }));
  }

  // Two frames run first so that the latest change reaches the picture. The result is the
  // reference CaptureFrame hands out, not a copy, so finish with one picture before shooting the
  // next. A failed save is reported but does not stop the pixel checks.
  const engine::SdlPixels& Shoot(const std::string& fileName) {
    mHarness->RunFrames(2);
    const engine::SdlPixels& image = mHarness->CaptureFrame();
    EXPECT_TRUE(engine::SdlScreenshot::SavePng(image, ScreenshotPath(fileName)));
    return image;
  }

  // Every shown, non-empty text under `root` has pixels of its own colour
  // inside its rectangle: its glyphs were drawn.
  static void ExpectTextsDrawn(const engine::GameObject& root, const engine::SdlPixels& image) {
    int shown = 0;
    std::vector<std::string> missing;
    for (engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
      if (!text->isActiveAndEnabled() || text->text().empty()) continue;
      ++shown;
      const engine::Rect r = text->gameObject().GetComponent<engine::RectTransform>()->screenRect();
      int ink = 0;
      // The rectangle is clipped to the picture so that no pixel outside it is read: in a picture
      // 540 wide, a text from x = -3.5 to 541.2 is scanned from 0 up to, but not including, 540.
      for (int y = std::max(0, static_cast<int>(r.yMin())); y < std::min(image.height, static_cast<int>(r.yMax())); ++y)
        for (int x = std::max(0, static_cast<int>(r.xMin())); x < std::min(image.width, static_cast<int>(r.xMax()));
             ++x)
          ink += NearColor(image.AtScreenPoint(x, y), text->drawColor(), 24) ? 1 : 0;
      // A dozen near-matching pixels are enough to count as drawn. A text lying wholly outside the
      // picture has none and is listed as missing.
      if (ink < 12) missing.push_back(text->gameObject().name() + " \"" + text->text() + "\"");
    }
    // At least three texts must have been looked at; otherwise a view showing none would pass with
    // an empty list.
    EXPECT_GT(shown, 2) << root.name() << " shows its texts";
    EXPECT_TRUE(missing.empty()) << root.name() << ": no glyphs for " << ::testing::PrintToString(missing);
  }
  // The corner of the screen, outside the ad's window, is darkened by its veil.
  static void ExpectGameVeiled(const engine::SdlPixels& image) {
    // The three channels together must stay below 270, so (100, 90, 70) with its sum of 260 passes
    // and a mid grey of (128, 128, 128) does not.
    const auto corner = image.AtScreenPoint(8, 8);
    EXPECT_LT(corner.r + corner.g + corner.b, 3 * 90) << "the game under a full-screen ad is veiled";
  }

  engine::ScopedLogCapture log;
  std::filesystem::path mData;
  engine::Config mConfig;
  std::unique_ptr<SdlEngineHarness> mHarness;
  std::unique_ptr<app::PlatformServices> mPlatform;
};

// The ads take turns on one screen: each picture is taken and checked, and the ad removed, before
// the next is opened. The rewarded ad is still open at the end, and TearDown shuts the world down
// with it.
TEST_F(HouseAdScreenshotsTest, EachAdFormOverTheGame) {
  ASSERT_NO_FATAL_FAILURE(StartQuizRound());
  AdmobAdNetwork& adapter = AdmobAdNetwork::getInstance();
  ASSERT_TRUE(RunUntil(
      [&] { return adapter.IsBannerAdLoaded() && adapter.IsInterstitialAdLoaded() && adapter.IsRewardedAdLoaded(); }));

  Hub().ShowBannerAd();
  ASSERT_TRUE(RunUntil([this] { return IsActive("HouseAdCanvas/HouseAdBanner"); }));
  const engine::SdlPixels& banner = Shoot("house_ad_banner.png");
  ExpectTextsDrawn(*Find("HouseAdCanvas/HouseAdBanner"), banner);
  // The game's own read-outs and the question stand clear of the strip.
  const engine::RectTransform& stripRect = *Find("HouseAdCanvas/HouseAdBanner")->GetComponent<engine::RectTransform>();
  // Kept by value, because the strip's height is needed again after the banner has been disposed.
  const engine::Rect strip = stripRect.screenRect();
  // Screen pixels per canvas unit: a strip 111 units high that is drawn 75 pixels high gives about
  // 0.676.
  const float pixelsPerUnit = strip.height / stripRect.sizeDelta().y;
  const char* readOuts[] = {"Life1", "Life2", "Life3", "TimerPill", "CoinCounter", "GemStonePanel", "QuestionPanel"};
  std::vector<engine::Vector2> withBanner;
  for (const char* name : readOuts) {
    const engine::Rect r = Find(std::string("Canvas/GameUIPanel/") + name)->GetComponent<engine::RectTransform>()->screenRect();
    withBanner.push_back({r.x, r.y});
    // Clear means wholly below or wholly above the strip; sharing an edge is allowed.
    EXPECT_TRUE(r.yMax() <= strip.yMin() || r.yMin() >= strip.yMax()) << name << " lies under the banner";
  }
  Hub().DisposeBannerAd();
  ASSERT_TRUE(RunUntil([this] { return !IsActive("HouseAdCanvas/HouseAdBanner"); }));
  mHarness->RunFrames(2);
  // Without it they return to the top, by the banner's height.
  for (size_t i = 0; i < std::size(readOuts); ++i) {
    const engine::Rect r =
        Find(std::string("Canvas/GameUIPanel/") + readOuts[i])->GetComponent<engine::RectTransform>()->screenRect();
    // Y grows upwards, so a positive difference is a rise. The shift is the strip's height plus a
    // gap of 8 canvas units: with 75 pixels and 0.676 pixels per unit, about 80.4 pixels, give or
    // take one.
    EXPECT_NEAR(r.y - withBanner[i].y, strip.height + 8 * pixelsPerUnit, 1.0f) << readOuts[i];
  }

  ASSERT_TRUE(AdManager::getInstance(AdManager::HostObject()).ShowAd(AdConstants::AdType::INTERSTITIAL));
  ASSERT_TRUE(RunUntil([this] { return IsActive("HouseAdCanvas/HouseAdFullScreen"); }));
  const engine::SdlPixels& interstitial = Shoot("house_ad_interstitial.png");
  ExpectTextsDrawn(*Find("HouseAdCanvas/HouseAdFullScreen"), interstitial);
  ExpectGameVeiled(interstitial);
  // Disposing removes the ad without sitting out its five-second countdown, and the round must be
  // uncovered for the answer button below.
  Hub().DisposeInterstitialAd();
  ASSERT_TRUE(RunUntil([this] { return !IsActive("HouseAdCanvas/HouseAdFullScreen"); }));

  Click("AnswerAdButton");
  // This frame lets the consent dialog come up before its OK button is clicked.
  mHarness->RunFrames(1);
  Click("DialogCanvas/DialogPanel/Window/DialogOkButton");
  ASSERT_TRUE(RunUntil([this] { return IsActive("HouseAdCanvas/HouseAdFullScreen"); }));
  const engine::SdlPixels& rewarded = Shoot("house_ad_rewarded.png");
  ExpectTextsDrawn(*Find("HouseAdCanvas/HouseAdFullScreen"), rewarded);
  ExpectGameVeiled(rewarded);
}

}  // namespace
