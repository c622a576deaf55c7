#pragma once
// Pieces of pictures already stretched to the size they are drawn at and
// tinted by the colour they are drawn with, for SDL's software renderer: it
// stretches a blended picture through a scratch copy on every draw, so a
// panel's nine slices cost far more than their area, and it blends a tinted
// picture (a text's glyphs, a coloured panel) through a generic blitter
// several times slower than an untinted one. A piece is prepared once
// (stretched and tinted without blending, alpha kept) and then blended at
// its own size, untinted, which is the same picture.
//
// Only pieces that hold still are prepared: a piece is made the second
// frame in a row it is asked for at the same size and colour, so a picture
// that grows every frame (the well-done animation's) or a fading text is
// drawn directly instead of leaving a full-size copy behind each frame.
// Pieces unused for a while (a closed panel, a resized window) are freed,
// and the prepared pieces together never hold more than kMaxBytes: past
// that, the least recently drawn go first, and a piece that would not fit
// is drawn directly.
// Internal to the SDL backend.

#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Color;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlStretchCache {
 public:
  static constexpr long long kEvictAfterFrames = 600;
  // A piece asked for once and not again this soon is forgotten.
  static constexpr long long kForgetUnpreparedAfterFrames = 2;
  // All prepared pieces together, bytes (four a pixel): several screens' worth of panels.
  static constexpr long long kMaxBytes = 24ll * 1024 * 1024;

  explicit SdlStretchCache(SDL_Renderer* renderer);
  ~SdlStretchCache();
  SdlStretchCache(const SdlStretchCache&) = delete;
  SdlStretchCache& operator=(const SdlStretchCache&) = delete;

  // False where the renderer cannot draw into textures.
  bool supported() const { return mSupported; }
  // `source` (texture pixels) of `texture` stretched to widthPixels × heightPixels
  // and tinted by `tint` (colour and alpha, as SDL's colour and alpha
  // modulation would): drawn untinted, it looks as `texture` drawn with `tint`.
  // nullptr when it is not prepared (yet, or at all): draw `texture` itself.
  SDL_Texture* Get(SDL_Texture* texture, const SDL_Rect& source, int widthPixels, int heightPixels,
                   const SDL_Color& tint);
  SDL_Texture* Get(SDL_Texture* texture, const SDL_Rect& source, int widthPixels, int heightPixels);
  // The texture is about to be destroyed: its pieces go with it (a new
  // texture may be given its address).
  void Forget(SDL_Texture* texture);
  // Frees what has gone unused; call when the frame's drawing is done.
  void EndFrame();

  int entryCount() const { return static_cast<int>(mEntries.size()); }
  int preparedCount() const;
  long long preparedBytes() const { return mBytes; }

 private:
  struct Key {
    SDL_Texture* texture;
    int x, y, w, h, width, height;
    std::uint32_t tint;  // r, g, b, a in bytes
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    SDL_Texture* prepared = nullptr;
    long long lastUsedFrame = 0;
  };

  SDL_Texture* Prepare(const Key& key, const SDL_Rect& source, const SDL_Color& tint);
  void Free(Entry& entry);

  SDL_Renderer* mRenderer;
  bool mSupported = false;
  std::unordered_map<Key, Entry, KeyHash> mEntries;
  long long mFrame = 0;
  long long mBytes = 0;  // of the prepared pieces
};

}  // namespace engine
