/*
 * Creates the shared building blocks of the screens: canvas, elements, images, texts, panels,
 * buttons and title ribbons. Larger pieces are made from smaller ones, with CreateElement placing
 * the object and AddImage or AddText giving it something to show. Text comes in two forms: a plain
 * string stays as written until someone changes it, while a TranslatedText from Tr also brings its
 * key, and the label then follows the language. Pictures are looked up in a fixed table, so a new
 * picture must be entered there before it can be used.
 */
#include "app/scene/UiKit.h"

#include <map>

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/LocalizedText.h"

namespace app::ui {
namespace {

// Sizes and borders are in texture pixels. An empty border marks a picture that is drawn whole,
// not sliced.
struct PictureInfo {
  engine::Vector2 sizePixels;
  engine::SpriteBorder borderPixels;
};

// The pictures of tools/pictures, with the sizes and borders they are drawn at.
const std::map<std::string, PictureInfo>& PictureTable() {
  // Built once, on the first call, and shared from then on.
  static const std::map<std::string, PictureInfo> table = [] {
    const engine::SpriteBorder buttonBorder{48, 40, 48, 40};
    std::map<std::string, PictureInfo> t;
    for (const char* name : {"Droppables/1", "Droppables/2", "Droppables/3", "Droppables/4", "Droppables/5",
                             "Droppables/6", "Droppables/7", "Confetti", "Like", "TouchAndHold", "UI/CircleHighlighter"})
      t[name] = {{256, 256}, {}};
    for (const char* name : {"Coin", "Gems/Ruby", "Gems/BlueDiamond", "Gems/RedDiamond", "Heart"})
      t[name] = {{128, 128}, {}};
    t["PlayGamesButton"] = {{720, 144}, {}};
    t["PlayGamesButtonConnecting"] = {{720, 144}, {}};
    t["UI/Panel"] = {{160, 160}, {48, 48, 48, 48}};
    for (const char* name : {"UI/ButtonGreen", "UI/ButtonOrange", "UI/ButtonBlue", "UI/ButtonRed"})
      t[name] = {{256, 112}, buttonBorder};
    t["UI/Parchment"] = {{512, 176}, {72, 40, 72, 40}};
    t["UI/MapMarker"] = {{96, 128}, {}};
    t["UI/PeakMarker"] = {{96, 96}, {}};
    return t;
  }();
  return table;
}

// The caption's text follows the language from now on, shown at once in
// the current one even on a screen that is hidden.
LocalizedText& AttachLocalizedText(engine::GameObject& caption, const std::string& key) {
  auto& localized = caption.AddComponent<LocalizedText>(key);
  localized.Refresh();
  return localized;
}

}  // namespace

TextStyle TitleStyle() { return {type::kTitle, palette::kAccent, engine::TextAnchor::MiddleCenter, true}; }
TextStyle HeadingStyle() { return {type::kHeading, palette::kInk, engine::TextAnchor::MiddleCenter, true}; }
TextStyle BodyStyle() { return {type::kBody, palette::kInk, engine::TextAnchor::MiddleCenter, false}; }
TextStyle CaptionStyle() { return {type::kCaption, palette::kInkSoft, engine::TextAnchor::MiddleCenter, false}; }
TextStyle ButtonCaptionStyle() { return {type::kBody, palette::kOnButton, engine::TextAnchor::MiddleCenter, true}; }

// An unknown name is logged and gives null, which AddImage accepts, so a missing entry costs the
// picture but not the screen. The texture path is the name under "Sprites/": "UI/Panel" is read
// from "Sprites/UI/Panel".
std::shared_ptr<const engine::Sprite> Picture(const std::string& resource, float pixelsPerUnit, engine::Vector2 pivot) {
  const auto found = PictureTable().find(resource);
  if (found == PictureTable().end()) {
    engine::Log::Error("UiKit: no packaged picture named " + resource);
    return nullptr;
  }
  return engine::Sprite::FromTexture(resource, "Sprites/" + resource, found->second.sizePixels, pivot, pixelsPerUnit,
                                     found->second.borderPixels);
}

UiRect UiRect::Centered(engine::Vector2 position, engine::Vector2 size) {
  return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}
// Anchor and pivot both sit on the upper edge, so the position is that of the element's top: y -14
// leaves 14 units above it. Bottom mirrors this, with positive y pointing into the parent.
UiRect UiRect::Top(engine::Vector2 position, engine::Vector2 size) {
  return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, position, size};
}
UiRect UiRect::Bottom(engine::Vector2 position, engine::Vector2 size) {
  return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, position, size};
}
// With the anchors on opposite corners, the size is added to the parent's own. An inset of 8 gives
// -16 each way, so a label in a 420 by 76 pill measures 404 by 60.
UiRect UiRect::Stretch(float inset) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-2 * inset, -2 * inset}}; }
// The pivot stays in the middle, so the position is that of the element's centre even when the
// anchor is on an edge: x 40 with a width of 64 starts 8 units in from the left.
UiRect UiRect::AtAnchor(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
  return {anchor, anchor, {0.5f, 0.5f}, position, size};
}

std::shared_ptr<const engine::Sprite> ButtonPicture(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Green:
      return Picture("UI/ButtonGreen");
    case ButtonStyle::Orange:
      return Picture("UI/ButtonOrange");
    case ButtonStyle::Blue:
      return Picture("UI/ButtonBlue");
    case ButtonStyle::Red:
      return Picture("UI/ButtonRed");
  }
  // Reached only by a value outside the four styles. Leaving out a default case lets compiler
  // warnings point at a style added without a picture.
  return nullptr;
}

// The translation is made now, in the current language; the key travels along so that it can be
// made again later.
TranslatedText Tr(const std::string& key) { return {key, engine::Localization::Shared().Translate(key)}; }

engine::GameObject& CreateRootCanvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
  engine::GameObject& object = scene.CreateGameObject(name);
  object.SetLayer(5);  // "UI"
  auto& canvas = object.AddComponent<engine::Canvas>();
  // Layouts can therefore count on x from -400 to 400, while the height varies with the window's
  // shape.
  canvas.SetReferenceResolution(kReferenceResolution, 0);  // follow the width: always 800 units wide
  // In a window wider than a phone the screens keep the phone's shape in a
  // column at the left edge, and the map fills the rest of the window, its
  // middle clear of the column.
  canvas.SetKeepReferenceShape(true);
  canvas.SetColumnAlignment(0);
  canvas.SetSortingOrder(sortingOrder);
  object.AddComponent<engine::RectTransform>();
  return object;
}

// The parent owns the new child, and the reference is for setting it up. The rect's anchors,
// pivot, position and size are all set here, so callers needing a special shape adjust the UiRect
// beforehand.
engine::GameObject& CreateElement(engine::GameObject& parent, const std::string& name, const UiRect& rect) {
  engine::GameObject& object = parent.CreateChild(name);
  object.SetLayer(5);  // "UI"
  auto& transform = object.AddComponent<engine::RectTransform>();
  transform.SetAnchors(rect.anchorMin, rect.anchorMax);
  transform.SetPivot(rect.pivot);
  transform.SetAnchoredPosition(rect.position);
  transform.SetSizeDelta(rect.size);
  return object;
}

engine::Image& AddImage(engine::GameObject& object, std::shared_ptr<const engine::Sprite> sprite, engine::Color color,
                        bool catchesPointer) {
  auto& image = object.AddComponent<engine::Image>();
  // Worked out before the sprite is moved away, since the pointer is empty afterwards. A picture
  // with a border is sliced so that its corners keep their shape when stretched; a null sprite
  // counts as having none.
  const bool sliced = sprite && !sprite->border().IsZero();
  image.SetSprite(std::move(sprite));
  image.SetType(sliced ? engine::Image::Type::Sliced : engine::Image::Type::Simple);
  image.SetColor(color);
  image.SetRaycastTarget(catchesPointer);
  return image;
}

engine::Text& AddText(engine::GameObject& object, std::string text, const TextStyle& style) {
  auto& label = object.AddComponent<engine::Text>();
  label.SetText(std::move(text));
  label.SetFontName(style.bold ? kFontBold : kFontRegular);
  label.SetFontSize(style.size);
  label.SetColor(style.color);
  label.SetAlignment(style.alignment);
  // Text lets pointers through, so a touch on a caption reaches the button or panel behind it.
  label.SetRaycastTarget(false);
  return label;
}

engine::GameObject& CreateLabel(engine::GameObject& parent, const std::string& name, const UiRect& rect,
                                std::string text, const TextStyle& style) {
  engine::GameObject& object = CreateElement(parent, name, rect);
  AddText(object, std::move(text), style);
  return object;
}

engine::GameObject& CreateLabel(engine::GameObject& parent, const std::string& name, const UiRect& rect,
                                const TranslatedText& text, const TextStyle& style) {
  // The cast picks the plain string overload. Passing the TranslatedText itself would choose this
  // function again and recurse without end.
  engine::GameObject& object = CreateLabel(parent, name, rect, static_cast<const std::string&>(text), style);
  AttachLocalizedText(object, text.key());
  return object;
}

engine::GameObject& CreatePanel(engine::GameObject& parent, const std::string& name, const UiRect& rect) {
  engine::GameObject& object = CreateElement(parent, name, rect);
  // A panel catches pointers: a touch on a card is not a touch on the map.
  AddImage(object, Picture("UI/Panel"), engine::Color::White(), true);
  return object;
}

// Makes the pill, its button and a caption child named "Text", and returns all of them so callers
// need not search for the parts. The picture catches the pointer on behalf of the button.
ButtonWidget CreateButtonWidget(engine::GameObject& parent, const std::string& name, const UiRect& rect,
                                ButtonStyle style, std::string caption) {
  ButtonWidget widget;
  engine::GameObject& object = CreateElement(parent, name, rect);
  widget.object = &object;
  widget.picture = &AddImage(object, ButtonPicture(style), engine::Color::White(), true);
  widget.button = &object.AddComponent<engine::Button>();
  // The caption sits a little above centre: the pill's 3D lip takes the bottom.
  UiRect captionRect = UiRect::Stretch(0);
  // On a 340 by 96 button the caption box is 316 by 84, raised by 3, which leaves 9 units below
  // and 3 above.
  captionRect.position = {0, 3};
  captionRect.size = {-24, -12};
  // The caption grows with the pill: a big call to action reads as one.
  TextStyle captionStyle = ButtonCaptionStyle();
  // Heights below 80 get the caption size, 80 up to but not including 120 keep the body size, and
  // 120 or more get the title size; a 96-high button uses the body size. The test reads the rect's
  // size, which is the true height only when the anchors coincide: a stretched rect has zero or
  // less there and gets the smallest text.
  if (rect.size.y < 80) captionStyle.size = type::kCaption;
  if (rect.size.y >= 120) captionStyle.size = type::kTitle;
  auto& text = AddText(CreateElement(object, "Text", captionRect), std::move(caption), captionStyle);
  text.SetResizeTextForBestFit(true);
  // The chosen size is the upper limit; a long caption can shrink to 6 below the caption size.
  text.SetBestFitRange(type::kCaption - 6, captionStyle.size);
  widget.caption = &text;
  return widget;
}

ButtonWidget CreateButtonWidget(engine::GameObject& parent, const std::string& name, const UiRect& rect,
                                ButtonStyle style, const TranslatedText& caption) {
  ButtonWidget widget = CreateButtonWidget(parent, name, rect, style, static_cast<const std::string&>(caption));
  // Only this overload fills in localizedCaption, as a plain caption has no key to translate
  // again.
  widget.localizedCaption = &AttachLocalizedText(widget.caption->gameObject(), caption.key());
  return widget;
}

engine::GameObject& CreateButton(engine::GameObject& parent, const std::string& name, const UiRect& rect,
                                 ButtonStyle style, std::string caption) {
  // For callers that need nothing but the object; the other widget pointers are dropped.
  return *CreateButtonWidget(parent, name, rect, style, std::move(caption)).object;
}

engine::GameObject& CreateButton(engine::GameObject& parent, const std::string& name, const UiRect& rect,
                                 ButtonStyle style, const TranslatedText& caption) {
  return *CreateButtonWidget(parent, name, rect, style, caption).object;
}

// A screen is as large as its canvas and is put away by its x position alone, so bringing it into
// view means moving x to 0. A screen built off screen is still active.
engine::GameObject& CreateScreen(engine::GameObject& canvas, const std::string& name, bool onScreen, bool dimmed) {
  UiRect rect = UiRect::Stretch(0);
  rect.position = {onScreen ? 0.0f : kOffScreenX, 0};
  engine::GameObject& screen = CreateElement(canvas, name, rect);
  // The backdrop is a plain colour without a sprite. It catches pointers, so a dimmed screen
  // blocks whatever lies beneath it, while an undimmed one blocks only where its own children do.
  if (dimmed) AddImage(screen, nullptr, palette::kBackdrop, true);
  return screen;
}

TitleRibbonWidget CreateTitleRibbonWidget(engine::GameObject& parent, const std::string& name, const UiRect& rect,
                                          std::string title) {
  engine::GameObject& ribbon = CreateElement(parent, name, rect);
  AddImage(ribbon, Picture("UI/ButtonOrange"));
  UiRect textRect = UiRect::Stretch(0);
  textRect.position = {0, 4};
  // On a 560 by 116 ribbon the title gets 520 by 100, raised by 4, leaving 12 units below and 4
  // above.
  textRect.size = {-40, -16};
  TextStyle style = TitleStyle();
  // The title style's accent colour is replaced because the ribbon wears the orange button
  // picture, and this is the colour used for text on buttons.
  style.color = palette::kOnButton;
  auto& text = AddText(CreateElement(ribbon, "TitleText", textRect), std::move(title), style);
  text.SetResizeTextForBestFit(true);
  // The title starts from the full title size and shrinks for long translations, down to 8 below
  // the heading size.
  text.SetBestFitRange(type::kHeading - 8, type::kTitle);
  return {&ribbon, &text};
}

engine::GameObject& CreateTitleRibbon(engine::GameObject& parent, const std::string& name, const UiRect& rect,
                                      std::string title) {
  return *CreateTitleRibbonWidget(parent, name, rect, std::move(title)).object;
}

engine::GameObject& CreateTitleRibbon(engine::GameObject& parent, const std::string& name, const UiRect& rect,
                                      const TranslatedText& title) {
  const TitleRibbonWidget ribbon = CreateTitleRibbonWidget(parent, name, rect, static_cast<const std::string&>(title));
  // The component goes on the title's child object, where the text is, and not on the ribbon that
  // is returned.
  AttachLocalizedText(ribbon.title->gameObject(), title.key());
  return *ribbon.object;
}

}  // namespace app::ui
