/*
 * Builds immutable sprites through two factories, one for texture rectangles and one for triangle
 * meshes. Both work out the local bounds once at creation, so later readers get a stored box.
 */
#include "engine/render/Sprite.h"

#include "engine/Log.h"
#include "engine/render/BoundsBuilder.h"

namespace engine {

std::shared_ptr<const Sprite> Sprite::FromTexture(std::string name, std::string textureName, Vector2 sizePixels,
                                                  Vector2 pivot, float pixelsPerUnit, SpriteBorder borderPixels) {
  // Written as a negation so that NaN is replaced too, along with zero and negative values.
  if (!(pixelsPerUnit > 0)) {
    Log::Warning("Sprite '" + name + "': pixels per unit must be positive; using 100.");
    pixelsPerUnit = kDefaultPixelsPerUnit;
  }
  std::shared_ptr<Sprite> sprite(new Sprite());  // private constructor: make_shared cannot reach it
  sprite->mName = std::move(name);
  sprite->mTextureName = std::move(textureName);
  sprite->mSizePixels = sizePixels;
  sprite->mPivot = pivot;
  sprite->mPixelsPerUnit = pixelsPerUnit;
  sprite->mBorder = borderPixels;
  const Vector2 sizeUnits = sizePixels / pixelsPerUnit;
  // The pivot lands on the local origin: 200 x 100 pixels at 100 per unit with pivot (0.5, 0)
  // gives a 2 x 1 box starting at x = -1, y = 0.
  sprite->mLocalBounds = {-pivot.x * sizeUnits.x, -pivot.y * sizeUnits.y, sizeUnits.x, sizeUnits.y};
  return sprite;
}

std::shared_ptr<const Sprite> Sprite::FromMesh(std::string name, std::vector<Vector2> vertices,
                                               std::vector<int> triangles) {
  if (triangles.size() % 3 != 0) {
    Log::Error("Sprite '" + name + "': triangle index count is not a multiple of three.");
    return nullptr;
  }
  // Every index is checked here, before a sprite exists, so code that draws the mesh can index the
  // vertices directly.
  for (const int index : triangles)
    if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
      Log::Error("Sprite '" + name + "': triangle index " + std::to_string(index) + " is out of range.");
      return nullptr;
    }
  std::shared_ptr<Sprite> sprite(new Sprite());
  sprite->mName = std::move(name);
  sprite->mIsMesh = true;
  BoundsBuilder box;
  // The box must be built before the vertices are moved into the sprite below. It covers every
  // vertex, even one that no triangle uses.
  for (const Vector2& v : vertices) box.Add(v);
  sprite->mLocalBounds = box.Build();
  sprite->mVertices = std::move(vertices);
  sprite->mTriangles = std::move(triangles);
  return sprite;
}

}  // namespace engine
