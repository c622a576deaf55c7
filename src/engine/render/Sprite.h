#pragma once
// What a renderer or an image draws: either a rectangle of a named texture
// (size in texture pixels, a pivot on the 0..1 scale, pixels per world unit
// and a nine-slice border), or a triangle mesh in local world units (the
// map's state, park and river polygons). Sprites are shared, immutable
// assets: renderers hold them through std::shared_ptr<const Sprite>.

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// Nine-slice border in texture pixels, measured inwards from each edge.
struct SpriteBorder {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
  constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
  constexpr bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100.0f;

  // A rectangle of a texture. The texture is named the way Resources names
  // packaged files ("Sprites/Droppables/1").
  static std::shared_ptr<const Sprite> FromTexture(std::string name, std::string textureName, Vector2 sizePixels,
                                                   Vector2 pivot = {0.5f, 0.5f},
                                                   float pixelsPerUnit = kDefaultPixelsPerUnit,
                                                   SpriteBorder borderPixels = {});
  // A mesh of triangles (three indices each, counter-clockwise) over
  // vertices in local world units. Returns nullptr, with a logged error,
  // when an index is out of range or the count is not a multiple of three.
  static std::shared_ptr<const Sprite> FromMesh(std::string name, std::vector<Vector2> vertices,
                                                std::vector<int> triangles);

  const std::string& name() const { return mName; }
  bool isMesh() const { return mIsMesh; }

  // Texture sprites.
  const std::string& textureName() const { return mTextureName; }
  Vector2 sizePixels() const { return mSizePixels; }
  Vector2 pivot() const { return mPivot; }
  float pixelsPerUnit() const { return mPixelsPerUnit; }
  const SpriteBorder& border() const { return mBorder; }

  // Mesh sprites (empty for texture sprites).
  const std::vector<Vector2>& vertices() const { return mVertices; }
  const std::vector<int>& triangles() const { return mTriangles; }

  // The drawn area in local world units, before the renderer's flips: the
  // texture rectangle placed by its pivot, or the box around the mesh.
  Rect localBounds() const { return mLocalBounds; }

 private:
  Sprite() = default;

  std::string mName;
  bool mIsMesh = false;
  std::string mTextureName;
  Vector2 mSizePixels;
  Vector2 mPivot{0.5f, 0.5f};
  float mPixelsPerUnit = kDefaultPixelsPerUnit;
  SpriteBorder mBorder;
  std::vector<Vector2> mVertices;
  std::vector<int> mTriangles;
  Rect mLocalBounds;
};

}  // namespace engine
