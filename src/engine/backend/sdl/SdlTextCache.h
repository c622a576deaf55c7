#pragma once
// Textures of UI texts, one per text on screen, rebuilt only when what the
// glyphs look like changes: the string, the font, the size, the wrapping
// width or the line alignment. Colour is not part of it: the white glyphs
// are tinted when drawn, so a fading or blinking text costs nothing.
// Entries unused for a while (a closed panel, a destroyed text) are freed.

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlFonts;

struct SdlTextRequest {
  std::string text;
  std::string fontName;
  int pixelSize = 14;         // font size, pixels
  int bestFitMinPixels = 0;   // both > 0: the largest size in the range that fits the box
  int bestFitMaxPixels = 0;
  int boxWidthPixels = 0;     // best fit only
  int boxHeightPixels = 0;
  int wrapWidthPixels = 0;    // 0: lines break only at '\n'
  int lineAlignment = 0;      // 0 left, 1 centre, 2 right
  bool operator==(const SdlTextRequest&) const = default;
};

// The texture holds only the inked part of the laid-out lines (a centred
// caption's wrapped box is mostly empty, and every empty pixel would be
// blended on each draw); `ink*` place it within the full layout.
struct SdlTextTexture {
  SDL_Texture* texture = nullptr;
  int widthPixels = 0;   // the full layout
  int heightPixels = 0;
  int inkX = 0;  // the texture's top-left corner within the layout, pixels
  int inkY = 0;
  int inkWidth = 0;
  int inkHeight = 0;
  int pixelSize = 0;  // the size drawn (best fit may pick a smaller one)
};

class SdlTextCache {
 public:
  // Frames an entry may go undrawn before its texture is freed.
  static constexpr long long kEvictAfterFrames = 600;

  SdlTextCache(SDL_Renderer* renderer, SdlFonts& fonts) : mRenderer(renderer), mFonts(fonts) {}
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  // The texture for one text slot of an owner (a Text, or a dropdown's
  // option row); nullptr for an empty string or when no font opens.
  const SdlTextTexture* Get(const void* owner, int slot, const SdlTextRequest& request);
  // Frees the entries not drawn for kEvictAfterFrames frames.
  void EndFrame();
  // Told of every text texture about to be destroyed while the cache lives
  // (copies made of it must go too: a new texture may take its address).
  void SetTextureFreedListener(std::function<void(SDL_Texture*)> listener) { mTextureFreed = std::move(listener); }

  // Textures made since the cache was created.
  long long rebuildCount() const { return mRebuilds; }
  int entryCount() const { return static_cast<int>(mEntries.size()); }

 private:
  struct Entry {
    SdlTextRequest request;
    SdlTextTexture texture;
    long long lastUsedFrame = 0;
  };
  struct KeyHash {
    size_t operator()(const std::pair<const void*, int>& key) const {
      return std::hash<const void*>()(key.first) ^ (std::hash<int>()(key.second) << 1);
    }
  };

  SdlTextTexture Build(const SdlTextRequest& request);
  void Destroy(SDL_Texture* texture);

  SDL_Renderer* mRenderer;
  SdlFonts& mFonts;
  std::unordered_map<std::pair<const void*, int>, Entry, KeyHash> mEntries;
  long long mFrame = 0;
  long long mRebuilds = 0;
  std::function<void(SDL_Texture*)> mTextureFreed;
};

}  // namespace engine
