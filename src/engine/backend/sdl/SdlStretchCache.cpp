/*
 * Keeps pieces of textures already stretched and tinted to the size they are drawn at, so that a
 * repeated draw can be a plain copy. Get looks a piece up by texture, source rectangle, size and
 * tint, and hands over to Prepare once the same request returns in a later frame; a null result
 * leaves the caller to draw directly. EndFrame advances the frame count that this test, the
 * eviction and the forgetting all rely on, so it has to run once per frame.
 */
#include "engine/backend/sdl/SdlStretchCache.h"

#include <SDL.h>

#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

std::uint32_t TintBytes(SDL_Color c) {
  return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | std::uint32_t{c.a};
}

bool IsWhite(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

// Draws `source` of `texture` over all of `target` as it is: no blending,
// alpha kept, tinted by `tint`. The texture's own modes are put back after.
void CopyInto(SDL_Renderer* renderer, SDL_Texture* target, SDL_Texture* texture, const SDL_Rect* source,
              SDL_Color tint) {
  SDL_BlendMode previousMode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &previousMode);
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  // The target stays set on return; Prepare puts the previous one back after its last copy.
  SDL_SetRenderTarget(renderer, target);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  SDL_RenderCopy(renderer, texture, source, nullptr);
  SDL_SetTextureBlendMode(texture, previousMode);
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
}

}  // namespace

size_t SdlStretchCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.texture);
  for (const int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ std::hash<int>()(v);
  return h * 1000003u ^ std::hash<std::uint32_t>()(k.tint);
}

SdlStretchCache::SdlStretchCache(SDL_Renderer* renderer) : mRenderer(renderer) {
  mSupported = SDL_RenderTargetSupported(renderer) == SDL_TRUE;
}

SdlStretchCache::~SdlStretchCache() {
  // The renderer must still exist here, since SDL destroys a renderer's textures along with it.
  for (auto& entry : mEntries) Free(entry.second);
}

// Releases the texture and its share of mBytes but leaves the entry in the map. A piece evicted
// for room is therefore prepared again on its next request, without the first-time wait.
void SdlStretchCache::Free(Entry& entry) {
  if (!entry.prepared) return;
  int w = 0, h = 0;
  SDL_QueryTexture(entry.prepared, nullptr, nullptr, &w, &h);
  mBytes -= 4ll * w * h;
  SDL_DestroyTexture(entry.prepared);
  entry.prepared = nullptr;
}

int SdlStretchCache::preparedCount() const {
  int count = 0;
  for (const auto& entry : mEntries) count += entry.second.prepared ? 1 : 0;
  return count;
}

SDL_Texture* SdlStretchCache::Get(SDL_Texture* texture, const SDL_Rect& source, int widthPixels, int heightPixels) {
  return Get(texture, source, widthPixels, heightPixels, SDL_Color{255, 255, 255, 255});
}

SDL_Texture* SdlStretchCache::Get(SDL_Texture* texture, const SDL_Rect& source, int widthPixels, int heightPixels,
                                  const SDL_Color& tint) {
  if (!mSupported || !texture || widthPixels <= 0 || heightPixels <= 0) return nullptr;
  const Key key{texture, source.x, source.y, source.w, source.h, widthPixels, heightPixels, TintBytes(tint)};
  auto [it, inserted] = mEntries.try_emplace(key);
  Entry& entry = it->second;
  // Read before it is overwritten, as the test below needs the earlier frame. A piece first asked
  // for in frame 10 gives null for all of frame 10 and is prepared when asked for in frame 11.
  const long long previousUse = entry.lastUsedFrame;
  entry.lastUsedFrame = mFrame;
  if (entry.prepared) return entry.prepared;
  // Asked for the first time, or only in this frame so far: it may be
  // changing every frame. Drawn directly until it holds still.
  if (inserted || previousUse == mFrame) return nullptr;
  return Prepare(key, source, tint);
}

SDL_Texture* SdlStretchCache::Prepare(const Key& key, const SDL_Rect& source, const SDL_Color& tint) {
  const long long bytes = 4ll * key.width * key.height;
  // A piece larger than the whole budget is refused before anything is evicted for it.
  if (bytes > kMaxBytes) return nullptr;
  // Room is made by the pieces drawn longest ago, never by one this frame
  // draws (it may still wait in the batch).
  while (mBytes + bytes > kMaxBytes) {
    Entry* oldest = nullptr;
    for (auto& [k, e] : mEntries)
      if (e.prepared && e.lastUsedFrame < mFrame && (!oldest || e.lastUsedFrame < oldest->lastUsedFrame)) oldest = &e;
    // Everything still held is in use this frame, so the piece is drawn directly this time and
    // tried again at the next request.
    if (!oldest) return nullptr;
    Free(*oldest);
  }
  SDL_Texture* prepared =
      SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.width, key.height);
  if (!prepared) {
    Log::Warning(std::string("SdlStretchCache: cannot make a stretched picture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Texture* const previousTarget = SDL_GetRenderTarget(mRenderer);
  // A 64x64 source drawn at 100x100 with a red tint takes two copies through `plain`; untinted, or
  // tinted at its own size, it takes one.
  const bool stretched = source.w != key.width || source.h != key.height;
  if (stretched && !IsWhite(tint)) {
    // SDL stretches a tinted picture without filtering: the picture is
    // stretched first, filtered as it would be drawn, then tinted.
    SDL_Texture* plain =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.width, key.height);
    if (!plain) {
      SDL_DestroyTexture(prepared);
      Log::Warning(std::string("SdlStretchCache: cannot make a stretched picture: ") + SDL_GetError());
      return nullptr;
    }
    CopyInto(mRenderer, plain, key.texture, &source, {255, 255, 255, 255});
    CopyInto(mRenderer, prepared, plain, nullptr, tint);
    SDL_DestroyTexture(plain);
  } else {
    CopyInto(mRenderer, prepared, key.texture, &source, tint);
  }
  SDL_SetRenderTarget(mRenderer, previousTarget);
  // The copies stored colour and alpha unblended, so blending happens once, when the piece is
  // drawn.
  SDL_SetTextureBlendMode(prepared, SDL_BLENDMODE_BLEND);
  mEntries[key].prepared = prepared;
  // Counted only once the texture is stored, so the early returns above leave the total right.
  mBytes += bytes;
  return prepared;
}

// Entries are keyed by the texture's address, so this belongs before the texture is destroyed: a
// new texture at the same address would otherwise match the old pieces.
void SdlStretchCache::Forget(SDL_Texture* texture) {
  for (auto it = mEntries.begin(); it != mEntries.end();) {
    if (it->first.texture == texture) {
      Free(it->second);
      it = mEntries.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlStretchCache::EndFrame() {
  for (auto it = mEntries.begin(); it != mEntries.end();) {
    const long long unused = mFrame - it->second.lastUsedFrame;
    // Entries without a texture have their own limit, so requests that change every frame do not
    // pile up in the map.
    if (unused > (it->second.prepared ? kEvictAfterFrames : kForgetUnpreparedAfterFrames)) {
      Free(it->second);
      it = mEntries.erase(it);
    } else {
      ++it;
    }
  }
  ++mFrame;
}

}  // namespace engine
