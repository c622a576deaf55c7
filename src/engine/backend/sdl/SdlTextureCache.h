#pragma once
// Sprite textures by the name a Sprite gives ("Sprites/Droppables/1"),
// loaded once with SDL_image from the packaged resources and kept until the
// renderer goes. A name that finds no picture is reported once and draws
// nothing.

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct SdlTexture {
  SDL_Texture* texture = nullptr;
  int widthPixels = 0;
  int heightPixels = 0;
  bool opaque = false;  // no see-through pixel: drawn without blending
};

class SdlTextureCache {
 public:
  explicit SdlTextureCache(SDL_Renderer* renderer) : mRenderer(renderer) {}
  ~SdlTextureCache();
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  // nullptr when the picture cannot be found or read.
  const SdlTexture* Get(const std::string& textureName);
  int loadedCount() const;

  // Where a texture name is looked for, in order: the name as a path in the
  // asset folder, then "Resources/<name>.png" and "<name>.png".
  static std::optional<std::filesystem::path> ResolveTexturePath(const std::string& textureName);

 private:
  SDL_Renderer* mRenderer;
  std::unordered_map<std::string, SdlTexture> mTextures;  // an empty texture: not found
};

}  // namespace engine
