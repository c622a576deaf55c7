/*
 * Lays out UI strings with SDL_ttf, trims them to their visible pixels and keeps the result as
 * textures, one for each owner and slot. Get compares the request with the one stored in the slot,
 * and only a difference sends it through Build, which picks a size, renders white glyphs, crops
 * and uploads. A failed or blank build is stored too, so it is not tried again until the request
 * changes or the entry is evicted. EndFrame drives eviction through the shared frame counter, so
 * it must run once a frame, after the Get calls.
 */
#include "engine/backend/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>

#include "engine/Log.h"
#include "engine/backend/sdl/SdlFonts.h"

namespace engine {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

int TtfAlignment(int lineAlignment) {
  switch (lineAlignment) {
    case 1:
      return TTF_WRAPPED_ALIGN_CENTER;
    case 2:
      return TTF_WRAPPED_ALIGN_RIGHT;
    default:
      return TTF_WRAPPED_ALIGN_LEFT;
  }
}

// White glyphs: the colour is applied when the texture is drawn.
SurfacePtr RenderWhite(TTF_Font* font, const SdlTextRequest& request) {
  TTF_SetFontWrappedAlign(font, TtfAlignment(request.lineAlignment));
  const SDL_Color white{255, 255, 255, 255};
  // The clamp keeps a negative width from turning into a huge unsigned one.
  return SurfacePtr(TTF_RenderUTF8_Blended_Wrapped(font, request.text.c_str(), white,
                                                   static_cast<Uint32>(std::max(0, request.wrapWidthPixels))));
}

// The box of the pixels with any alpha; empty when there are none.
SDL_Rect InkBox(SDL_Surface& surface) {
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!rgba) return {0, 0, surface.w, surface.h};
  // The box starts inside out, so a surface without ink still has x1 <= x0 after the loop. The far
  // edges are exclusive: ink in columns 3 to 7 gives x0 = 3, x1 = 8 and a width of 5.
  int x0 = rgba->w, y0 = rgba->h, x1 = 0, y1 = 0;
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by pitch, in bytes, because a row may be padded beyond its pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
    for (int x = 0; x < rgba->w; ++x) {
      if ((row[x] >> 24) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x + 1);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y + 1);
    }
  }
  if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Fits(const SDL_Surface& surface, const SdlTextRequest& request) {
  return surface.w <= request.boxWidthPixels && surface.h <= request.boxHeightPixels;
}

}  // namespace

SdlTextCache::~SdlTextCache() {
  // The renderer must still be alive here, since SDL frees a renderer's textures along with it.
  // The listener is not told.
  for (auto& entry : mEntries)
    if (entry.second.texture.texture) SDL_DestroyTexture(entry.second.texture.texture);
}

SdlTextTexture SdlTextCache::Build(const SdlTextRequest& request) {
  SdlTextTexture built;
  if (request.text.empty()) return built;
  SurfacePtr surface;
  const bool bestFit = request.bestFitMinPixels > 0 && request.bestFitMaxPixels >= request.bestFitMinPixels;
  if (bestFit) {
    // The largest size that fits; the smallest when none does.
    int low = request.bestFitMinPixels, high = request.bestFitMaxPixels;
    // Binary search, relying on larger sizes taking more room. With a range of 10 to 40 it tries
    // 25; if that fits, 33; if that does not, 29. Only larger sizes are tried after a fit, so the
    // last surface kept is the largest that fitted.
    while (low <= high) {
      const int size = (low + high) / 2;
      TTF_Font* font = mFonts.Get(request.fontName, size);
      if (!font) return built;
      SurfacePtr candidate = RenderWhite(font, request);
      if (candidate && Fits(*candidate, request)) {
        surface = std::move(candidate);
        built.pixelSize = size;
        low = size + 1;
      } else {
        high = size - 1;
      }
    }
    if (!surface) {
      built.pixelSize = request.bestFitMinPixels;
      if (TTF_Font* font = mFonts.Get(request.fontName, built.pixelSize)) surface = RenderWhite(font, request);
    }
  } else {
    built.pixelSize = request.pixelSize;
    if (TTF_Font* font = mFonts.Get(request.fontName, request.pixelSize)) surface = RenderWhite(font, request);
  }
  if (!surface) {
    Log::Warning(std::string("SdlTextCache: cannot draw the text '") + request.text + "': " + TTF_GetError());
    return built;
  }
  built.widthPixels = surface->w;
  built.heightPixels = surface->h;
  const SDL_Rect ink = InkBox(*surface);
  if (ink.w <= 0 || ink.h <= 0) return built;  // only spaces: nothing to draw
  SurfacePtr inked(SDL_CreateRGBSurfaceWithFormat(0, ink.w, ink.h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (inked) {
    // Copies alpha as it is. Blending onto the empty surface would multiply the white by its alpha
    // and leave grey edges around the glyphs.
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    SDL_Rect from = ink;
    SDL_BlitSurface(surface.get(), &from, inked.get(), nullptr);
  }
  // Without the cropped copy the whole layout is uploaded, and the ink fields below then cover all
  // of it at offset 0.
  built.texture = SDL_CreateTextureFromSurface(mRenderer, inked ? inked.get() : surface.get());
  if (!built.texture) {
    Log::Warning(std::string("SdlTextCache: cannot make a text texture: ") + SDL_GetError());
    return built;
  }
  SDL_SetTextureBlendMode(built.texture, SDL_BLENDMODE_BLEND);
  if (inked) {
    built.inkX = ink.x;
    built.inkY = ink.y;
    built.inkWidth = ink.w;
    built.inkHeight = ink.h;
  } else {
    built.inkWidth = surface->w;
    built.inkHeight = surface->h;
  }
  return built;
}

void SdlTextCache::Destroy(SDL_Texture* texture) {
  if (!texture) return;
  // The listener runs first, while the address still belongs to this texture and can be used to
  // find copies made from it.
  if (mTextureFreed) mTextureFreed(texture);
  SDL_DestroyTexture(texture);
}

const SdlTextTexture* SdlTextCache::Get(const void* owner, int slot, const SdlTextRequest& request) {
  auto [it, inserted] = mEntries.try_emplace({owner, slot});
  Entry& entry = it->second;
  if (inserted || !(entry.request == request)) {
    Destroy(entry.texture.texture);
    entry.request = request;
    entry.texture = Build(request);
    ++mRebuilds;
  }
  entry.lastUsedFrame = mFrame;
  // The pointer survives later insertions, as unordered_map does not move its elements, but a
  // changed request for the same slot overwrites what it points to and eviction ends it.
  return entry.texture.texture ? &entry.texture : nullptr;
}

void SdlTextCache::EndFrame() {
  for (auto it = mEntries.begin(); it != mEntries.end();) {
    // An entry last used in frame 100 is kept through frame 700 and freed at the end of frame 701.
    if (mFrame - it->second.lastUsedFrame > kEvictAfterFrames) {
      Destroy(it->second.texture.texture);
      it = mEntries.erase(it);
    } else {
      ++it;
    }
  }
  ++mFrame;
}

}  // namespace engine
