#pragma once
// Pieces of pictures already stretched to the size they are drawn at, for
// SDL's software renderer: it stretches a blended picture through a
// scratch copy on every draw, so a panel's nine slices cost far more than
// their area. A piece is stretched once (without blending, alpha kept) and
// then blended at its own size, which is the same picture. Pieces unused
// for a while (a closed panel, a resized window) are freed.
// Internal to the SDL backend.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

namespace engine {

class SdlStretchCache {
 public:
  static constexpr long long kEvictAfterFrames = 600;

  explicit SdlStretchCache(SDL_Renderer* renderer);
  ~SdlStretchCache();
  SdlStretchCache(const SdlStretchCache&) = delete;
  SdlStretchCache& operator=(const SdlStretchCache&) = delete;

  // False where the renderer cannot draw into textures.
  bool supported() const { return mSupported; }
  // `source` (texture pixels) of `texture` stretched to widthPixels × heightPixels;
  // nullptr when it cannot be made.
  SDL_Texture* Get(SDL_Texture* texture, const SDL_Rect& source, int widthPixels, int heightPixels);
  void EndFrame();

  int entryCount() const { return static_cast<int>(mEntries.size()); }

 private:
  struct Key {
    SDL_Texture* texture;
    int x, y, w, h, width, height;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    SDL_Texture* stretched = nullptr;
    long long lastUsedFrame = 0;
  };

  SDL_Renderer* mRenderer;
  bool mSupported = false;
  std::unordered_map<Key, Entry, KeyHash> mEntries;
  long long mFrame = 0;
};

}  // namespace engine
