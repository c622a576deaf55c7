/*
 * Walks the canvases and turns their images, texts, particles and open dropdowns into textured
 * quads for a shared batch. Draw stores the screen size, sorts the root canvases and runs
 * DrawHierarchy on each, which hands every component to its own draw method. Layout rectangles
 * have y growing upwards and SDL has it growing downwards, so each method flips y with
 * mScreenHeight, which makes Draw the only valid way in. Images and texts first ask Prepared for a
 * ready-made piece and fall back to the source texture with a tint. Submission order is the
 * stacking order, so nothing here may be reordered freely.
 */
#include "engine/backend/sdl/SdlUiRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/backend/sdl/SdlColor.h"
#include "engine/backend/sdl/SdlGeometryBatch.h"
#include "engine/backend/sdl/SdlParticleDrawing.h"
#include "engine/backend/sdl/SdlStretchCache.h"
#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneOrder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The open list of a dropdown: a light panel with a darker chosen row.
constexpr Color kListRowColor = Color::FromBytes(250, 248, 242);
constexpr Color kListChosenRowColor = Color::FromBytes(222, 232, 244);
constexpr Color kListTextColor = Color::FromBytes(40, 44, 52);
// Slot of a dropdown's option rows in the text cache (the row index is added).
constexpr int kFirstDropdownRowSlot = 1;
// A prepared piece carries its tint in its pixels.
constexpr SDL_Color kUntinted{255, 255, 255, 255};

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int Rounded(float v) { return static_cast<int>(std::lround(v)); }

// The fitted size of a text in whole pixels, at least 1.
int PixelSize(float canvasUnits, float scale) { return std::max(1, Rounded(canvasUnits * scale)); }

}  // namespace

// Only active root canvases are collected; a nested canvas is reached through its root's
// hierarchy. Scene order is worked out once for each canvas before sorting and breaks ties between
// equal sorting orders.
std::vector<Canvas*> SdlUiRenderer::RootCanvasesBottomFirst(Engine& engine) {
  std::vector<std::pair<Canvas*, SceneOrder>> roots;
  for (Canvas* canvas : engine.System<EventSystem>().canvases())
    if (canvas->isActiveAndEnabled() && !canvas->IsDestroyed() && canvas->isRootCanvas())
      roots.emplace_back(canvas, SceneOrder::Of(*canvas));
  std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) {
    if (a.first->sortingOrder() != b.first->sortingOrder()) return a.first->sortingOrder() < b.first->sortingOrder();
    return a.second < b.second;
  });
  std::vector<Canvas*> sorted;
  sorted.reserve(roots.size());
  for (auto& entry : roots) sorted.push_back(entry.first);
  return sorted;
}

SDL_Texture* SdlUiRenderer::Prepared(SDL_Texture* texture, int widthPixels, int heightPixels, float u0, float v0,
                                     float u1, float v1, const SDL_FRect& pixels, SDL_Color color) {
  if (!mStretches) return nullptr;
  const float w = static_cast<float>(widthPixels), h = static_cast<float>(heightPixels);
  SDL_Rect source{Rounded(u0 * w), Rounded(v0 * h), 0, 0};
  // The size is the difference of two rounded edges, not a rounded size, so neighbouring pieces
  // share their edge. In a texture 10 pixels wide, a piece from 0.33 to 0.66 covers columns 3 up
  // to 7, and the next one starts at 7.
  source.w = Rounded(u1 * w) - source.x;
  source.h = Rounded(v1 * h) - source.y;
  const int width = Rounded(pixels.w), height = Rounded(pixels.h);
  const bool white = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
  // An empty source has nothing to prepare, and an untinted piece already at its drawn size would
  // gain nothing from a copy.
  if (source.w <= 0 || source.h <= 0 || (source.w == width && source.h == height && white)) return nullptr;
  // A see-through tint stays SDL's to apply: folded into the piece and
  // blended by the faster blitter it rounds apart by several units.
  if (color.a != 255) return nullptr;
  return mStretches->Get(texture, source, width, height, color);
}

void SdlUiRenderer::Draw(Engine& engine, Vector2 drawablePixels) {
  mScreenWidth = drawablePixels.x;
  mScreenHeight = drawablePixels.y;
  for (const Canvas* canvas : RootCanvasesBottomFirst(engine)) {
    // A canvas narrower than the screen draws inside its column only.
    const Rect area = canvas->screenArea();
    const bool clipped = area.width < mScreenWidth || area.height < mScreenHeight;
    if (clipped) {
      // Quads already batched belong to earlier canvases and must reach the renderer before the
      // clip changes, or they would be cut to this column.
      mBatch.Flush();
      // The clip rectangle counts from the top. On a screen 800 high, an area with y 50 and height
      // 600 has yMax 650, so it starts at row 150.
      const SDL_Rect column{Rounded(area.x), Rounded(mScreenHeight - area.yMax()), Rounded(area.width),
                            Rounded(area.height)};
      SDL_RenderSetClipRect(mBatch.renderer(), &column);
    }
    // The hierarchy walk only collects open dropdowns. Their lists are drawn after it, so that
    // later siblings do not cover them, but still inside this canvas's clip. Clearing keeps the
    // previous canvas's lists from being drawn again.
    mOpenDropdowns.clear();
    DrawHierarchy(canvas->gameObject());
    for (const Dropdown* dropdown : mOpenDropdowns) DrawDropdownList(*dropdown);
    if (clipped) {
      // This canvas's quads must be drawn while its clip is still set.
      mBatch.Flush();
      SDL_RenderSetClipRect(mBatch.renderer(), nullptr);
    }
  }
  mBatch.Flush();
}

void SdlUiRenderer::DrawHierarchy(const GameObject& object) {
  // Returning here skips the children too, so an inactive object hides its whole subtree, whereas
  // a disabled component below hides only itself.
  if (!object.activeInHierarchy() || object.IsDestroyed()) return;
  for (const auto& component : object.components()) {
    if (!component->isActiveAndEnabled() || component->IsDestroyed()) continue;
    if (const auto* image = dynamic_cast<const Image*>(component.get())) {
      DrawImage(*image);
    } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
      DrawText(*text);
    } else if (const auto* dropdown = dynamic_cast<const Dropdown*>(component.get());
               dropdown && dropdown->IsExpanded()) {
      mOpenDropdowns.push_back(dropdown);
    } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component.get())) {
      DrawParticles(*particles);
    }
  }
  // Children come after the object's own components and so are drawn over them, later siblings
  // over earlier ones.
  for (const auto& child : object.children()) DrawHierarchy(*child);
}

void SdlUiRenderer::DrawImage(const Image& image) {
  const SDL_Color color = ToSdlColor(image.drawColor());
  if (color.a == 0) return;
  const RectTransform* rect = image.rectTransform();
  if (!rect) return;
  if (!image.sprite()) {
    const Rect r = rect->screenRect();
    // A plain rectangle entirely off screen adds no quad; one that is partly visible is added
    // whole.
    if (r.width > 0 && r.height > 0 && r.xMax() >= 0 && r.xMin() <= mScreenWidth && r.yMax() >= 0 &&
        r.yMin() <= mScreenHeight) {
      mBatch.AddQuad(nullptr, {r.x, mScreenHeight - r.yMax(), r.width, r.height}, color);
    }
    return;
  }
  const SdlTexture* texture = mTextures.Get(image.sprite()->textureName());
  if (!texture) return;
  const Vector2 size = image.sprite()->sizePixels();
  if (size.x <= 0 || size.y <= 0) return;
  for (const Image::Slice& slice : image.Layout()) {
    // Slice sources count from the sprite's bottom-left; texture rows from the top.
    const Rect& s = slice.sourcePixels;
    // Slice edges on whole pixels: neighbouring slices then meet exactly,
    // with no seam or overlap where a renderer rounds them differently.
    const float x0 = std::round(slice.screenPixels.xMin()), x1 = std::round(slice.screenPixels.xMax());
    const float top = std::round(mScreenHeight - slice.screenPixels.yMax());
    const float bottom = std::round(mScreenHeight - slice.screenPixels.yMin());
    if (x1 <= x0 || bottom <= top) continue;
    if (x1 < 0 || x0 > mScreenWidth || bottom < 0 || top > mScreenHeight) continue;  // off screen
    // Dividing by the sprite's own size gives fractions, so they hold even if the loaded texture
    // has other dimensions. v is flipped: in a sprite 100 high, a slice from 80 to 100 above the
    // bottom gets v0 = 0 and v1 = 0.2.
    const float u0 = s.xMin() / size.x, v0 = 1 - s.yMax() / size.y, u1 = s.xMax() / size.x, v1 = 1 - s.yMin() / size.y;
    const SDL_FRect pixels{x0, top, x1 - x0, bottom - top};
    if (SDL_Texture* prepared =
            Prepared(texture->texture, texture->widthPixels, texture->heightPixels, u0, v0, u1, v1, pixels, color)) {
      // The prepared piece holds just this slice, so all of it is drawn, and the tint is already
      // in its pixels and must not be applied twice.
      mBatch.AddQuad(prepared, pixels, kUntinted, 0, 0, 1, 1, texture->opaque && color.a == 255);
    } else {
      mBatch.AddQuad(texture->texture, pixels, color, u0, v0, u1, v1, texture->opaque);
    }
  }
}

// Builds a cache request at the unscaled pixel size, then places the returned layout in the
// on-screen rectangle by its alignment. Position, stretch and colour stay out of the request, so
// animating them does not rebuild the texture.
void SdlUiRenderer::DrawText(const Text& text) {
  if (text.text().empty()) return;
  const SDL_Color color = ToSdlColor(text.drawColor());
  if (color.a == 0) return;
  const RectTransform* rect = text.rectTransform();
  const Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
  if (!rect || !canvas) return;
  const float scale = canvas->scaleFactor();
  // Glyphs are laid out at the element's unscaled size; a scaled element
  // (a button popping) stretches the same texture instead of rebuilding it.
  const Rect local = rect->rect();
  const Vector2 unscaled{local.width * scale, local.height * scale};
  const Rect screen = rect->screenRect();
  if (unscaled.x <= 0 || unscaled.y <= 0 || screen.width <= 0 || screen.height <= 0) return;
  // Wrapped lines stay within the rectangle's width, truncated ones within
  // its height: such a text wholly off screen (a screen waiting at the
  // side) draws nothing and needs no texture.
  if (text.horizontalOverflow() == HorizontalWrapMode::Wrap && (screen.xMax() < 0 || screen.xMin() > mScreenWidth))
    return;
  if (text.verticalOverflow() == VerticalWrapMode::Truncate && (screen.yMax() < 0 || screen.yMin() > mScreenHeight))
    return;

  SdlTextRequest request;
  request.text = text.text();
  request.fontName = text.fontName();
  request.pixelSize = PixelSize(static_cast<float>(text.fontSize()), scale);
  // Without best fit both bounds stay 0, which makes the cache use pixelSize.
  if (text.resizeTextForBestFit()) {
    request.bestFitMinPixels = PixelSize(static_cast<float>(text.resizeTextMinSize()), scale);
    request.bestFitMaxPixels = PixelSize(static_cast<float>(text.resizeTextMaxSize()), scale);
    request.boxWidthPixels = Rounded(unscaled.x);
    request.boxHeightPixels = Rounded(unscaled.y);
  }
  // At least 1, because 0 would mean no wrapping at all.
  if (text.horizontalOverflow() == HorizontalWrapMode::Wrap) request.wrapWidthPixels = std::max(1, Rounded(unscaled.x));
  const Vector2 align = Text::AlignmentPoint(text.alignment());
  // Maps the horizontal alignment point to the request's codes: 0 gives 0, 0.5 gives 1 and 1 gives
  // 2.
  request.lineAlignment = Rounded(align.x * 2);

  const SdlTextTexture* glyphs = mTexts.Get(&text, 0, request);
  if (!glyphs) return;
  // How much the element is scaled on screen. An element 200 pixels wide unscaled and 220 on
  // screen stretches by 1.1, so a layout of 150 becomes 165; centred, half of the remaining 55
  // goes on its left.
  const Vector2 stretch{screen.width / unscaled.x, screen.height / unscaled.y};
  const float width = static_cast<float>(glyphs->widthPixels) * stretch.x;
  const float height = static_cast<float>(glyphs->heightPixels) * stretch.y;
  const float x = screen.x + (screen.width - width) * align.x;
  const float bottom = screen.y + (screen.height - height) * align.y;
  const float top = bottom + height;
  // The inked part of the layout, screen pixels (y up).
  const float inkLeft = x + static_cast<float>(glyphs->inkX) * stretch.x;
  const float inkWidth = static_cast<float>(glyphs->inkWidth) * stretch.x;
  // inkY counts down from the layout's top while screen y grows upwards here, hence the
  // subtraction.
  const float inkTop = top - static_cast<float>(glyphs->inkY) * stretch.y;
  const float inkHeight = static_cast<float>(glyphs->inkHeight) * stretch.y;
  float drawnTop = inkTop, drawnBottom = inkTop - inkHeight;
  if (text.verticalOverflow() == VerticalWrapMode::Truncate) {
    // Lines beyond the rectangle are cut off, not drawn over its neighbours.
    drawnTop = std::min(drawnTop, screen.yMax());
    drawnBottom = std::max(drawnBottom, screen.yMin());
    // All the ink lies outside the rectangle, as with a line pushed wholly below it.
    if (drawnTop <= drawnBottom) return;
  }
  // The visible share of the texture, from the top. With ink 20 high whose top is at 110 and a
  // rectangle ending at 105, v0 is 5 / 20 = 0.25. inkHeight is above 0 here, since blank texts
  // have no texture and empty rectangles returned earlier.
  const float v0 = (inkTop - drawnTop) / inkHeight, v1 = (inkTop - drawnBottom) / inkHeight;
  const SDL_FRect pixels{inkLeft, mScreenHeight - drawnTop, inkWidth, drawnTop - drawnBottom};
  if (SDL_Texture* prepared =
          Prepared(glyphs->texture, glyphs->inkWidth, glyphs->inkHeight, 0, v0, 1, v1, pixels, color)) {
    // The piece was prepared at these rounded sizes, so the quad must use them as well to be drawn
    // one to one, without a second stretch.
    mBatch.AddQuad(prepared, {pixels.x, pixels.y, std::round(pixels.w), std::round(pixels.h)}, kUntinted);
    return;
  }
  mBatch.AddQuad(glyphs->texture, pixels, color, 0, v0, 1, v1);
}

void SdlUiRenderer::DrawParticles(const ParticleSystem& particles) {
  if (particles.particles().empty()) return;
  const RectTransform* rect = particles.gameObject().GetComponent<RectTransform>();
  const Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
  if (!canvas) return;
  // Canvas units from the element's centre to drawable pixels (y down).
  const float scale = canvas->scaleFactor();
  const Vector2 centre = rect->screenRect().center();
  Affine2D toDrawable;
  toDrawable.a = scale;
  // Negative because canvas y grows upwards. With scale 2, a centre at y 300 and a screen 800
  // high, ty is 500 and a point 5 units above the centre lands on row 490.
  toDrawable.d = -scale;
  toDrawable.tx = centre.x;
  toDrawable.ty = mScreenHeight - centre.y;
  AddParticles(particles, toDrawable, mBatch);
}

// Draws each option as a background quad with its label centred on top. Font size comes from the
// caption, as does the font name for options that name none; without a caption the size is 14
// units.
void SdlUiRenderer::DrawDropdownList(const Dropdown& dropdown) {
  const RectTransform* rect = dropdown.gameObject().GetComponent<RectTransform>();
  const Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
  if (!canvas) return;
  const float scale = canvas->scaleFactor();
  const Text* caption = dropdown.captionText();
  const int fontUnits = caption ? caption->fontSize() : 14;
  const std::string fontName = caption ? caption->fontName() : std::string();
  for (int row = 0; row < static_cast<int>(dropdown.options().size()); ++row) {
    const Rect r = dropdown.OptionRowRect(row);  // where the event system looks for it too
    const Color background = row == dropdown.value() ? kListChosenRowColor : kListRowColor;
    mBatch.AddQuad(nullptr, {r.x, mScreenHeight - r.yMax(), r.width, r.height}, ToSdlColor(background));
    SdlTextRequest request;
    const Dropdown::OptionData& option = dropdown.options()[static_cast<size_t>(row)];
    request.text = option.text;
    request.fontName = option.fontName.empty() ? fontName : option.fontName;
    request.pixelSize = PixelSize(static_cast<float>(fontUnits), scale);
    request.lineAlignment = 1;
    // Each row needs a slot of its own; sharing one would make the rows overwrite each other's
    // texture and rebuild on every frame.
    const SdlTextTexture* glyphs = mTexts.Get(&dropdown, kFirstDropdownRowSlot + row, request);
    // An option without text still keeps its background row.
    if (!glyphs) continue;
    const float w = static_cast<float>(glyphs->widthPixels), h = static_cast<float>(glyphs->heightPixels);
    // Centres the full layout, not just the ink, so labels keep a common baseline. A row at y 100
    // and 30 high with a layout 20 high puts the label's top at 125, which is row 675 on a screen
    // 800 high. A label wider than its row sticks out equally on both sides.
    const float x = r.x + (r.width - w) / 2, top = mScreenHeight - (r.y + (r.height - h) / 2 + h);
    mBatch.AddQuad(glyphs->texture,
                   {x + static_cast<float>(glyphs->inkX), top + static_cast<float>(glyphs->inkY),
                    static_cast<float>(glyphs->inkWidth), static_cast<float>(glyphs->inkHeight)},
                   ToSdlColor(kListTextColor));
  }
}

}  // namespace engine
