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
    case 1: return TTF_WRAPPED_ALIGN_CENTER;
    case 2: return TTF_WRAPPED_ALIGN_RIGHT;
    default: return TTF_WRAPPED_ALIGN_LEFT;
  }
}

// White glyphs: the colour is applied when the texture is drawn.
SurfacePtr RenderWhite(TTF_Font* font, const SdlTextRequest& request) {
  TTF_SetFontWrappedAlign(font, TtfAlignment(request.lineAlignment));
  const SDL_Color white{255, 255, 255, 255};
  return SurfacePtr(TTF_RenderUTF8_Blended_Wrapped(font, request.text.c_str(), white,
                                                   static_cast<Uint32>(std::max(0, request.wrapWidthPixels))));
}

bool Fits(const SDL_Surface& surface, const SdlTextRequest& request) {
  return surface.w <= request.boxWidthPixels && surface.h <= request.boxHeightPixels;
}

}  // namespace

SdlTextCache::~SdlTextCache() {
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
  built.texture = SDL_CreateTextureFromSurface(mRenderer, surface.get());
  if (!built.texture) {
    Log::Warning(std::string("SdlTextCache: cannot make a text texture: ") + SDL_GetError());
    return built;
  }
  SDL_SetTextureBlendMode(built.texture, SDL_BLENDMODE_BLEND);
  built.widthPixels = surface->w;
  built.heightPixels = surface->h;
  return built;
}

const SdlTextTexture* SdlTextCache::Get(const void* owner, int slot, const SdlTextRequest& request) {
  auto [it, inserted] = mEntries.try_emplace({owner, slot});
  Entry& entry = it->second;
  if (inserted || !(entry.request == request)) {
    if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
    entry.request = request;
    entry.texture = Build(request);
    ++mRebuilds;
  }
  entry.lastUsedFrame = mFrame;
  return entry.texture.texture ? &entry.texture : nullptr;
}

void SdlTextCache::EndFrame() {
  for (auto it = mEntries.begin(); it != mEntries.end();) {
    if (mFrame - it->second.lastUsedFrame > kEvictAfterFrames) {
      if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
      it = mEntries.erase(it);
    } else {
      ++it;
    }
  }
  ++mFrame;
}

}  // namespace engine
