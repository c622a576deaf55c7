/*
 * Turns a sprite and the element's screen rectangle into source and target rectangles to draw. For
 * a sliced image, Layout cuts both the texture and the screen rectangle at the sprite's borders
 * with the same helper, then pairs the cells by row and column.
 */
#include "engine/ui/Image.h"

#include <array>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Splits [start, start+length] at two inner cuts a and b from each end,
// shrinking them together when they overlap.
std::array<float, 4> Cuts(float start, float length, float a, float b) {
  // Cuts of 30 and 10 in a length of 20 shrink by 0.5 to 15 and 5, so both inner cuts meet at
  // start + 15 and the middle is empty.
  if (a + b > length && a + b > 0) {
    const float shrink = length / (a + b);
    a *= shrink;
    b *= shrink;
  }
  return {start, start + a, start + length - b, start + length};
}

}  // namespace

std::vector<Image::Slice> Image::Layout() const {
  std::vector<Slice> slices;
  const RectTransform* rect = rectTransform();
  if (!mSprite || !rect) return slices;
  const Rect screen = rect->screenRect();
  if (screen.width <= 0 || screen.height <= 0) return slices;
  const Vector2 texture = mSprite->sizePixels();
  const SpriteBorder& border = mSprite->border();
  if (mType == Type::Simple || border.IsZero()) {
    slices.push_back({{0, 0, texture.x, texture.y}, screen});
    return slices;
  }
  const Canvas* canvas = rect->rootCanvas();
  // At 50 pixels per unit and a canvas scale of 1.5 this is 100 / 50 * 1.5 = 3, so a 10-pixel
  // border covers 30 screen pixels.
  const float pixelsPerBorderPixel =
      (kReferencePixelsPerUnit / mSprite->pixelsPerUnit()) * (canvas ? canvas->scaleFactor() : 1.0f);
  const auto srcX = Cuts(0, texture.x, border.left, border.right);
  // Bottom comes first because y points up: row 0 is the lowest.
  const auto srcY = Cuts(0, texture.y, border.bottom, border.top);
  const auto dstX =
      Cuts(screen.x, screen.width, border.left * pixelsPerBorderPixel, border.right * pixelsPerBorderPixel);
  const auto dstY =
      Cuts(screen.y, screen.height, border.bottom * pixelsPerBorderPixel, border.top * pixelsPerBorderPixel);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      if (row == 1 && column == 1 && !mFillCenter) continue;
      const Rect source{srcX[column], srcY[row], srcX[column + 1] - srcX[column], srcY[row + 1] - srcY[row]};
      const Rect target{dstX[column], dstY[row], dstX[column + 1] - dstX[column], dstY[row + 1] - dstY[row]};
      // A side without a border yields a column or row of zero size.
      if (source.width <= 0 || source.height <= 0 || target.width <= 0 || target.height <= 0) continue;
      slices.push_back({source, target});
    }
  return slices;
}

}  // namespace engine
