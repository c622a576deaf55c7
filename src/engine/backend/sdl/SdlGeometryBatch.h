#pragma once
// Collects triangles that share a texture (or have none) and hands them to
// SDL_RenderGeometry in one call: a map of forty states is one draw, not
// forty. Anything drawn another way must Flush first so the order holds.
// Internal to the SDL backend: it speaks SDL's vertex type.

#include <SDL.h>

#include <vector>

namespace engine {

class SdlGeometryBatch {
 public:
  explicit SdlGeometryBatch(SDL_Renderer* renderer) : mRenderer(renderer) {}

  // Vertices in drawable pixels (origin top-left, y down); indices into
  // them, three per triangle. A different texture, or plain colour turning
  // see-through, draws what was collected. Opaque plain colour is drawn
  // without blending: SDL's software renderer blends a triangle through a
  // scratch picture of its whole box, many times slower than filling it.
  // `opaqueTexture`: the texture has no see-through pixel, so with opaque
  // vertex colours it is copied rather than blended.
  void Add(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
           bool opaqueTexture = false);
  // One rectangle of a texture (or of plain colour without one); texture
  // coordinates 0..1, u0/v0 at the rectangle's left/top.
  void AddQuad(SDL_Texture* texture, const SDL_FRect& pixels, SDL_Color color, float u0 = 0, float v0 = 0,
               float u1 = 1, float v1 = 1, bool opaqueTexture = false);
  void Flush();
  SDL_Renderer* renderer() const { return mRenderer; }

  // SDL_RenderGeometry calls made since the start (for the benchmark).
  long long drawCalls() const { return mDrawCalls; }

 private:
  SDL_Renderer* mRenderer;
  SDL_Texture* mTexture = nullptr;
  bool mBlended = true;  // the collected triangles need blending
  std::vector<SDL_Vertex> mVertices;
  std::vector<int> mIndices;
  long long mDrawCalls = 0;
};

}  // namespace engine
