#pragma once
// Draws a sprite at its object's transform: a texture rectangle placed by
// the sprite's pivot, or a mesh in local world units. flipX / flipY mirror
// the drawing about the object's origin.

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  const std::shared_ptr<const Sprite>& sprite() const { return mSprite; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { mSprite = std::move(sprite); }
  bool flipX() const { return mFlipX; }
  void SetFlipX(bool flip) { mFlipX = flip; }
  bool flipY() const { return mFlipY; }
  void SetFlipY(bool flip) { mFlipY = flip; }

  // The drawn area in local units, after the flips (empty without a sprite).
  Rect localBounds() const;
  // The world box around the drawing: exact for meshes, around the four
  // corners for texture rectangles. Empty, at the object's position,
  // without a sprite.
  Rect bounds() const override;
  bool HasSomethingToDraw() const override { return mSprite != nullptr; }

 private:
  std::shared_ptr<const Sprite> mSprite;
  bool mFlipX = false;
  bool mFlipY = false;
};

}  // namespace engine
