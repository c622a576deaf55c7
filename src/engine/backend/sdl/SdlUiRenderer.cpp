#include "engine/backend/sdl/SdlUiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/backend/sdl/SdlColor.h"
#include "engine/backend/sdl/SdlGeometryBatch.h"
#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/backend/sdl/SdlTextureCache.h"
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

int Rounded(float v) { return static_cast<int>(std::lround(v)); }

// The fitted size of a text in whole pixels, at least 1.
int PixelSize(float canvasUnits, float scale) { return std::max(1, Rounded(canvasUnits * scale)); }

}  // namespace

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

Rect SdlUiRenderer::DropdownRowRect(const Dropdown& dropdown, int row) {
  const RectTransform* rect = dropdown.gameObject().GetComponent<RectTransform>();
  if (!rect) return {};
  const Rect r = rect->screenRect();
  return {r.x, r.y - static_cast<float>(row + 1) * r.height, r.width, r.height};
}

void SdlUiRenderer::Draw(Engine& engine, Vector2 drawablePixels) {
  mScreenHeight = drawablePixels.y;
  for (const Canvas* canvas : RootCanvasesBottomFirst(engine)) {
    mOpenDropdowns.clear();
    DrawHierarchy(canvas->gameObject());
    for (const Dropdown* dropdown : mOpenDropdowns) DrawDropdownList(*dropdown);
  }
  mBatch.Flush();
}

void SdlUiRenderer::DrawHierarchy(const GameObject& object) {
  if (!object.activeInHierarchy() || object.IsDestroyed()) return;
  for (const auto& component : object.components()) {
    if (!component->isActiveAndEnabled() || component->IsDestroyed()) continue;
    if (const auto* image = dynamic_cast<const Image*>(component.get())) {
      DrawImage(*image);
    } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
      DrawText(*text);
    } else if (const auto* dropdown = dynamic_cast<const Dropdown*>(component.get()); dropdown && dropdown->IsExpanded()) {
      mOpenDropdowns.push_back(dropdown);
    }
  }
  for (const auto& child : object.children()) DrawHierarchy(*child);
}

void SdlUiRenderer::DrawImage(const Image& image) {
  const SDL_Color color = ToSdlColor(image.drawColor());
  if (color.a == 0) return;
  const RectTransform* rect = image.rectTransform();
  if (!rect) return;
  if (!image.sprite()) {
    const Rect r = rect->screenRect();
    if (r.width > 0 && r.height > 0)
      mBatch.AddQuad(nullptr, {r.x, mScreenHeight - r.yMax(), r.width, r.height}, color);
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
    mBatch.AddQuad(texture->texture, {x0, top, x1 - x0, bottom - top}, color, s.xMin() / size.x,
                   1 - s.yMax() / size.y, s.xMax() / size.x, 1 - s.yMin() / size.y, texture->opaque);
  }
}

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

  SdlTextRequest request;
  request.text = text.text();
  request.fontName = text.fontName();
  request.pixelSize = PixelSize(static_cast<float>(text.fontSize()), scale);
  if (text.resizeTextForBestFit()) {
    request.bestFitMinPixels = PixelSize(static_cast<float>(text.resizeTextMinSize()), scale);
    request.bestFitMaxPixels = PixelSize(static_cast<float>(text.resizeTextMaxSize()), scale);
    request.boxWidthPixels = Rounded(unscaled.x);
    request.boxHeightPixels = Rounded(unscaled.y);
  }
  if (text.horizontalOverflow() == HorizontalWrapMode::Wrap) request.wrapWidthPixels = std::max(1, Rounded(unscaled.x));
  const Vector2 align = Text::AlignmentPoint(text.alignment());
  request.lineAlignment = Rounded(align.x * 2);

  const SdlTextTexture* glyphs = mTexts.Get(&text, 0, request);
  if (!glyphs) return;
  const Vector2 stretch{screen.width / unscaled.x, screen.height / unscaled.y};
  const float width = static_cast<float>(glyphs->widthPixels) * stretch.x;
  const float height = static_cast<float>(glyphs->heightPixels) * stretch.y;
  const float x = screen.x + (screen.width - width) * align.x;
  float bottom = screen.y + (screen.height - height) * align.y;
  float top = bottom + height;
  float v0 = 0, v1 = 1;
  if (text.verticalOverflow() == VerticalWrapMode::Truncate) {
    // Lines beyond the rectangle are cut off, not drawn over its neighbours.
    const float clippedTop = std::min(top, screen.yMax()), clippedBottom = std::max(bottom, screen.yMin());
    if (clippedTop <= clippedBottom) return;
    v0 = (top - clippedTop) / height;
    v1 = 1 - (clippedBottom - bottom) / height;
    top = clippedTop;
    bottom = clippedBottom;
  }
  mBatch.AddQuad(glyphs->texture, {x, mScreenHeight - top, width, top - bottom}, color, 0, v0, 1, v1);
}

void SdlUiRenderer::DrawDropdownList(const Dropdown& dropdown) {
  const RectTransform* rect = dropdown.gameObject().GetComponent<RectTransform>();
  const Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
  if (!canvas) return;
  const float scale = canvas->scaleFactor();
  const Text* caption = dropdown.captionText();
  const int fontUnits = caption ? caption->fontSize() : 14;
  const std::string fontName = caption ? caption->fontName() : std::string();
  for (int row = 0; row < static_cast<int>(dropdown.options().size()); ++row) {
    const Rect r = DropdownRowRect(dropdown, row);
    const Color background = row == dropdown.value() ? kListChosenRowColor : kListRowColor;
    mBatch.AddQuad(nullptr, {r.x, mScreenHeight - r.yMax(), r.width, r.height}, ToSdlColor(background));
    SdlTextRequest request;
    request.text = dropdown.options()[static_cast<size_t>(row)].text;
    request.fontName = fontName;
    request.pixelSize = PixelSize(static_cast<float>(fontUnits), scale);
    request.lineAlignment = 1;
    const SdlTextTexture* glyphs = mTexts.Get(&dropdown, kFirstDropdownRowSlot + row, request);
    if (!glyphs) continue;
    const float w = static_cast<float>(glyphs->widthPixels), h = static_cast<float>(glyphs->heightPixels);
    const float x = r.x + (r.width - w) / 2, bottom = r.y + (r.height - h) / 2;
    mBatch.AddQuad(glyphs->texture, {x, mScreenHeight - (bottom + h), w, h}, ToSdlColor(kListTextColor));
  }
}

}  // namespace engine
