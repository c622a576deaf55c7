/*
 * Copies the house-ad network's snapshot onto the scene's widgets once a frame and passes taps
 * back. LateUpdate fetches the snapshot, and Show splits it between the banner strip and the
 * full-screen panel. Texts travel as English keys: InLanguage translates them, then Say converts
 * the result for the font on screen. Because this runs each frame, the small helpers compare
 * before they write to a widget. The only timing kept here is the countdown's starting length,
 * which the progress bar divides by.
 */
#include "ads/HouseAdView.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/mobileads/HouseAdFrameDriver.h"
#include "services/mobileads/HouseAdPresentation.h"
#include "shell/LocalizedText.h"
#include "shell/UnicodeToKrutidev.h"

namespace app {
namespace {

using services::AdFormat;
using services::HouseAdCreativeKind;

void SetActive(engine::GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

void SetText(engine::Text* text, const std::string& value) {
  if (text && text->text() != value) text->SetText(value);
}

std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Rounds up, so 4.2 seconds read as 5. The 1e-9 absorbs rounding noise: 3.0000000001 gives 3, not
// 4. Negative time counts as 0.
int WholeSecondsLeft(double seconds) { return static_cast<int>(std::ceil(std::max(0.0, seconds) - 1e-9)); }

}  // namespace

HouseAdView::HouseAdView(Objects objects, services::HouseAdPresentation* presentation)
    : mObjects(objects), mPresentation(presentation) {}

// Fills the wording in two steps: with 4.2 seconds left, "{0} s" becomes "5 s", which then goes
// into the sentence as "You can close this ad in 5 s". The rewarded format is settled first, so
// such an ad never gets the line about the close mark, even when closable. Without a lookup the
// key itself is the wording.
std::string HouseAdView::CountdownLine(const services::HouseFullScreenPanel& panel, const Lookup& say) {
  const auto words = [&say](const std::string& key) { return say ? say(key) : key; };
  const auto with = [](std::string wording, const std::string& value) {
    const std::size_t at = wording.find("{0}");
    if (at != std::string::npos) wording.replace(at, 3, value);
    return wording;
  };
  const std::string seconds = with(words("{0} s"), std::to_string(WholeSecondsLeft(panel.secondsLeft)));
  if (panel.format == AdFormat::Rewarded) {
    if (panel.rewardEarned) return words("Reward earned! You can close the ad.");
    return with(words("Reward in {0} \xC2\xB7 closing now earns nothing"), seconds);  // U+00B7, a middle dot
  }
  if (panel.closable) return words("Tap \xC3\x97 to return to the game");  // U+00D7, the close mark
  return with(words("You can close this ad in {0}"), seconds);
}

std::string HouseAdView::InLanguage(const std::string& key) const {
  return engine::Localization::Shared().Translate(key);
}

// The conversion comes before SetText's comparison because the widget holds the converted string;
// comparing the Unicode one would rewrite Hindi texts each frame.
void HouseAdView::Say(engine::Text* text, const std::string& unicode) {
  if (!text) return;
  const bool hindi = LocalizedText::IsHindiShown();
  SetText(text, hindi ? UnicodeToKrutidev::UnicodeToKrutiDev(unicode) : unicode);
  LocalizedText::UseDisplayFont(*text, hindi, mLatinFontOf[text]);
}

std::string HouseAdView::CallToAction(HouseAdCreativeKind kind) {
  return kind == HouseAdCreativeKind::PuzzlePromotion ? "Play the puzzle" : "Play the quiz";
}

std::string HouseAdView::IllustrationFor(const services::HouseFullScreenPanel& panel) {
  // The first word of the creative found here picks its picture: the
  // animals of the game for the parks and places they live in.
  static const struct {
    const char* word;
    const char* picture;
  } kPictures[] = {
      {"rhinoceros", "Droppables/3"},    {"tiger", "Droppables/1"},     {"lion", "Droppables/4"},
      {"elephant", "Droppables/2"},      {"panda", "Droppables/5"},     {"blackbuck", "Droppables/6"},
      {"mountain", "Droppables/5"},                                      // the red panda of the eastern Himalaya
      {"national park", "Droppables/1"}, {"rajasthan", "Droppables/6"},  // the blackbuck of the Thar
      {"ganga", "Droppables/2"},
  };
  if (panel.kind == HouseAdCreativeKind::PuzzlePromotion) return "TouchAndHold";  // drag the states
  const std::string words = LowerCase(panel.headline + " " + panel.text);
  // The order of the rows decides, not the order of words in the creative: elephants in a national
  // park give Droppables/2, since the elephant row comes before the park row. Parts of words match
  // too, so "tigers" finds "tiger".
  for (const auto& entry : kPictures)
    if (words.find(entry.word) != std::string::npos) return entry.picture;
  return "Droppables/2";
}

// Objects that are null or carry no Button are passed over. The closing Show with an empty
// snapshot hides the ads before the first LateUpdate brings a real one.
void HouseAdView::Awake() {
  const auto bind = [](engine::GameObject* object, auto handler) {
    if (engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr)
      button->onClick.AddListener(handler);
  };
  bind(mObjects.banner, [this] { BannerClicked(); });
  bind(mObjects.window, [this] { FullScreenAdClicked(); });
  bind(mObjects.closeButton, [this] { CloseClicked(); });
  Show({});
}

void HouseAdView::OnEnable() {
  if (mPresentation) engine::Engine::Current().System<services::HouseAdFrameDriver>().Drive(mPresentation);
}

void HouseAdView::OnDisable() {
  // The network may end with the scene; the engine must not run it after.
  if (mPresentation) engine::Engine::Current().System<services::HouseAdFrameDriver>().Drive(nullptr);
}

void HouseAdView::LateUpdate() { Show(mPresentation ? mPresentation->Screen() : services::HouseAdScreen{}); }

void HouseAdView::Show(const services::HouseAdScreen& screen) {
  ShowBanner(screen.banner);
  ShowFullScreen(screen.fullScreen);
}

void HouseAdView::ShowBanner(const services::HouseBannerStrip& banner) {
  SetActive(mObjects.banner, banner.visible);
  if (!banner.visible) return;
  if (engine::RectTransform* rect = mObjects.bannerRect) {
    const bool top = banner.position == services::AdPosition::Top;
    // One point serves as both anchors and as pivot, so position (0, 0) puts the strip flush
    // against the top or bottom edge, centred across.
    const engine::Vector2 edge{0.5f, top ? 1.0f : 0.0f};
    // Whole canvas units: the desktop renderer drops the texts of a strip
    // with a fractional size.
    const engine::Vector2 size{std::round(static_cast<float>(banner.size.widthDp) * kCanvasUnitsPerDp),
                               std::round(static_cast<float>(banner.size.heightDp) * kCanvasUnitsPerDp)};
    // A 320 x 50 dp banner becomes 711 x 111 units. The rectangle is written only when the edge or
    // the size has changed.
    if (rect->anchorMin() != edge || rect->sizeDelta() != size) {
      rect->SetAnchors(edge, edge);
      rect->SetPivot(edge);
      rect->SetAnchoredPosition({0, 0});
      rect->SetSizeDelta(size);
    }
  }
  Say(mObjects.bannerLine, InLanguage(banner.line));
  SetActive(mObjects.bannerTestAdMark, banner.testAd);
}

void HouseAdView::ShowFullScreen(const services::HouseFullScreenPanel& panel) {
  SetActive(mObjects.fullScreen, panel.visible);
  if (!panel.visible) {
    // Without this reset the next ad's bar would be measured against the previous ad's length.
    mCountdownSeconds = 0;
    return;
  }
  if (mCountdownSeconds <= 0) mCountdownSeconds = panel.secondsLeft;

  const bool rewarded = panel.format == AdFormat::Rewarded;
  Say(mObjects.formatLabel, InLanguage(rewarded ? "Rewarded ad" : "Ad"));
  if (engine::RectTransform* badge = mObjects.formatBadge) {
    // Half the width is added because the position marks the badge's middle: 34 + 84 = 118 for the
    // wide badge, 34 + 38 = 72 for the narrow one.
    const float width = rewarded ? 168.0f : 76.0f;  // canvas units; the badge starts 34 units from the edge
    badge->SetAnchoredPosition({34 + width / 2, badge->anchoredPosition().y});
    badge->SetSizeDelta({width, badge->sizeDelta().y});
  }
  Say(mObjects.headline, InLanguage(panel.headline));
  Say(mObjects.factText, InLanguage(panel.text));
  Say(mObjects.callToAction, InLanguage(CallToAction(panel.kind)));
  Say(mObjects.countdownText, CountdownLine(panel, [this](const std::string& key) { return InLanguage(key); }));
  SetActive(mObjects.fullScreenTestAdMark, panel.testAd);

  // The close button comes once it works; until then its place counts down.
  SetActive(mObjects.closeButton, panel.closable);
  SetActive(mObjects.countdownBadge, !panel.closable);
  SetText(mObjects.countdownBadgeText, std::to_string(WholeSecondsLeft(panel.secondsLeft)));
  ShowCountdownBar(panel);

  const std::string picture = IllustrationFor(panel);
  // The sprite is looked up only when the name changes, and the name is recorded only once a
  // sprite has been set.
  if (mObjects.illustration && mObjects.picture && picture != mShownIllustration) {
    mObjects.illustration->SetSprite(mObjects.picture(picture));
    mShownIllustration = picture;
  }
}

void HouseAdView::ShowCountdownBar(const services::HouseFullScreenPanel& panel) {
  if (!mObjects.countdownBarFill) return;
  // With a length of 10 seconds and 7.5 left, done is 0.25 and the fill covers the left quarter of
  // its track. A length of 0 gives a full bar and avoids the division. The clamp covers a snapshot
  // with more time left than the recorded length.
  const double done = mCountdownSeconds > 0 ? std::clamp(1.0 - panel.secondsLeft / mCountdownSeconds, 0.0, 1.0) : 1.0;
  mObjects.countdownBarFill->SetAnchors({0, 0}, {static_cast<float>(done), 1});
}

// Nothing is hidden here: the panel goes away when a later snapshot says it is no longer visible.
void HouseAdView::CloseClicked() {
  if (mPresentation) mPresentation->Close();
}

void HouseAdView::BannerClicked() {
  if (mPresentation) mPresentation->ClickBanner();
}

void HouseAdView::FullScreenAdClicked() {
  if (mPresentation) mPresentation->ClickFullScreenAd();
}

}  // namespace app
