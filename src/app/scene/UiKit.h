#pragma once
// The game's look in one place: the palette, the type scale, the packaged
// pictures with their nine-slice borders, and the factories every screen
// builder uses for panels, texts and buttons, so that all screens share one
// style.
//
// The UI canvas is always 800 canvas units wide (it scales with the window
// width), so the screens' anchored positions mean the same on every window:
// a full-width screen at x = 0 is on screen, at x = -800 it is just off to
// the left. The pictures were drawn for a 1080-pixel-wide screen, hence
// their 135 pixels per 100 canvas units.

#include <memory>
#include <string>
#include <utility>

#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
}  // namespace engine

class LocalizedText;

namespace app::ui {

// ---- Canvas ----
inline constexpr engine::Vector2 kReferenceResolution{800, 1422};  // canvas units, 9:16
inline constexpr float kCanvasWidth = 800;                         // canvas units
inline constexpr float kOffScreenX = -800;                         // where hidden screens wait
inline constexpr float kUiPixelsPerUnit = 135;                     // picture pixels per 100 canvas units

// ---- Palette ----
namespace palette {
inline constexpr engine::Color kSea = engine::Color::FromBytes(164, 204, 234);
inline constexpr engine::Color kLand = engine::Color::FromBytes(238, 230, 208);
inline constexpr engine::Color kBorder = engine::Color::FromBytes(84, 70, 62, 230);
inline constexpr engine::Color kRiver = engine::Color::FromBytes(44, 118, 214);
inline constexpr engine::Color kPark = engine::Color::FromBytes(76, 168, 80, 235);
inline constexpr engine::Color kParkEdge = engine::Color::FromBytes(34, 104, 44);
inline constexpr engine::Color kPiece = engine::Color::FromBytes(252, 196, 110);
inline constexpr engine::Color kPieceEdge = engine::Color::FromBytes(150, 84, 20);
// Soft fills for the state regions; neighbours never share one.
inline constexpr engine::Color kStateFills[] = {
    engine::Color::FromBytes(204, 227, 168), engine::Color::FromBytes(249, 227, 154),
    engine::Color::FromBytes(245, 194, 158), engine::Color::FromBytes(217, 199, 232),
    engine::Color::FromBytes(191, 227, 216), engine::Color::FromBytes(240, 196, 209),
    engine::Color::FromBytes(199, 217, 242)};
inline constexpr int kStateFillCount = sizeof(kStateFills) / sizeof(kStateFills[0]);

inline constexpr engine::Color kInk = engine::Color::FromBytes(74, 44, 20);           // text on cream
inline constexpr engine::Color kInkSoft = engine::Color::FromBytes(128, 96, 66);      // secondary text
inline constexpr engine::Color kAccent = engine::Color::FromBytes(210, 92, 20);       // titles
inline constexpr engine::Color kOnButton = engine::Color::White();                    // button captions
inline constexpr engine::Color kBackdrop = engine::Color::FromBytes(16, 28, 52, 96);  // dims the map
inline constexpr engine::Color kTile = engine::Color::FromBytes(255, 248, 232);

inline constexpr engine::Color kLabelState = engine::Color::FromBytes(62, 48, 38);
inline constexpr engine::Color kLabelRiver = engine::Color::FromBytes(22, 76, 164);
inline constexpr engine::Color kLabelPark = engine::Color::FromBytes(26, 96, 34);
inline constexpr engine::Color kLabelMarker = engine::Color::FromBytes(120, 36, 20);
}  // namespace palette

// ---- Type scale (canvas units) ----
namespace type {
inline constexpr int kDisplay = 76;
inline constexpr int kTitle = 46;
inline constexpr int kHeading = 36;
inline constexpr int kBody = 28;
inline constexpr int kCaption = 22;
inline constexpr int kMapLabel = 21;
inline constexpr int kMapLabelSmall = 18;
}  // namespace type

inline constexpr const char* kFontBold = "NotoSans-Bold";
inline constexpr const char* kFontRegular = "NotoSans-Regular";

struct TextStyle {
  int size = type::kBody;
  engine::Color color = palette::kInk;
  engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
  bool bold = false;
};
TextStyle TitleStyle();
TextStyle HeadingStyle();
TextStyle BodyStyle();
TextStyle CaptionStyle();
TextStyle ButtonCaptionStyle();

// ---- Pictures ----
// A packaged picture by its resource name under "Sprites/" ("UI/Panel",
// "Gems/Ruby"), with its size and nine-slice border; nullptr (logged) for a
// name the game does not ship.
std::shared_ptr<const engine::Sprite> Picture(const std::string& resource, float pixelsPerUnit = kUiPixelsPerUnit,
                                              engine::Vector2 pivot = {0.5f, 0.5f});

// ---- Layout ----
// Where an element sits in its parent: anchors, pivot, anchored position and size, canvas units.
struct UiRect {
  engine::Vector2 anchorMin{0.5f, 0.5f};
  engine::Vector2 anchorMax{0.5f, 0.5f};
  engine::Vector2 pivot{0.5f, 0.5f};
  engine::Vector2 position;
  engine::Vector2 size{100, 100};

  // Centred on the parent's centre, moved by `position`.
  static UiRect Centered(engine::Vector2 position, engine::Vector2 size);
  // Hanging from the parent's top edge (position.y is usually negative).
  static UiRect Top(engine::Vector2 position, engine::Vector2 size);
  // Standing on the parent's bottom edge.
  static UiRect Bottom(engine::Vector2 position, engine::Vector2 size);
  // Filling the parent, less `inset` on every side.
  static UiRect Stretch(float inset = 0);
  // A point of the parent given on the 0..1 scale.
  static UiRect AtAnchor(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
};

enum class ButtonStyle { Green, Orange, Blue, Red };
std::shared_ptr<const engine::Sprite> ButtonPicture(ButtonStyle style);

// A translation that remembers the key it came from, so that a caption made
// from it can follow later language changes. Wherever a string is wanted it
// is the text itself.
class TranslatedText : public std::string {
 public:
  TranslatedText(std::string key, std::string text) : std::string(std::move(text)), mKey(std::move(key)) {}
  const std::string& key() const { return mKey; }

 private:
  std::string mKey;
};

// The translation of a text key in the current language.
TranslatedText Tr(const std::string& key);

// ---- Factories ----
// A screen-space root canvas scaled from the reference resolution by width.
engine::GameObject& CreateRootCanvas(engine::Scene& scene, const std::string& name, int sortingOrder);
// A child with a rect transform.
engine::GameObject& CreateElement(engine::GameObject& parent, const std::string& name, const UiRect& rect);
// A picture on `object`; sliced when the sprite has a border, a flat
// rectangle of `color` without a sprite. Pictures
// catch no pointer unless asked, so that the map under them stays playable.
engine::Image& AddImage(engine::GameObject& object, std::shared_ptr<const engine::Sprite> sprite,
                        engine::Color color = engine::Color::White(), bool catchesPointer = false);
engine::Text& AddText(engine::GameObject& object, std::string text, const TextStyle& style);
// An element with a text (which catches no pointer). A text made by Tr
// follows the language; pass a plain string for a text the game sets itself.
engine::GameObject& CreateLabel(engine::GameObject& parent, const std::string& name, const UiRect& rect,
                                std::string text, const TextStyle& style);
engine::GameObject& CreateLabel(engine::GameObject& parent, const std::string& name, const UiRect& rect,
                                const TranslatedText& text, const TextStyle& style);
// A rounded cream panel (nine-slice).
engine::GameObject& CreatePanel(engine::GameObject& parent, const std::string& name, const UiRect& rect);
// A pill button with its caption on a child named "Text". A caption made
// by Tr follows the language (a LocalizedText with its key); any other
// caption stays as given.
engine::GameObject& CreateButton(engine::GameObject& parent, const std::string& name, const UiRect& rect,
                                 ButtonStyle style, std::string caption);
engine::GameObject& CreateButton(engine::GameObject& parent, const std::string& name, const UiRect& rect,
                                 ButtonStyle style, const TranslatedText& caption);
// The same button with its parts, for a builder that hands them on.
struct ButtonWidget {
  engine::GameObject* object = nullptr;
  engine::Button* button = nullptr;
  engine::Image* picture = nullptr;           // the pill
  engine::Text* caption = nullptr;            // on the child "Text"
  LocalizedText* localizedCaption = nullptr;  // only for a caption made by Tr
};
ButtonWidget CreateButtonWidget(engine::GameObject& parent, const std::string& name, const UiRect& rect,
                                ButtonStyle style, std::string caption);
ButtonWidget CreateButtonWidget(engine::GameObject& parent, const std::string& name, const UiRect& rect,
                                ButtonStyle style, const TranslatedText& caption);
// A full-size screen: on screen at (0, 0) or waiting off screen at
// (-800, 0). A dimmed screen lays a translucent veil over the map that
// also keeps touches off it.
engine::GameObject& CreateScreen(engine::GameObject& canvas, const std::string& name, bool onScreen, bool dimmed);
// An orange ribbon with a white title on a child named "TitleText", as
// every menu screen's heading; a title made by Tr follows the language.
engine::GameObject& CreateTitleRibbon(engine::GameObject& parent, const std::string& name, const UiRect& rect,
                                      std::string title);
engine::GameObject& CreateTitleRibbon(engine::GameObject& parent, const std::string& name, const UiRect& rect,
                                      const TranslatedText& title);
// The same ribbon with its title text, for a builder that hands it on.
struct TitleRibbonWidget {
  engine::GameObject* object = nullptr;
  engine::Text* title = nullptr;  // on the child "TitleText"
};
TitleRibbonWidget CreateTitleRibbonWidget(engine::GameObject& parent, const std::string& name, const UiRect& rect,
                                          std::string title);

}  // namespace app::ui
