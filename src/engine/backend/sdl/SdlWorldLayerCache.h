#pragma once
// The map does not change between most frames, yet filling forty state
// meshes, their borders and the sea costs the software renderer many
// milliseconds. This keeps the picture of the leading part of the render
// queue that has stayed the same (the back of the world: background, land,
// states, borders, ...) in a texture drawn at the current camera, and reuses
// it while the camera, the screen and those renderers are unchanged.
//
// What counts as a change: the camera's view or background colour, the
// screen size, and for each renderer of the cached part its place in the
// queue (a sorting change, a renderer enabled or disabled), its transform,
// colour, sprite, flips, or a line's points and width. A renderer that
// changed ends the cached part: it and everything in front of it are drawn
// live. The picture is made again once the changed part has held still for
// a frame.
//
// A pan that keeps the zoom (shifts allowed: the software renderer, whose
// view is on whole pixels) moves the picture instead: it is copied moved by
// the pan into a second picture, and only the strips the pan uncovered at
// its edges are drawn afresh; the two pictures then trade places. A zoom
// draws live until the zoom holds still for a frame.
// Internal to the SDL backend.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Transform.h"

namespace engine {

class Renderer;
class Sprite;

class SdlWorldLayerCache {
 public:
  explicit SdlWorldLayerCache(SDL_Renderer* renderer);
  ~SdlWorldLayerCache();
  SdlWorldLayerCache(const SdlWorldLayerCache&) = delete;
  SdlWorldLayerCache& operator=(const SdlWorldLayerCache&) = delete;

  // What the frame does with the queue's first `cachedCount` renderers:
  // draws them from the picture, after making it again when `rebuild`.
  // With `shift`, the picture is moved by (shiftX, shiftY) pixels first and
  // the uncovered strips are drawn afresh.
  struct Plan {
    int cachedCount = 0;
    bool rebuild = false;
    bool shift = false;
    int shiftX = 0;
    int shiftY = 0;
  };
  // Compares this frame's view and queue with the picture's and the last
  // frame's. `allowShift`: views on whole pixels, which a moved picture shows exactly.
  Plan Prepare(const Affine2D& worldToDrawable, SDL_Color background, int widthPixels, int heightPixels,
               const std::vector<Renderer*>& queue, bool allowShift = false);
  // Between these two, the renderer draws into the picture.
  bool BeginRebuild(int widthPixels, int heightPixels);
  void EndRebuild(int cachedCount);
  // Between these two, the renderer draws the picture's part of the queue
  // into each of the uncovered `strips` (pixels; one or two) of the moved picture.
  bool BeginShift(int shiftX, int shiftY, std::vector<SDL_Rect>& strips);
  void EndShift();
  // Copies the picture to the screen (it covers all of it).
  void DrawPicture();
  // Forgets the picture (no camera, several cameras).
  void Invalidate();

  // Frames whose back came from the picture, pictures made, and pictures moved (for tests).
  long long reuseCount() const { return mReuses; }
  long long rebuildCount() const { return mRebuilds; }
  long long shiftCount() const { return mShifts; }

 private:
  struct View {
    Affine2D worldToDrawable;
    SDL_Color background{};
    int widthPixels = 0;
    int heightPixels = 0;
    bool operator==(const View& other) const;
    // The same view but moved by whole pixels: how far, from `from` to this.
    bool ShiftedFrom(const View& from, int& dx, int& dy) const;
  };
  // What decides a renderer's pixels, as far as the cache can see.
  struct Entry {
    const Renderer* renderer = nullptr;
    std::shared_ptr<const Sprite> sprite;  // held, so that its address is not reused while compared
    Affine2D toWorld;
    SDL_Color color{};
    std::uint64_t shape = 0;  // flips, a line's points and width, a particle system's step
    bool operator==(const Entry& other) const;
  };
  static Entry EntryOf(const Renderer& renderer);
  Uint32 PictureFormat() const;
  static int CommonPrefix(const std::vector<Entry>& a, const std::vector<Entry>& b);

  SDL_Renderer* mRenderer;
  SDL_Texture* mPicture = nullptr;
  SDL_Texture* mSpare = nullptr;  // the moved picture is drawn here, then they trade
  bool mSupported = false;  // the renderer draws into textures
  View mPictureView;
  std::vector<Entry> mPictureEntries;  // the renderers the picture shows
  View mLastView;
  std::vector<Entry> mLastEntries;
  std::vector<Entry> mEntries;  // this frame's, reused
  bool mHaveLastFrame = false;
  long long mReuses = 0;
  long long mRebuilds = 0;
  long long mShifts = 0;
};

}  // namespace engine
