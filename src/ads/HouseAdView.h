#pragma once
// Draws the house-ad network's ads in the game: every frame (after all the
// game's updates) it takes the network's snapshot and shows, hides and
// fills the banner strip and the full-screen panel built by
// HouseAdViewBuilder. Taps go back to the network: the banner and the
// panel follow the ad (ClickBanner, ClickFullScreenAd), the close button
// closes the full-screen ad.
//
// While it lives it also makes the engine run the network once a frame
// (HouseAdFrameDriver), so that loads finish and countdowns advance while
// the game scene is up. Without a network (a scene built with no platform
// services) everything stays hidden.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/Component.h"
#include "services/mobileads/HouseAdScreen.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace services {
class HouseAdPresentation;
}

namespace app {

class HouseAdView : public engine::Component {
 public:
  // The objects the view fills; the builder makes them.
  struct Objects {
    engine::GameObject* banner = nullptr;  // "HouseAdBanner", a button: follow the banner
    engine::RectTransform* bannerRect = nullptr;
    engine::Text* bannerLine = nullptr;
    engine::GameObject* bannerTestAdMark = nullptr;

    engine::GameObject* fullScreen = nullptr;      // "HouseAdFullScreen": the veil and the window
    engine::GameObject* window = nullptr;          // "HouseAdWindow", a button: follow the ad
    engine::RectTransform* formatBadge = nullptr;  // as wide as its word
    engine::Text* formatLabel = nullptr;           // "Ad" or "Rewarded ad"
    engine::Text* headline = nullptr;
    engine::Image* illustration = nullptr;
    engine::Text* factText = nullptr;
    engine::Text* callToAction = nullptr;
    engine::Text* countdownText = nullptr;
    engine::RectTransform* countdownBarFill = nullptr;  // stretched over its track as the countdown runs
    engine::GameObject* countdownBadge = nullptr;       // the seconds, where the close button comes
    engine::Text* countdownBadgeText = nullptr;
    engine::GameObject* closeButton = nullptr;  // "HouseAdCloseButton"
    engine::GameObject* fullScreenTestAdMark = nullptr;
    // The packaged picture of a resource name under "Sprites/" (the UI kit's).
    std::function<std::shared_ptr<const engine::Sprite>(const std::string& resource)> picture;
  };

  // The banner's size on the 800-unit-wide canvas: a phone 360 dp wide
  // fills the canvas width, so one dp is 800 / 360 canvas units.
  static constexpr float kCanvasUnitsPerDp = 800.0f / 360.0f;

  // `presentation` is not owned and may be nullptr (no ads).
  HouseAdView(Objects objects, services::HouseAdPresentation* presentation);

  // The text of a key (the English text itself) in the game's language, in
  // Unicode; the view converts it for the display font in Hindi.
  using Lookup = std::function<std::string(const std::string& key)>;

  // Texts the player reads under the full-screen ad: the countdown line
  // and the call to action. Whole seconds, rounded up. The line's wording
  // comes through `say` ("{0}" stands for the seconds).
  static std::string CountdownLine(const services::HouseFullScreenPanel& panel, const Lookup& say = {});
  static std::string CallToAction(services::HouseAdCreativeKind kind);
  // The picture that illustrates a creative (resource name under "Sprites/").
  static std::string IllustrationFor(const services::HouseFullScreenPanel& panel);

  // Shows `screen` at once (LateUpdate does it every frame from the network).
  void Show(const services::HouseAdScreen& screen);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void ShowBanner(const services::HouseBannerStrip& banner);
  void ShowFullScreen(const services::HouseFullScreenPanel& panel);
  void ShowCountdownBar(const services::HouseFullScreenPanel& panel);
  void CloseClicked();
  void BannerClicked();
  void FullScreenAdClicked();

  // Shows `unicode` (English, or Hindi in Unicode) on `text`, converted for
  // the display font and in it while the language is Hindi.
  void Say(engine::Text* text, const std::string& unicode);
  // A creative's or the view's own text in the game's language (Unicode).
  std::string InLanguage(const std::string& key) const;

  Objects mObjects;
  // The Latin font of each text the view has switched to the display font.
  std::unordered_map<engine::Text*, std::optional<std::string>> mLatinFontOf;
  services::HouseAdPresentation* mPresentation;
  // The countdown's length, taken from the first snapshot of the ad on
  // screen (seconds; 0 while no full-screen ad shows).
  double mCountdownSeconds = 0;
  std::string mShownIllustration;
};

}  // namespace app
