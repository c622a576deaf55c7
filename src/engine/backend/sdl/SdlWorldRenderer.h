#pragma once
// Draws the world as the cameras see it: every enabled camera in scene
// order (the first clears the screen with its background colour), each
// showing the render queue back to front: mesh sprites (states, parks,
// puzzle pieces) as filled triangles, texture sprites as tinted pictures,
// lines (rivers) as ribbons. Things outside a camera's view are skipped.
// On SDL's software renderer, meshes and ribbons are filled row by row
// (SdlSpanFiller) instead of triangle by triangle: the same pixels, several
// times faster. The part of the queue that holds still (the map) is drawn
// from a picture made at the current camera (SdlWorldLayerCache). There the
// view is put on whole pixels (at most half a pixel from the camera's), so
// that a pan moves that picture by whole pixels and only the uncovered
// strips at its edges are filled afresh.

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
  // Clears, unless the queue's first renderer from `first` on fills the whole
  // screen with an opaque colour anyway (the sea under a zoomed-in map): the
  // software renderer would write every pixel twice.
  void ClearUnder(SDL_Color color, const Camera& camera, const std::vector<Renderer*>& queue, size_t first);
  bool CoversScreen(const Renderer& renderer, const Camera& camera) const;
  // World units to drawable pixels as drawn: on whole pixels where spans fill.
  Affine2D ViewOf(const Camera& camera) const;
  // The queue's renderers [from, to) as `camera` shows them; with `clip`,
  // only what falls within it (drawable pixels).
  void DrawQueue(const Camera& camera, const std::vector<Renderer*>& queue, size_t from, size_t to,
                 const SDL_Rect* clip = nullptr);
  void DrawSprite(const SpriteRenderer& sprite, const Rect& visibleWorld);
  void DrawLine(const LineRenderer& line, const Rect& visibleWorld);
  // Fills what was added to the span filler in one colour.
  void FillSpans(SDL_Color color);
  // Draws the queue's first `cached` renderers into the picture moved by the plan.
  bool DrawShiftedPicture(const Camera& camera, const std::vector<Renderer*>& queue, size_t cached,
                          const SdlWorldLayerCache::Plan& plan, SDL_Color clear);

  SDL_Renderer* mRenderer;
  SdlGeometryBatch& mBatch;
  SdlTextureCache& mTextures;
  std::vector<SDL_Vertex> mScratch;  // reused between renderers to spare allocations
  std::vector<SDL_FPoint> mPoints;
  SdlSpanFiller mSpans;
  std::vector<SDL_Rect> mStrips;
  // The view DrawQueue draws with: all of it, its part without the whole
  // pixels of its translation (where spans are filled from), and those pixels.
  Affine2D mWorldToDrawable;
  Affine2D mWorldToOrigin;
  SDL_Point mOrigin{0, 0};
  SDL_Rect mClip{0, 0, 0, 0};
  SdlWorldLayerCache mLayerCache;
  bool mReuseMapLayer = true;
  bool mFillBySpans = false;  // the software renderer
  int mWidthPixels = 0;
  int mHeightPixels = 0;
};

}  // namespace engine
