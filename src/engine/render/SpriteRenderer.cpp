/*
 * Computes a sprite's box, flipped in local space and then carried to world space by the
 * transform; without a sprite the world box has zero size.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/BoundsBuilder.h"

namespace engine {

Rect SpriteRenderer::localBounds() const {
  if (!mSprite) return {};
  Rect r = mSprite->localBounds();
  // Mirrors the box about the local origin: a span from -1 to 3 becomes -3 to 1, with the width
  // unchanged.
  if (mFlipX) r.x = -r.xMax();
  if (mFlipY) r.y = -r.yMax();
  return r;
}

Rect SpriteRenderer::bounds() const {
  const Affine2D toWorld = transform().LocalToWorld();
  if (!mSprite) {
    const Vector3 p = toWorld.Apply(Vector3{});
    return {p.x, p.y, 0, 0};
  }
  BoundsBuilder box;
  if (mSprite->isMesh()) {
    const float sx = mFlipX ? -1.0f : 1.0f, sy = mFlipY ? -1.0f : 1.0f;
    for (const Vector2& v : mSprite->vertices()) box.Add(toWorld.Apply(Vector3{v.x * sx, v.y * sy, 0}));
  } else {
    const Rect r = localBounds();
    // All four corners are needed, since after a rotation any of them can be the outermost.
    for (const Vector2 corner : {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMax(), r.yMin()}, Vector2{r.xMin(), r.yMax()},
                                 Vector2{r.xMax(), r.yMax()}})
      box.Add(toWorld.Apply(corner));
  }
  return box.Build();
}

}  // namespace engine
