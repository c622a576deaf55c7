/*
 * Turns texture names into SDL textures, loading each name at most once. Get answers from the map
 * if the name was asked for before; otherwise it resolves the name to a file, decodes it, notes
 * whether it is fully opaque and uploads it. Nothing is evicted, so returned pointers hold for the
 * life of the cache.
 */
#include "engine/backend/sdl/SdlTextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace {

// True when no pixel of the picture lets anything behind it show.
bool IsOpaque(SDL_Surface& picture) {
  // A paletted picture has no alpha channel in its format, but its palette entries may carry
  // alpha, so its pixels are checked too.
  if (!SDL_ISPIXELFORMAT_ALPHA(picture.format->format) && !picture.format->palette) return true;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(&picture, SDL_PIXELFORMAT_RGBA32, 0);
  // Unknown counts as see-through: blending an opaque picture still draws it correctly.
  if (!rgba) return false;
  bool opaque = true;
  const auto* rows = static_cast<const Uint8*>(rgba->pixels);
  // RGBA32 stores r, g, b, a in byte order on every platform, so alpha is byte 3 of each pixel.
  // The scan stops at the first one below 255.
  for (int y = 0; y < rgba->h && opaque; ++y)
    for (int x = 0; x < rgba->w && opaque; ++x) opaque = rows[y * rgba->pitch + x * 4 + 3] == 255;
  SDL_FreeSurface(rgba);
  return opaque;
}

}  // namespace

SdlTextureCache::~SdlTextureCache() {
  // Must run before the renderer is destroyed, which would free these textures itself.
  for (auto& entry : mTextures)
    if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
}

std::optional<std::filesystem::path> SdlTextureCache::ResolveTexturePath(const std::string& textureName) {
  const std::filesystem::path root = Resources::AssetRoot();
  for (const std::string& candidate : {textureName, "Resources/" + textureName + ".png", textureName + ".png"}) {
    if (!Resources::IsSafeRelativePath(candidate)) continue;
    std::error_code error;
    const std::filesystem::path path = root / candidate;
    // The error_code overload does not throw on a file system error; the candidate just counts as
    // missing.
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return std::nullopt;
}

const SdlTexture* SdlTextureCache::Get(const std::string& textureName) {
  if (const auto it = mTextures.find(textureName); it != mTextures.end())
    return it->second.texture ? &it->second : nullptr;
  // The entry is made before loading, so each failure below leaves an empty one behind and the
  // next Get returns nullptr without touching the disk or logging again.
  SdlTexture& entry = mTextures[textureName];
  const auto path = ResolveTexturePath(textureName);
  if (!path) {
    Log::Warning("SdlTextureCache: no picture for the texture '" + textureName + "'");
    return nullptr;
  }
  SDL_Surface* picture = IMG_Load(path->string().c_str());
  if (!picture) {
    Log::Warning("SdlTextureCache: cannot read " + path->string() + ": " + IMG_GetError());
    return nullptr;
  }
  entry.opaque = IsOpaque(*picture);
  entry.texture = SDL_CreateTextureFromSurface(mRenderer, picture);
  SDL_FreeSurface(picture);
  if (!entry.texture) {
    Log::Warning("SdlTextureCache: cannot make a texture of " + path->string() + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  SDL_QueryTexture(entry.texture, nullptr, nullptr, &entry.widthPixels, &entry.heightPixels);
  return &entry;
}

int SdlTextureCache::loadedCount() const {
  int count = 0;
  // Names that failed to load have entries as well and are left out.
  for (const auto& entry : mTextures) count += entry.second.texture ? 1 : 0;
  return count;
}

}  // namespace engine
