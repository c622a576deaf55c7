/*
 * Draws the world's renderers through the scene's cameras, back to front. Draw collects the queue,
 * and with a single camera and reuse switched on asks the layer cache for a plan, then makes,
 * moves or copies the stored picture before drawing the rest live over it. DrawQueue sets the
 * view, origin and clip that the sprite and line drawing read, so those depend on it having run.
 * Shapes take one of two routes: rows of pixels for the software renderer, or triangles collected
 * in the shared batch. Because the batch draws late, it is flushed before the target, the clip or
 * the kind of drawing changes.
 */
#include "engine/backend/sdl/SdlWorldRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/backend/sdl/SdlColor.h"
#include "engine/backend/sdl/SdlGeometryBatch.h"
#include "engine/backend/sdl/SdlParticleDrawing.h"
#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/render/BoundsBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LiveComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SceneOrder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Edges that only touch count as overlapping, so a renderer at the very border is drawn rather
// than skipped.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.xMin() <= b.xMax() && b.xMin() <= a.xMax() && a.yMin() <= b.yMax() && b.yMin() <= a.yMax();
}

// The world box around a local rectangle.
Rect WorldBox(const Affine2D& toWorld, const Rect& local) {
  // All four corners are needed: under a rotation, two opposite ones no longer bound the
  // rectangle.
  BoundsBuilder box;
  for (const Vector2 corner : {Vector2{local.xMin(), local.yMin()}, Vector2{local.xMax(), local.yMin()},
                               Vector2{local.xMin(), local.yMax()}, Vector2{local.xMax(), local.yMax()}})
    box.Add(toWorld.Apply(corner));
  return box.Build();
}

SDL_FPoint ToPoint(const Affine2D& m, Vector2 p) {
  const Vector3 q = m.Apply(Vector3{p.x, p.y, 0});
  return {q.x, q.y};
}

}  // namespace

SdlWorldRenderer::SdlWorldRenderer(SDL_Renderer* renderer, SdlGeometryBatch& batch, SdlTextureCache& textures,
                                   bool reuseMapLayer)
    : mRenderer(renderer), mBatch(batch), mTextures(textures), mLayerCache(renderer), mReuseMapLayer(reuseMapLayer) {
  SDL_RendererInfo info;
  // This one flag also switches on the rounded view, shifted pictures and the skipped clear, which
  // all rely on filling by whole rows. If the query fails, triangles are used.
  mFillBySpans = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlWorldRenderer::FillSpans(SDL_Color color) {
  const std::vector<SDL_Rect>& rows = mSpans.Spans(mClip, mOrigin);
  // Leaving before the flush keeps an invisible shape from splitting the batch.
  if (rows.empty()) return;
  mBatch.Flush();  // what was collected before lies underneath
  // An opaque colour replaces what is below, so blending would give the same pixels for more work.
  SDL_SetRenderDrawBlendMode(mRenderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(mRenderer, color.r, color.g, color.b, color.a);
  SDL_RenderFillRects(mRenderer, rows.data(), static_cast<int>(rows.size()));
}

Affine2D SdlWorldRenderer::WorldToDrawable(const Camera& camera, Vector2 drawablePixels) {
  // Relative to the eye, rotated back by the camera's turn, then scaled so
  // that 2 × orthographicSize world units fill the height (square pixels),
  // y flipped to SDL's downward rows, centred on the screen.
  const Vector3 eye = camera.transform().position();
  const float rad = -camera.transform().rotation() * kDegToRad;
  const float cs = std::cos(rad), sn = std::sin(rad);
  const float size = camera.orthographicSize();
  // A camera of size 0 collapses the world to one point instead of dividing by zero. Otherwise, at
  // 960 pixels high and size 5, a world unit is 96 pixels; unrotated, a point one unit above the
  // eye lands on row 480 - 96 = 384.
  const float scale = size != 0 ? drawablePixels.y / (2 * size) : 0.0f;
  Affine2D m;
  m.a = scale * cs;
  m.b = -scale * sn;
  m.c = -scale * sn;
  m.d = -scale * cs;
  // Rows: x' = s(cs·dx − sn·dy) + W/2 ; y' = −s(sn·dx + cs·dy) + H/2.
  m.tx = -(m.a * eye.x + m.c * eye.y) + drawablePixels.x / 2;
  m.ty = -(m.b * eye.x + m.d * eye.y) + drawablePixels.y / 2;
  return m;
}

Affine2D SdlWorldRenderer::ViewOf(const Camera& camera) const {
  Affine2D m = WorldToDrawable(camera, {static_cast<float>(mWidthPixels), static_cast<float>(mHeightPixels)});
  // Rounding only the translation puts the view on whole pixels, so two views of equal zoom and
  // turn differ by a whole shift, which the layer cache requires. Drawing, cache and CoversScreen
  // all take their view from here and so agree on it.
  if (mFillBySpans) {
    m.tx = std::round(m.tx);
    m.ty = std::round(m.ty);
  }
  return m;
}

std::vector<Camera*> SdlWorldRenderer::CamerasInOrder(Engine& engine) {
  std::vector<Camera*> cameras;
  for (Camera* camera : LiveComponents<Camera>::Of(engine).items())
    if (camera->isActiveAndEnabled() && !camera->IsDestroyed()) cameras.push_back(camera);
  std::sort(cameras.begin(), cameras.end(),
            [](const Camera* a, const Camera* b) { return SceneOrder::Of(*a) < SceneOrder::Of(*b); });
  return cameras;
}

// Runs one frame. Without a camera it only clears; with several, or with reuse off, it draws
// everything live; otherwise it follows the cache's plan. Each path that draws the queue ends in a
// flush, so nothing collected stays in the batch.
void SdlWorldRenderer::Draw(Engine& engine, Vector2 drawablePixels) {
  mWidthPixels = static_cast<int>(drawablePixels.x);
  mHeightPixels = static_cast<int>(drawablePixels.y);
  const std::vector<Camera*> cameras = CamerasInOrder(engine);
  // The first camera clears; it is the back of the picture, so it is opaque.
  SDL_Color clear = cameras.empty() ? kNoCameraColor : ToSdlColor(cameras.front()->backgroundColor());
  clear.a = 255;
  if (cameras.empty()) {
    // The screen will not show the stored picture's view, so the next camera frame must start its
    // comparison anew.
    mLayerCache.Invalidate();
    Clear(clear);
    return;
  }
  mSpans.EndFrame();  // the meshes' outlines not drawn for a while go
  const std::vector<Renderer*> queue = RenderQueue::Collect(engine);
  if (cameras.size() > 1 || !mReuseMapLayer) {
    // Several views over each other: drawn live.
    mLayerCache.Invalidate();
    Clear(clear);
    for (const Camera* camera : cameras) DrawQueue(*camera, queue, 0, queue.size());
    mBatch.Flush();
    return;
  }
  const Camera& camera = *cameras.front();
  // Shifts are allowed only when filling by spans, because only then does ViewOf round to whole
  // pixels.
  const SdlWorldLayerCache::Plan plan =
      mLayerCache.Prepare(ViewOf(camera), clear, mWidthPixels, mHeightPixels, queue, mFillBySpans);
  const size_t cached = static_cast<size_t>(plan.cachedCount);
  // When the move cannot be started, the whole queue is drawn live and the frame ends here; the
  // picture must not be shown, as it still has the old view.
  if (cached > 0 && plan.shift && !DrawShiftedPicture(camera, queue, cached, plan, clear)) {
    ClearUnder(clear, camera, queue, 0);
    DrawQueue(camera, queue, 0, queue.size());
    mBatch.Flush();
    return;
  }
  if (cached > 0 && plan.rebuild) {
    // Until EndRebuild the target is the texture, so the clear and the first `cached` renderers go
    // into it. The flush has to come before EndRebuild, or the collected triangles would land on
    // the screen instead.
    if (mLayerCache.BeginRebuild(mWidthPixels, mHeightPixels)) {
      ClearUnder(clear, camera, queue, 0);
      DrawQueue(camera, queue, 0, cached);
      mBatch.Flush();
      mLayerCache.EndRebuild(plan.cachedCount);
    } else {
      ClearUnder(clear, camera, queue, 0);
      DrawQueue(camera, queue, 0, queue.size());
      mBatch.Flush();
      return;
    }
  }
  // The picture fills the screen and already contains the background colour, so a clear is needed
  // only without it.
  if (cached > 0) {
    mLayerCache.DrawPicture();
  } else {
    ClearUnder(clear, camera, queue, 0);
  }
  // Starts where the picture ends. With cached = 0 this is the whole queue.
  DrawQueue(camera, queue, cached, queue.size());
  mBatch.Flush();
}

// Fills the uncovered strips with the same leading renderers the picture holds, in the same order,
// so their pixels match the moved part. Returns false with nothing drawn when the cache cannot
// begin the shift.
bool SdlWorldRenderer::DrawShiftedPicture(const Camera& camera, const std::vector<Renderer*>& queue, size_t cached,
                                          const SdlWorldLayerCache::Plan& plan, SDL_Color clear) {
  if (!mLayerCache.BeginShift(plan.shiftX, plan.shiftY, mStrips)) return false;
  for (const SDL_Rect& strip : mStrips) {
    // The camera's colour first, as a clear would lay it, within the strip only.
    if (cached == 0 || !CoversScreen(*queue[0], camera)) {
      SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(mRenderer, clear.r, clear.g, clear.b, 255);
      SDL_RenderFillRect(mRenderer, &strip);
    }
    // DrawQueue skips renderers outside the strip, but one that crosses its edge would still paint
    // over the moved pixels; the clip holds it back.
    SDL_RenderSetClipRect(mRenderer, &strip);
    DrawQueue(camera, queue, 0, cached, &strip);
    // The batch must be drawn while this strip's clip is set, not under the next one or none.
    mBatch.Flush();
    SDL_RenderSetClipRect(mRenderer, nullptr);
  }
  mLayerCache.EndShift();
  return true;
}

// Tells whether the renderer paints every screen pixel opaquely, which makes a clear beneath it
// wasted work. It is deliberately strict: a wrong false costs one clear, a wrong true would leave
// old pixels showing.
bool SdlWorldRenderer::CoversScreen(const Renderer& renderer, const Camera& camera) const {
  // Only spans fill a rectangle to exactly the pixels a clear would.
  if (!mFillBySpans) return false;
  const auto* sprite = dynamic_cast<const SpriteRenderer*>(&renderer);
  if (!sprite || !sprite->sprite() || !sprite->sprite()->isMesh() || ToSdlColor(sprite->color()).a != 255) return false;
  // A rectangle of two triangles that share a diagonal.
  const std::vector<Vector2>& v = sprite->sprite()->vertices();
  const std::vector<int>& t = sprite->sprite()->triangles();
  if (v.size() != 4 || t.size() != 6) return false;
  for (const int index : t)
    if (index < 0 || index > 3) return false;
  // Both turning the same way: the diagonal is then inside, not part of the outline.
  const auto turn = [&](size_t first) {
    const Vector2 a = v[static_cast<size_t>(t[first])], b = v[static_cast<size_t>(t[first + 1])],
                  c = v[static_cast<size_t>(t[first + 2])];
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };
  const float turn0 = turn(0), turn1 = turn(3);
  // A turn of 0 means a triangle without area. Opposite signs mean one triangle is wound against
  // the other, so the shared edge would not cancel out.
  if (turn0 == 0 || turn1 == 0 || (turn0 > 0) != (turn1 > 0)) return false;
  int shared = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 3; j < 6; ++j) shared += t[static_cast<size_t>(i)] == t[static_cast<size_t>(j)] ? 1 : 0;
  // Counts equal index pairs across the two triangles: {0, 1, 2, 0, 2, 3} shares 0 and 2, giving
  // 2. Triangles with a repeated index had no area and are already gone.
  if (shared != 2) return false;
  // The same transform and flips as in DrawSprite; a difference would judge another rectangle than
  // the one drawn.
  const Affine2D toDrawable = sprite->transform().LocalToWorld().Then(ViewOf(camera));
  const float sx = sprite->flipX() ? -1.0f : 1.0f, sy = sprite->flipY() ? -1.0f : 1.0f;
  SDL_FPoint p[4];
  for (size_t i = 0; i < 4; ++i) p[i] = ToPoint(toDrawable, {v[i].x * sx, v[i].y * sy});
  // The corners on two columns and two rows, the shared diagonal's ends opposite.
  float xs[2] = {p[0].x, p[0].x}, ys[2] = {p[0].y, p[0].y};
  for (const SDL_FPoint& q : p) {
    xs[0] = std::min(xs[0], q.x);
    xs[1] = std::max(xs[1], q.x);
    ys[0] = std::min(ys[0], q.y);
    ys[1] = std::max(ys[1], q.y);
  }
  // Exact comparison on purpose: even a slightly turned rectangle fails here and gets its clear.
  for (const SDL_FPoint& q : p)
    if ((q.x != xs[0] && q.x != xs[1]) || (q.y != ys[0] && q.y != ys[1])) return false;
  int diagonalEnds[2], found = 0;
  for (int i = 0; i < 3 && found < 2; ++i)
    for (int j = 3; j < 6; ++j)
      if (t[static_cast<size_t>(i)] == t[static_cast<size_t>(j)]) diagonalEnds[found++] = t[static_cast<size_t>(i)];
  const SDL_FPoint a = p[static_cast<size_t>(diagonalEnds[0])], b = p[static_cast<size_t>(diagonalEnds[1])];
  // Two shared corners on the same row or column would mean both triangles lie on one side of the
  // rectangle's edge and leave part of it unfilled.
  if (a.x == b.x || a.y == b.y) return false;  // a side, not a diagonal
  return xs[0] <= 0 && ys[0] <= 0 && xs[1] >= static_cast<float>(mWidthPixels) &&
         ys[1] >= static_cast<float>(mHeightPixels);
}

// Clears the current target, screen or picture, unless the renderer at `first` will cover it
// fully. An empty queue always clears.
void SdlWorldRenderer::ClearUnder(SDL_Color color, const Camera& camera, const std::vector<Renderer*>& queue,
                                  size_t first) {
  if (first < queue.size() && CoversScreen(*queue[first], camera)) return;
  Clear(color);
}

void SdlWorldRenderer::Clear(SDL_Color color) {
  // The alpha is forced to 255 so the back of the picture is opaque whatever colour is passed.
  SDL_SetRenderDrawColor(mRenderer, color.r, color.g, color.b, 255);
  SDL_RenderClear(mRenderer);
}

// Draws the renderers in [from, to) in queue order, since later ones lie on top. With a clip, both
// the visible area and the span clip shrink to it. It does not flush, so the caller must before
// changing the target or clip.
void SdlWorldRenderer::DrawQueue(const Camera& camera, const std::vector<Renderer*>& queue, size_t from, size_t to,
                                 const SDL_Rect* clip) {
  mWorldToDrawable = ViewOf(camera);
  // Splits the translation into whole pixels and a remainder. With the rounded view the remainder
  // is 0, so a pan from tx = 270 to 273 changes only mOrigin, and the transform that shapes are
  // built with stays the same.
  mOrigin = {static_cast<int>(mWorldToDrawable.tx), static_cast<int>(mWorldToDrawable.ty)};
  mWorldToOrigin = mWorldToDrawable;
  mWorldToOrigin.tx -= static_cast<float>(mOrigin.x);
  mWorldToOrigin.ty -= static_cast<float>(mOrigin.y);
  mClip = clip ? *clip : SDL_Rect{0, 0, mWidthPixels, mHeightPixels};
  // What the clip shows of the world: renderers elsewhere are skipped.
  Rect visible = camera.visibleWorldRect();
  if (clip) {
    // Maps the strip's corners back to the world; a turned camera makes it a tilted rectangle, so
    // the box around it may let in a few renderers too many but loses none.
    const Affine2D toWorld = mWorldToDrawable.Inverse();
    BoundsBuilder box;
    for (const Vector2 corner : {Vector2{static_cast<float>(clip->x), static_cast<float>(clip->y)},
                                 Vector2{static_cast<float>(clip->x + clip->w), static_cast<float>(clip->y)},
                                 Vector2{static_cast<float>(clip->x), static_cast<float>(clip->y + clip->h)},
                                 Vector2{static_cast<float>(clip->x + clip->w), static_cast<float>(clip->y + clip->h)}})
      box.Add(toWorld.Apply(corner));
    visible = box.Build();
  }
  for (size_t i = from; i < to; ++i) {
    const Renderer* renderer = queue[i];
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(renderer)) {
      DrawSprite(*sprite, visible);
    } else if (const auto* line = dynamic_cast<const LineRenderer*>(renderer)) {
      DrawLine(*line, visible);
    } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(renderer)) {
      // One under a canvas is drawn with the UI, in canvas units.
      if (!particles->gameObject().GetComponent<RectTransform>() && Overlaps(particles->bounds(), visible))
        AddParticles(*particles, particles->transform().LocalToWorld().Then(mWorldToDrawable), mBatch);
    }
  }
}

void SdlWorldRenderer::DrawSprite(const SpriteRenderer& renderer, const Rect& visibleWorld) {
  const Sprite& sprite = *renderer.sprite();
  const Affine2D toWorld = renderer.transform().LocalToWorld();
  if (!Overlaps(WorldBox(toWorld, renderer.localBounds()), visibleWorld)) return;
  const Affine2D toDrawable = toWorld.Then(mWorldToDrawable);
  const SDL_Color color = ToSdlColor(renderer.color());
  if (color.a == 0) return;
  // Flips mirror the drawing about the object's origin.
  const float sx = renderer.flipX() ? -1.0f : 1.0f, sy = renderer.flipY() ? -1.0f : 1.0f;

  if (sprite.isMesh() && mFillBySpans) {
    const Affine2D toOrigin = toWorld.Then(mWorldToOrigin);
    const std::uint32_t flips = (renderer.flipX() ? 1u : 0u) | (renderer.flipY() ? 2u : 0u);
    // The sprite, transform and flips passed here are all that the callback's edges depend on.
    // Clip and origin stay out of it and are applied in FillSpans, so a pan or a strip does not
    // alter the shape.
    mSpans.UseShape(&renderer, renderer.sprite(), toOrigin, flips, [&] {
      mPoints.clear();
      mPoints.reserve(sprite.vertices().size());
      for (const Vector2& v : sprite.vertices()) mPoints.push_back(ToPoint(toOrigin, {v.x * sx, v.y * sy}));
      // The outline is given as pairs of vertex indices, so the edges inside the mesh take no part
      // in the fill.
      for (const auto& [from, to] : mSpans.OutlineOf(renderer.sprite()))
        mSpans.AddEdge(mPoints[static_cast<size_t>(from)], mPoints[static_cast<size_t>(to)]);
    });
    FillSpans(color);
    return;
  }
  if (sprite.isMesh()) {
    // The triangle route uses the full view, without the origin split. There is no texture, so the
    // texture coordinates are left at zero.
    mScratch.clear();
    mScratch.reserve(sprite.vertices().size());
    for (const Vector2& v : sprite.vertices())
      mScratch.push_back({ToPoint(toDrawable, {v.x * sx, v.y * sy}), color, {0, 0}});
    mBatch.Add(nullptr, mScratch.data(), static_cast<int>(mScratch.size()), sprite.triangles().data(),
               static_cast<int>(sprite.triangles().size()));
    return;
  }
  const SdlTexture* texture = mTextures.Get(sprite.textureName());
  // Without its texture the sprite is left out of this frame rather than drawn as a plain
  // rectangle.
  if (!texture) return;
  const Rect r = sprite.localBounds();
  // Texture rows run downwards, world y upwards: the top edge takes v = 0.
  const SDL_Vertex corners[4] = {
      {ToPoint(toDrawable, {r.xMin() * sx, r.yMax() * sy}), color, {0, 0}},
      {ToPoint(toDrawable, {r.xMax() * sx, r.yMax() * sy}), color, {1, 0}},
      {ToPoint(toDrawable, {r.xMax() * sx, r.yMin() * sy}), color, {1, 1}},
      {ToPoint(toDrawable, {r.xMin() * sx, r.yMin() * sy}), color, {0, 1}},
  };
  // Corners run top left, top right, bottom right, bottom left; the two triangles share the
  // diagonal from 0 to 2.
  static constexpr int kTwoTriangles[6] = {0, 1, 2, 0, 2, 3};
  mBatch.Add(texture->texture, corners, 4, kTwoTriangles, 6, texture->opaque);
}

void SdlWorldRenderer::DrawLine(const LineRenderer& line, const Rect& visibleWorld) {
  if (!Overlaps(line.bounds(), visibleWorld)) return;
  const SDL_Color color = ToSdlColor(line.color());
  if (color.a == 0) return;
  // The ribbon's vertices come in pairs, the even index on one side and the odd on the other.
  // Three pairs give the open path 0, 2, 4, 5, 3, 1.
  const LineRenderer::Ribbon ribbon = line.BuildRibbon();
  if (mFillBySpans) {
    // The ribbon's outline: up its left side and back down its right side
    // (a loop: both sides closed, in opposite directions, leaving the
    // middle empty).
    const size_t count = ribbon.vertices.size() / 2;
    // Lines are outlined anew for each drawing, so edges left by the shape before must go first.
    mSpans.Clear();
    mPoints.clear();
    for (size_t i = 0; i < count; ++i) mPoints.push_back(ToPoint(mWorldToOrigin, ribbon.vertices[2 * i]));
    // Closing the first side here and emptying mPoints makes the second side a path of its own; an
    // open line carries on in the same path.
    if (line.loop()) {
      mSpans.AddClosedPath(mPoints.data(), static_cast<int>(mPoints.size()));
      mPoints.clear();
    }
    for (size_t i = count; i-- > 0;) mPoints.push_back(ToPoint(mWorldToOrigin, ribbon.vertices[2 * i + 1]));
    mSpans.AddClosedPath(mPoints.data(), static_cast<int>(mPoints.size()));
    FillSpans(color);
    return;
  }
  // Without spans the ribbon's own triangles go to the batch, coloured per vertex and untextured.
  mScratch.clear();
  mScratch.reserve(ribbon.vertices.size());
  for (const Vector2& v : ribbon.vertices) mScratch.push_back({ToPoint(mWorldToDrawable, v), color, {0, 0}});
  mBatch.Add(nullptr, mScratch.data(), static_cast<int>(mScratch.size()), ribbon.triangles.data(),
             static_cast<int>(ribbon.triangles.size()));
}

}  // namespace engine
