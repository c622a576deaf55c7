/*
 * Builds the two forms of a house ad, a banner and a full-screen window, on a canvas of their own,
 * and puts the HouseAdView that drives them on that canvas. The helpers create the widgets and
 * record in one HouseAdView::Objects those the view needs; the view is added only when that record
 * is complete. Both forms start hidden, and several labels start empty because their words depend
 * on the ad. No click listeners are added here.
 */
#include "app/scene/HouseAdViewBuilder.h"

#include "ads/HouseAdView.h"
#include "app/PlatformServices.h"
#include "app/scene/UiKit.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/mobileads/HouseAdNetwork.h"
#include "shell/LocalizedText.h"

namespace app {
namespace {

using ui::UiRect;

// The house ads' own colours, next to the game's palette.
constexpr engine::Color kAdVeil = engine::Color::FromBytes(10, 18, 36, 214);  // darker than a dialog's veil
constexpr engine::Color kAdBadgeGold = engine::Color::FromBytes(255, 196, 0);
constexpr engine::Color kTestAdMark = engine::Color::FromBytes(40, 40, 48, 225);
constexpr engine::Color kHalo = engine::Color::FromBytes(255, 226, 160, 150);  // a soft glow behind the picture
constexpr engine::Color kBarTrack = engine::Color::FromBytes(74, 44, 20, 40);

constexpr float kTagPixelsPerUnit = 480;           // the panel's 48-pixel borders become 10 canvas units
constexpr engine::Vector2 kWindowSize{700, 1060};  // canvas units
constexpr engine::Vector2 kCornerButtonSize{84, 84};
constexpr engine::Vector2 kCornerButtonPlace{-64, -62};  // from the window's top-right corner

// Creates the label without text; the caller adds a LocalizedText or keeps the pointer so that the
// words can be set later.
engine::Text& AddLabel(engine::GameObject& parent, const std::string& name, const UiRect& rect, int size,
                       engine::Color color, bool bold,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
  return *ui::CreateLabel(parent, name, rect, "", {size, color, alignment, bold}).GetComponent<engine::Text>();
}

// A small rounded tag with a centred word ("Ad", "Test Ad"): the game's
// panel drawn with thin borders and tinted.
struct Tag {
  engine::GameObject* object = nullptr;
  engine::Text* word = nullptr;  // on the child "Text"
};
Tag CreateTag(engine::GameObject& parent, const std::string& name, const UiRect& rect, engine::Color fill,
              const char* word, int size, engine::Color ink) {
  engine::GameObject& tag = ui::CreateElement(parent, name, rect);
  ui::AddImage(tag, ui::Picture("UI/Panel", kTagPixelsPerUnit), fill);
  engine::Text& text = AddLabel(tag, "Text", UiRect::Stretch(0), size, ink, true);
  // The label was created empty, so Refresh is called at once to put the word in it.
  text.gameObject().AddComponent<LocalizedText>(word).Refresh();
  return {&tag, &text};
}

void BuildBanner(engine::GameObject& canvas, HouseAdView::Objects& objects) {
  // Placed and sized from the banner's own position and size when it shows.
  engine::GameObject& banner = ui::CreatePanel(canvas, "HouseAdBanner", UiRect::Top({0, 0}, {711, 111}));
  // The whole banner is the button. The play badge below is only a picture with a word and has no
  // button of its own.
  banner.AddComponent<engine::Button>();
  objects.banner = &banner;
  objects.bannerRect = banner.GetComponent<engine::RectTransform>();

  ui::AddImage(ui::CreateElement(banner, "BannerIcon", UiRect::AtAnchor({0, 0.5f}, {66, 0}, {86, 86})),
               ui::Picture("Droppables/1"));
  // Between the icon (115 units from the left) and the badge (165 from the right).
  UiRect lineRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-25, 0}, {-280, -20}};
  objects.bannerLine = &AddLabel(banner, "BannerLineText", lineRect, ui::type::kBody - 2, ui::palette::kInk, true,
                                 engine::TextAnchor::MiddleLeft);
  // The line changes with the ad, so its size adapts to the width left between icon and badge.
  objects.bannerLine->SetResizeTextForBestFit(true);
  objects.bannerLine->SetBestFitRange(ui::type::kCaption - 4, ui::type::kBody - 2);

  engine::GameObject& play =
      ui::CreateElement(banner, "BannerPlayBadge", UiRect::AtAnchor({1, 0.5f}, {-86, 2}, {140, 70}));
  ui::AddImage(play, ui::ButtonPicture(ui::ButtonStyle::Orange));
  UiRect playText = UiRect::Stretch(0);
  playText.position = {0, 3};
  AddLabel(play, "Text", playText, ui::type::kCaption, ui::palette::kOnButton, true)
      .gameObject()
      .AddComponent<LocalizedText>("PLAY")
      .Refresh();

  CreateTag(banner, "BannerAdBadge", UiRect::AtAnchor({0, 1}, {30, -16}, {44, 26}), kAdBadgeGold, "Ad", 16,
            ui::palette::kInk);
  // Centred 15 below the top edge and 26 high, so it covers the strip from 2 to 28 units down.
  // Only its object is kept, since its word is fixed.
  objects.bannerTestAdMark = CreateTag(banner, "BannerTestAdMark", UiRect::AtAnchor({0.5f, 1}, {0, -15}, {120, 26}),
                                       kTestAdMark, "Test Ad", 16, engine::Color::White())
                                 .object;
  // The canvas stays active and only the banner is switched off, so the view on the canvas is not
  // switched off with it.
  banner.SetActive(false);
}

// Puts the close button and the countdown badge on exactly the same spot. Both are left active,
// with the badge drawn over the button because it is created later, so the code that receives the
// objects has to choose which one shows.
void BuildCornerButtons(engine::GameObject& window, HouseAdView::Objects& objects) {
  // The place is the centre of the square: 64 in and 62 down with a half size of 42 leaves 22 free
  // at the right and 20 at the top.
  const UiRect corner = UiRect::AtAnchor({1, 1}, kCornerButtonPlace, kCornerButtonSize);
  const ui::ButtonWidget close =
      ui::CreateButtonWidget(window, "HouseAdCloseButton", corner, ui::ButtonStyle::Red, "\xC3\x97");  // U+00D7
  // A mark, not a caption: the same in every language.
  engine::Text& mark = *close.caption;
  mark.gameObject().SetName("CloseMark");
  // With best fit on, the text would pick its own size and the fixed one set next would not hold.
  mark.SetResizeTextForBestFit(false);
  mark.SetFontSize(ui::type::kTitle + 6);
  objects.closeButton = close.object;

  engine::GameObject& badge = ui::CreateElement(window, "CountdownBadge", corner);
  ui::AddImage(badge, ui::ButtonPicture(ui::ButtonStyle::Blue));
  UiRect secondsRect = UiRect::Stretch(0);
  secondsRect.position = {0, 3};
  objects.countdownBadgeText = &AddLabel(badge, "Text", secondsRect, ui::type::kHeading, ui::palette::kOnButton, true);
  objects.countdownBadge = &badge;
}

void BuildCountdown(engine::GameObject& window, HouseAdView::Objects& objects) {
  // The box spans -380 to -428 from the window's centre; the bar under it starts at -444.
  objects.countdownText = &AddLabel(window, "CountdownText", UiRect::Centered({0, -404}, {620, 48}),
                                    ui::type::kCaption + 2, ui::palette::kInkSoft, false);
  objects.countdownText->SetResizeTextForBestFit(true);
  objects.countdownText->SetBestFitRange(ui::type::kCaption - 4, ui::type::kCaption + 2);

  engine::GameObject& track = ui::CreateElement(window, "CountdownBar", UiRect::Centered({0, -452}, {560, 16}));
  ui::AddImage(track, nullptr, kBarTrack);
  // Anchored to the track's left edge at full height, with the pivot on the left and no width. It
  // starts empty and grows to the right when widened; a full bar is 560 wide, like the track.
  engine::GameObject& fill = ui::CreateElement(track, "Fill", UiRect{{0, 0}, {0, 1}, {0, 0.5f}, {}, {}});
  ui::AddImage(fill, nullptr, ui::palette::kAccent);
  objects.countdownBarFill = fill.GetComponent<engine::RectTransform>();
}

void BuildFullScreenPanel(engine::GameObject& canvas, HouseAdView::Objects& objects) {
  engine::GameObject& veil = ui::CreateElement(canvas, "HouseAdFullScreen", UiRect::Stretch(0));
  ui::AddImage(veil, nullptr, kAdVeil, true);  // the game under the ad cannot be touched
  objects.fullScreen = &veil;

  // The window is a child of the veil, so hiding the veil hides the whole ad.
  engine::GameObject& window = ui::CreatePanel(veil, "HouseAdWindow", UiRect::Centered({0, 0}, kWindowSize));
  // The window itself is the button, and the close button is a separate one inside it.
  window.AddComponent<engine::Button>();
  objects.window = &window;

  // The word stays empty here because it depends on the ad's format. The tag covers 34 to 202 from
  // the left and the centred test mark 265 to 435, so they do not meet.
  const Tag format = CreateTag(window, "AdFormatBadge", UiRect::AtAnchor({0, 1}, {118, -62}, {168, 44}), kAdBadgeGold,
                               "", 22, ui::palette::kInk);
  objects.formatBadge = format.object->GetComponent<engine::RectTransform>();
  objects.formatLabel = format.word;
  // CreateTag names its label "Text"; the new name sets this one apart from the other labels.
  objects.formatLabel->gameObject().SetName("AdFormatText");
  objects.fullScreenTestAdMark = CreateTag(window, "TestAdMark", UiRect::AtAnchor({0.5f, 1}, {0, -62}, {170, 40}),
                                           kTestAdMark, "Test Ad", 22, engine::Color::White())
                                     .object;
  BuildCornerButtons(window, objects);

  objects.headline =
      ui::CreateTitleRibbonWidget(window, "HeadlineRibbon", UiRect::Top({0, -136}, {560, 108}), "").title;

  // Created before the picture so that it lies behind it. Both share a centre, and 330 against 260
  // leaves a rim of 35 around the picture.
  ui::AddImage(ui::CreateElement(window, "Halo", UiRect::Centered({0, 150}, {330, 330})),
               ui::Picture("UI/CircleHighlighter"), kHalo);
  engine::GameObject& picture = ui::CreateElement(window, "Illustration", UiRect::Centered({0, 150}, {260, 260}));
  objects.illustration = &ui::AddImage(picture, ui::Picture("Droppables/2"));

  // Spans -27 to -217, between the halo's lower edge at -15 and the action's upper edge at -234.
  objects.factText = &AddLabel(window, "FactText", UiRect::Centered({0, -122}, {600, 190}), ui::type::kHeading - 4,
                               ui::palette::kInk, false);
  objects.factText->SetResizeTextForBestFit(true);
  objects.factText->SetBestFitRange(ui::type::kCaption, ui::type::kHeading - 4);

  // Looks like a button but is part of the ad: a tap on it follows the ad.
  engine::GameObject& action = ui::CreateElement(window, "CallToAction", UiRect::Centered({0, -292}, {460, 116}));
  ui::AddImage(action, ui::ButtonPicture(ui::ButtonStyle::Green));
  UiRect actionText = UiRect::Stretch(0);
  actionText.position = {0, 4};
  // Stretched with a margin: the text gets 420 by 100 of the 460 by 116 button.
  actionText.size = {-40, -16};
  objects.callToAction = &AddLabel(action, "Text", actionText, ui::type::kHeading, ui::palette::kOnButton, true);

  BuildCountdown(window, objects);
  // Switched off only after its contents are built; while it is active, its veil takes the touches
  // meant for the game.
  veil.SetActive(false);
}

}  // namespace

HouseAdViewObjects BuildHouseAdView(engine::Scene& scene) {
  engine::GameObject& canvas = ui::CreateRootCanvas(scene, "HouseAdCanvas", kHouseAdCanvasOrder);
  HouseAdView::Objects objects;
  // The view gets a function for loading pictures by name, so it can change the illustration
  // without knowing the UI kit. It captures nothing and may be kept for as long as needed.
  objects.picture = [](const std::string& resource) { return ui::Picture(resource); };
  BuildBanner(canvas, objects);
  BuildFullScreenPanel(canvas, objects);  // over the banner
  const PlatformServices* platform = PlatformServices::Current();
  // Without platform services the view is still created, with a null ad source, so the scene has
  // the same objects either way.
  HouseAdView& view = canvas.AddComponent<HouseAdView>(objects, platform ? &platform->houseAds() : nullptr);
  // The banner is returned beside the view because the scene also uses it to keep the screens'
  // read-outs clear of it.
  return {&view, objects.banner};
}

}  // namespace app
