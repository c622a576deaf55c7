/*
 * Appends triangles to one pair of vertex and index lists while texture and blending stay the
 * same, and draws them in a single SDL call when either changes or Flush is called.
 */
#include "engine/backend/sdl/SdlGeometryBatch.h"

namespace engine {

void SdlGeometryBatch::Add(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                           int indexCount, bool opaqueTexture) {
  bool blended = texture != nullptr && !opaqueTexture;
  for (int i = 0; i < vertexCount && !blended; ++i) blended = vertices[i].color.a != 255;
  if (texture != mTexture || blended != mBlended) {
    // Must run before the two fields change, since Flush draws the collected triangles with the
    // old texture and blending.
    Flush();
    mTexture = texture;
    mBlended = blended;
  }
  // Indices count from the caller's first vertex and are shifted to the shared list: a second quad
  // has base 4, so 0, 1, 2, 0, 2, 3 becomes 4, 5, 6, 4, 6, 7.
  const int base = static_cast<int>(mVertices.size());
  mVertices.insert(mVertices.end(), vertices, vertices + vertexCount);
  mIndices.reserve(mIndices.size() + static_cast<size_t>(indexCount));
  for (int i = 0; i < indexCount; ++i) mIndices.push_back(base + indices[i]);
}

void SdlGeometryBatch::AddQuad(SDL_Texture* texture, const SDL_FRect& r, SDL_Color color, float u0, float v0,
                               float u1, float v1, bool opaqueTexture) {
  const SDL_Vertex corners[4] = {
      {{r.x, r.y}, color, {u0, v0}},
      {{r.x + r.w, r.y}, color, {u1, v0}},
      {{r.x + r.w, r.y + r.h}, color, {u1, v1}},
      {{r.x, r.y + r.h}, color, {u0, v1}},
  };
  static constexpr int kTwoTriangles[6] = {0, 1, 2, 0, 2, 3};
  Add(texture, corners, 4, kTwoTriangles, 6, opaqueTexture);
}

void SdlGeometryBatch::Flush() {
  if (!mIndices.empty()) {
    // Plain-colour geometry blends by the renderer's mode, textures by their own.
    const SDL_BlendMode mode = mBlended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (mTexture) {
      SDL_SetTextureBlendMode(mTexture, mode);
    } else {
      SDL_SetRenderDrawBlendMode(mRenderer, mode);
    }
    SDL_RenderGeometry(mRenderer, mTexture, mVertices.data(), static_cast<int>(mVertices.size()), mIndices.data(),
                       static_cast<int>(mIndices.size()));
    ++mDrawCalls;
  }
  mVertices.clear();
  mIndices.clear();
}

}  // namespace engine
