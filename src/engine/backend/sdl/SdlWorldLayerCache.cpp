/*
 * Decides how much of a frame's render queue can come from a stored texture, and manages the two
 * textures this takes. Prepare reduces the queue to comparable entries and answers with a plan;
 * the caller then carries it out through the BeginRebuild and EndRebuild pair or the BeginShift
 * and EndShift pair, and DrawPicture. Prepare must come first in a frame, because it leaves the
 * frame's entries where EndRebuild picks them up. Failures clear the picture's entries, so a
 * texture with doubtful content is not matched again.
 */
#include "engine/backend/sdl/SdlWorldLayerCache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/backend/sdl/SdlColor.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// FNV-1a over 32-bit words.
struct ShapeHash {
  std::uint64_t value = 1469598103934665603ull;
  // Takes the word's bytes lowest first by shifting, so the result does not depend on the
  // machine's byte order.
  void Add(std::uint32_t word) {
    for (int i = 0; i < 4; ++i) {
      value ^= (word >> (8 * i)) & 0xFF;
      value *= 1099511628211ull;
    }
  }
  // Hashes the bits, not the number: 0.0 and -0.0 count as different, which costs at most a
  // needless redraw.
  void Add(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);  // bit_cast, where the standard library lacks it
    Add(bits);
  }
};

bool SameAffine(const Affine2D& a, const Affine2D& b) {
  // Exact comparison without a tolerance, since a tiny drift can still move pixels. A NaN equals
  // nothing, so such a transform is treated as changed.
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

bool SdlWorldLayerCache::View::operator==(const View& other) const {
  return SameAffine(worldToDrawable, other.worldToDrawable) && SameColor(background, other.background) &&
         widthPixels == other.widthPixels && heightPixels == other.heightPixels;
}

// Positive dx and dy mean the contents moved right and down: tx going from 100 to 103 gives dx =
// 3. The outputs are written only when the result is true.
bool SdlWorldLayerCache::View::ShiftedFrom(const View& from, int& dx, int& dy) const {
  if (worldToDrawable.a != from.worldToDrawable.a || worldToDrawable.b != from.worldToDrawable.b ||
      worldToDrawable.c != from.worldToDrawable.c || worldToDrawable.d != from.worldToDrawable.d ||
      !SameColor(background, from.background) || widthPixels != from.widthPixels || heightPixels != from.heightPixels)
    return false;
  const float x = worldToDrawable.tx - from.worldToDrawable.tx, y = worldToDrawable.ty - from.worldToDrawable.ty;
  // A fractional move would need the picture resampled, which is not what drawing afresh gives.
  if (x != std::round(x) || y != std::round(y)) return false;
  // At least one column and row must survive the move: at a width of 540, a shift of 539 is
  // accepted and 540 refused.
  if (std::abs(x) >= static_cast<float>(widthPixels) || std::abs(y) >= static_cast<float>(heightPixels)) return false;
  dx = static_cast<int>(x);
  dy = static_cast<int>(y);
  return true;
}

bool SdlWorldLayerCache::Entry::operator==(const Entry& other) const {
  return renderer == other.renderer && sprite == other.sprite && SameAffine(toWorld, other.toWorld) &&
         SameColor(color, other.color) && shape == other.shape;
}

SdlWorldLayerCache::SdlWorldLayerCache(SDL_Renderer* renderer) : mRenderer(renderer) {
  mSupported = SDL_RenderTargetSupported(renderer) == SDL_TRUE;
}

SdlWorldLayerCache::~SdlWorldLayerCache() {
  if (mPicture) SDL_DestroyTexture(mPicture);
  if (mSpare) SDL_DestroyTexture(mSpare);
}

SdlWorldLayerCache::Entry SdlWorldLayerCache::EntryOf(const Renderer& renderer) {
  Entry entry;
  // Kept as an identity to compare; the comparison does not read through it, so an old entry may
  // outlive its renderer.
  entry.renderer = &renderer;
  entry.toWorld = renderer.transform().LocalToWorld();
  entry.color = ToSdlColor(renderer.color());
  ShapeHash shape;
  if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&renderer)) {
    entry.sprite = sprite->sprite();
    // The two flips take a bit each, so both together give 3.
    shape.Add(static_cast<std::uint32_t>(sprite->flipX()) | (static_cast<std::uint32_t>(sprite->flipY()) << 1));
  } else if (const auto* line = dynamic_cast<const LineRenderer*>(&renderer)) {
    shape.Add(line->width());
    shape.Add(static_cast<std::uint32_t>(line->loop()) | (static_cast<std::uint32_t>(line->useWorldSpace()) << 1));
    for (const Vector3& p : line->positions()) {
      shape.Add(p.x);
      shape.Add(p.y);
    }
  } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(&renderer)) {
    // One under a canvas is the UI's to draw: nothing of it is in the world's picture.
    if (!particles->gameObject().GetComponent<RectTransform>())
      shape.Add(static_cast<std::uint32_t>(particles->changeCount()));
  } else {
    // A kind the cache cannot see into: never the same as before.
    static std::uint64_t unknownDrawings = 0;
    // The counter differs on each call, so this entry ends the common prefix wherever it stands in
    // the queue.
    shape.Add(static_cast<std::uint32_t>(++unknownDrawings));
  }
  entry.shape = shape.value;
  return entry;
}

int SdlWorldLayerCache::CommonPrefix(const std::vector<Entry>& a, const std::vector<Entry>& b) {
  const size_t n = std::min(a.size(), b.size());
  size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
  return static_cast<int>(i);
}

SdlWorldLayerCache::Plan SdlWorldLayerCache::Prepare(const Affine2D& worldToDrawable, SDL_Color background,
                                                     int widthPixels, int heightPixels,
                                                     const std::vector<Renderer*>& queue, bool allowShift) {
  const View view{worldToDrawable, background, widthPixels, heightPixels};
  mEntries.clear();
  for (const Renderer* renderer : queue) mEntries.push_back(EntryOf(*renderer));

  Plan plan;
  if (mSupported) {
    const int pictureCount = static_cast<int>(mPictureEntries.size());
    // The whole picture must still lead the queue, since a renderer already painted into it cannot
    // be taken out. With 10 entries and the one at index 7 changed, the prefix is 7 and the
    // picture is not used; if those 7 match the last frame too, a new picture of 7 is planned.
    const bool pictureStill =
        mPicture && pictureCount > 0 && CommonPrefix(mEntries, mPictureEntries) == pictureCount;
    int dx = 0, dy = 0;
    if (pictureStill && view == mPictureView) {
      plan.cachedCount = pictureCount;
      ++mReuses;
    } else if (pictureStill && allowShift && view.ShiftedFrom(mPictureView, dx, dy)) {
      plan.cachedCount = pictureCount;
      plan.shift = true;
      plan.shiftX = dx;
      plan.shiftY = dy;
      // Recorded before the move is done. If BeginShift then fails it clears mPictureEntries, so
      // this view is not paired with the unmoved texture; BeginRebuild does the same for a
      // rebuild.
      mPictureView = view;
      ++mShifts;
    } else if (mHaveLastFrame && (view == mLastView || (allowShift && view.ShiftedFrom(mLastView, dx, dy)))) {
      // What held still since the last frame is worth a picture.
      const int still = CommonPrefix(mEntries, mLastEntries);
      if (still > 0) {
        plan.cachedCount = still;
        plan.rebuild = true;
        mPictureView = view;
      }
    }
  }
  mLastView = view;
  // Hands this frame's entries to mLastEntries and keeps the old vector's storage for the next
  // frame.
  std::swap(mLastEntries, mEntries);
  mHaveLastFrame = true;
  return plan;
}

Uint32 SdlWorldLayerCache::PictureFormat() const {
  // The window's own format: the software renderer then copies the picture
  // to the screen row by row instead of converting every pixel.
  SDL_Window* window = SDL_RenderGetWindow(mRenderer);
  const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
  // Falls back to ARGB8888 unless the window's format is known, has no palette and takes four
  // bytes a pixel.
  if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_INDEXED(format) || SDL_BYTESPERPIXEL(format) != 4)
    return static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
  return format;
}

bool SdlWorldLayerCache::BeginRebuild(int widthPixels, int heightPixels) {
  int w = 0, h = 0;
  if (mPicture) SDL_QueryTexture(mPicture, nullptr, nullptr, &w, &h);
  // The texture is kept while the size fits; a resized screen needs a new one.
  if (!mPicture || w != widthPixels || h != heightPixels) {
    if (mPicture) SDL_DestroyTexture(mPicture);
    mPicture =
        SDL_CreateTexture(mRenderer, PictureFormat(), SDL_TEXTUREACCESS_TARGET, widthPixels, heightPixels);
    if (!mPicture) {
      Log::Warning(std::string("SdlWorldLayerCache: no picture of the world: ") + SDL_GetError());
      // Nothing sets this back to true, so after a failed rebuild this cache plans no more
      // pictures and the world is drawn live.
      mSupported = false;
      mPictureEntries.clear();
      return false;
    }
    SDL_SetTextureBlendMode(mPicture, SDL_BLENDMODE_NONE);  // it is the back of the screen
  }
  if (SDL_SetRenderTarget(mRenderer, mPicture) != 0) {
    Log::Warning(std::string("SdlWorldLayerCache: cannot draw into the picture: ") + SDL_GetError());
    mSupported = false;
    mPictureEntries.clear();
    return false;
  }
  return true;
}

// Needs the same frame's Prepare before it, and a cachedCount no larger than that frame's queue.
// Only now do the entries describe the texture, after its drawing is done.
void SdlWorldLayerCache::EndRebuild(int cachedCount) {
  SDL_SetRenderTarget(mRenderer, nullptr);
  // mLastEntries holds this frame's entries since Prepare.
  mPictureEntries.assign(mLastEntries.begin(), mLastEntries.begin() + cachedCount);
  ++mRebuilds;
}

// Paints the moved picture into the spare texture and leaves that as the render target, so the
// caller can fill the strips. A copy within one texture would read and write the same pixels. On
// failure the picture is forgotten, but mSupported stays, so rebuilds can still happen.
bool SdlWorldLayerCache::BeginShift(int shiftX, int shiftY, std::vector<SDL_Rect>& strips) {
  int w = 0, h = 0;
  SDL_QueryTexture(mPicture, nullptr, nullptr, &w, &h);
  int spareW = 0, spareH = 0;
  if (mSpare) SDL_QueryTexture(mSpare, nullptr, nullptr, &spareW, &spareH);
  if (!mSpare || spareW != w || spareH != h) {
    if (mSpare) SDL_DestroyTexture(mSpare);
    mSpare = SDL_CreateTexture(mRenderer, PictureFormat(), SDL_TEXTUREACCESS_TARGET, w, h);
    if (!mSpare) {
      Log::Warning(std::string("SdlWorldLayerCache: no second picture of the world: ") + SDL_GetError());
      mPictureEntries.clear();
      return false;
    }
    SDL_SetTextureBlendMode(mSpare, SDL_BLENDMODE_NONE);
  }
  if (SDL_SetRenderTarget(mRenderer, mSpare) != 0) {
    Log::Warning(std::string("SdlWorldLayerCache: cannot draw into the picture: ") + SDL_GetError());
    mPictureEntries.clear();
    return false;
  }
  // Full size at an offset, so pixels are not scaled and what falls outside the target is cut off.
  const SDL_Rect moved{shiftX, shiftY, w, h};
  SDL_RenderCopy(mRenderer, mPicture, nullptr, &moved);
  // What the move uncovered: a column on the side it moved from, and a row.
  strips.clear();
  if (shiftX > 0) strips.push_back({0, 0, shiftX, h});
  if (shiftX < 0) strips.push_back({w + shiftX, 0, -shiftX, h});
  // The row strip leaves out the corner the column already covers, so translucent renderers are
  // not blended there twice. On 540x960, a shift of (3, -2) gives the column {0, 0, 3, 960} and
  // the row {3, 958, 537, 2}.
  const int columnsLeft = std::max(0, shiftX), columnsRight = std::min(w, w + shiftX);
  if (shiftY > 0) strips.push_back({columnsLeft, 0, columnsRight - columnsLeft, shiftY});
  if (shiftY < 0) strips.push_back({columnsLeft, h + shiftY, columnsRight - columnsLeft, -shiftY});
  return true;
}

void SdlWorldLayerCache::EndShift() {
  SDL_SetRenderTarget(mRenderer, nullptr);
  // The old picture becomes the spare that the next shift draws over.
  std::swap(mPicture, mSpare);
}

void SdlWorldLayerCache::DrawPicture() {
  if (mPicture) SDL_RenderCopy(mRenderer, mPicture, nullptr, nullptr);
}

// Keeps the textures for later use and drops only the knowledge of what they show. The next
// Prepare has nothing to match, so it plans a fully live frame.
void SdlWorldLayerCache::Invalidate() {
  mPictureEntries.clear();
  mHaveLastFrame = false;
}

}  // namespace engine
