#pragma once
// A UI picture: a sprite stretched over the element's rectangle (simple),
// or drawn as nine slices (sliced) whose corners keep their size and whose
// edges and centre stretch, for panels and buttons of any size. The layout
// of the slices is computed here; the SDL backend draws them.

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced };
  // Canvas units per sprite pixel at 100 pixels per unit.
  static constexpr float kReferencePixelsPerUnit = 100.0f;

  struct Slice {
    Rect sourcePixels;  // in the sprite's texture rectangle, origin bottom-left
    Rect screenPixels;  // where it is drawn
  };

  const std::shared_ptr<const Sprite>& sprite() const { return mSprite; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { mSprite = std::move(sprite); }
  Type type() const { return mType; }
  void SetType(Type type) { mType = type; }
  // Sliced images only: whether the middle slice is drawn.
  bool fillCenter() const { return mFillCenter; }
  void SetFillCenter(bool fill) { mFillCenter = fill; }

  // What to draw: one slice for a simple image or a sliced one whose sprite
  // has no border, up to nine otherwise (empty slices left out). Borders
  // shrink in proportion when the rectangle is smaller than they are.
  // Nothing without a sprite or an area.
  std::vector<Slice> Layout() const;

 private:
  std::shared_ptr<const Sprite> mSprite;
  Type mType = Type::Simple;
  bool mFillCenter = true;
};

}  // namespace engine
