#pragma once
// Draws the world as the cameras see it: every enabled camera in scene
// order (the first clears the screen with its background colour), each
// showing the render queue back to front: mesh sprites (states, parks,
// puzzle pieces) as filled triangles, texture sprites as tinted pictures,
// lines (rivers) as ribbons. Things outside a camera's view are skipped.
// On SDL's software renderer, meshes and ribbons are filled row by row
// (SdlSpanFiller) instead of triangle by triangle: the same pixels, several
// times faster. The part of the queue that holds still (the map) is drawn
// from a picture made at the current camera (SdlWorldLayerCache).

#include <SDL.h>

#include <vector>

#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/backend/sdl/SdlSpanFiller.h"
#include "engine/backend/sdl/SdlWorldLayerCache.h"

namespace engine {

class Camera;
class Engine;
class LineRenderer;
class Renderer;
class SdlGeometryBatch;
class SdlTextureCache;
class SpriteRenderer;

class SdlWorldRenderer {
 public:
  // The screen's colour when no camera is enabled.
  static constexpr SDL_Color kNoCameraColor{0, 0, 0, 255};

  // `reuseMapLayer` false: every frame is drawn live.
  SdlWorldRenderer(SDL_Renderer* renderer, SdlGeometryBatch& batch, SdlTextureCache& textures,
                   bool reuseMapLayer = true);

  void Draw(Engine& engine, Vector2 drawablePixels);

  // World units to drawable pixels (origin top-left, y down) for a camera.
  static Affine2D WorldToDrawable(const Camera& camera, Vector2 drawablePixels);
  // The enabled cameras on active objects, in scene order.
  static std::vector<Camera*> CamerasInOrder(Engine& engine);

  const SdlWorldLayerCache& layerCache() const { return mLayerCache; }

 private:
  void Clear(SDL_Color color);
  // The queue's renderers [from, to) as `camera` shows them.
  void DrawQueue(const Camera& camera, const std::vector<Renderer*>& queue, size_t from, size_t to);
  void DrawSprite(const SpriteRenderer& sprite, const Affine2D& worldToDrawable, const Rect& visibleWorld);
  void DrawLine(const LineRenderer& line, const Affine2D& worldToDrawable, const Rect& visibleWorld);
  // Fills what was added to the span filler in one colour.
  void FillSpans(SDL_Color color);

  SDL_Renderer* mRenderer;
  SdlGeometryBatch& mBatch;
  SdlTextureCache& mTextures;
  std::vector<SDL_Vertex> mScratch;  // reused between renderers to spare allocations
  std::vector<SDL_FPoint> mPoints;
  SdlSpanFiller mSpans;
  SdlWorldLayerCache mLayerCache;
  bool mReuseMapLayer = true;
  bool mFillBySpans = false;  // the software renderer
  int mWidthPixels = 0;
  int mHeightPixels = 0;
};

}  // namespace engine
