#pragma once
// The house ads' objects, on their own canvas "HouseAdCanvas" (sort order
// 5: over the screens of "Canvas" at 0, under the dialogs of
// "DialogCanvas" at 10, so that a consent dialog is never hidden by an ad):
//
//   "HouseAdBanner"       the banner strip at the top (a button: follow it),
//                         with "BannerIcon", "BannerLineText",
//                         "BannerPlayBadge" and "BannerTestAdMark"
//   "HouseAdFullScreen"   a veil over the game that keeps touches off it,
//                         holding the window "HouseAdWindow" (a button:
//                         follow the ad) with "AdFormatText",
//                         "HeadlineRibbon/TitleText", "Illustration",
//                         "FactText", "CallToAction/Text", "CountdownText",
//                         "CountdownBar/Fill", "CountdownBadge/Text",
//                         "HouseAdCloseButton" (its mark "CloseMark")
//                         and "TestAdMark"
//
// All of it starts hidden; the HouseAdView on the canvas shows what the
// running game's house-ad network has on screen.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace app {

class HouseAdView;

inline constexpr int kHouseAdCanvasOrder = 5;

struct HouseAdViewObjects {
  HouseAdView* view = nullptr;           // on "HouseAdCanvas"
  engine::GameObject* banner = nullptr;  // "HouseAdBanner"
};

HouseAdViewObjects BuildHouseAdView(engine::Scene& scene);

}  // namespace app
