#include "engine/backend/sdl/SdlTextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

SdlTextureCache::~SdlTextureCache() {
  for (auto& entry : mTextures)
    if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
}

std::optional<std::filesystem::path> SdlTextureCache::ResolveTexturePath(const std::string& textureName) {
  const std::filesystem::path root = Resources::AssetRoot();
  for (const std::string& candidate : {textureName, "Resources/" + textureName + ".png", textureName + ".png"}) {
    if (!Resources::IsSafeRelativePath(candidate)) continue;
    std::error_code error;
    const std::filesystem::path path = root / candidate;
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return std::nullopt;
}

const SdlTexture* SdlTextureCache::Get(const std::string& textureName) {
  if (const auto it = mTextures.find(textureName); it != mTextures.end())
    return it->second.texture ? &it->second : nullptr;
  SdlTexture& entry = mTextures[textureName];
  const auto path = ResolveTexturePath(textureName);
  if (!path) {
    Log::Warning("SdlTextureCache: no picture for the texture '" + textureName + "'");
    return nullptr;
  }
  entry.texture = IMG_LoadTexture(mRenderer, path->string().c_str());
  if (!entry.texture) {
    Log::Warning("SdlTextureCache: cannot read " + path->string() + ": " + IMG_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  SDL_QueryTexture(entry.texture, nullptr, nullptr, &entry.widthPixels, &entry.heightPixels);
  return &entry;
}

int SdlTextureCache::loadedCount() const {
  int count = 0;
  for (const auto& entry : mTextures) count += entry.second.texture ? 1 : 0;
  return count;
}

}  // namespace engine
