#include "engine/backend/sdl/SdlStretchCache.h"

#include <string>

#include "engine/Log.h"

namespace engine {

size_t SdlStretchCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.texture);
  for (const int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

SdlStretchCache::SdlStretchCache(SDL_Renderer* renderer) : mRenderer(renderer) {
  mSupported = SDL_RenderTargetSupported(renderer) == SDL_TRUE;
}

SdlStretchCache::~SdlStretchCache() {
  for (auto& entry : mEntries)
    if (entry.second.stretched) SDL_DestroyTexture(entry.second.stretched);
}

SDL_Texture* SdlStretchCache::Get(SDL_Texture* texture, const SDL_Rect& source, int widthPixels, int heightPixels) {
  if (!mSupported || !texture || widthPixels <= 0 || heightPixels <= 0) return nullptr;
  auto [it, inserted] =
      mEntries.try_emplace(Key{texture, source.x, source.y, source.w, source.h, widthPixels, heightPixels});
  Entry& entry = it->second;
  entry.lastUsedFrame = mFrame;
  if (!inserted) return entry.stretched;

  entry.stretched =
      SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, widthPixels, heightPixels);
  if (!entry.stretched) {
    Log::Warning(std::string("SdlStretchCache: cannot make a stretched picture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Texture* const previousTarget = SDL_GetRenderTarget(mRenderer);
  SDL_BlendMode previousMode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &previousMode);
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  // The piece's own pixels, alpha included: copied, not blended, untinted.
  SDL_SetRenderTarget(mRenderer, entry.stretched);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderCopy(mRenderer, texture, &source, nullptr);
  SDL_SetRenderTarget(mRenderer, previousTarget);
  SDL_SetTextureBlendMode(texture, previousMode);
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  SDL_SetTextureBlendMode(entry.stretched, SDL_BLENDMODE_BLEND);
  return entry.stretched;
}

void SdlStretchCache::EndFrame() {
  for (auto it = mEntries.begin(); it != mEntries.end();) {
    if (mFrame - it->second.lastUsedFrame > kEvictAfterFrames) {
      if (it->second.stretched) SDL_DestroyTexture(it->second.stretched);
      it = mEntries.erase(it);
    } else {
      ++it;
    }
  }
  ++mFrame;
}

}  // namespace engine
