// Pieces prepared for the software renderer (stretched, tinted) look like
// the picture SDL itself would draw, are made only for pieces that hold
// still, and never add up to more than the cache's budget: a picture that
// grows every frame (the end of a round's well-done animation) must not
// leave a full-size copy behind for each frame.

#include <SDL2/SDL.h>
// (SDL first: the cache's header only names SDL's types.)
#include "engine/backend/sdl/SdlStretchCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using engine::SdlStretchCache;

constexpr SDL_Color kWhite{255, 255, 255, 255};

// A software renderer drawing into a window-like picture (no alpha channel).
class SdlStretchCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mScreen = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(mScreen, nullptr) << SDL_GetError();
    renderer = SDL_CreateSoftwareRenderer(mScreen);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    cache = std::make_unique<SdlStretchCache>(renderer);
    ASSERT_TRUE(cache->supported());
  }
  void TearDown() override {
    cache.reset();
    for (SDL_Texture* texture : mTextures) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (mScreen) SDL_FreeSurface(mScreen);
  }

  // A picture with every kind of pixel: colours across, alpha from clear
  // to opaque down its rows.
  SDL_Texture* Picture(int width, int height) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    std::vector<Uint32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const Uint32 a = static_cast<Uint32>(255 * y / std::max(1, height - 1));
        const Uint32 r = static_cast<Uint32>(255 * x / std::max(1, width - 1));
        const Uint32 g = static_cast<Uint32>((x * 7 + y * 3) % 256);
        const Uint32 b = 255 - r;
        pixels[static_cast<size_t>(y * width + x)] = (a << 24) | (r << 16) | (g << 8) | b;
      }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    mTextures.push_back(texture);
    return texture;
  }

  // The screen after drawing `texture` (or its `source` piece) into `at`
  // over a grey background, tinted by `tint`.
  std::vector<Uint32> Drawn(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& at, SDL_Color tint) {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 90, 120, 150, 255);
    SDL_RenderClear(renderer);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopy(renderer, texture, source, &at);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderFlush(renderer);
    std::vector<Uint32> pixels(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y)
      std::copy_n(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(mScreen->pixels) + y * mScreen->pitch),
                  kScreenWidth, pixels.begin() + y * kScreenWidth);
    return pixels;
  }

  // Asks for the piece on `frames` frames in a row; what the last one gave.
  SDL_Texture* AskOnFrames(SDL_Texture* texture, const SDL_Rect& source, int width, int height, int frames,
                           SDL_Color tint = kWhite) {
    SDL_Texture* got = nullptr;
    for (int i = 0; i < frames; ++i) {
      got = cache->Get(texture, source, width, height, tint);
      cache->EndFrame();
    }
    return got;
  }

  static constexpr int kScreenWidth = 160;
  static constexpr int kScreenHeight = 120;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlStretchCache> cache;

 private:
  SDL_Surface* mScreen = nullptr;
  std::vector<SDL_Texture*> mTextures;
};

int WorstChannelDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
  int worst = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (const int shift : {0, 8, 16}) {
      const int x = static_cast<int>((a[i] >> shift) & 0xFF), y = static_cast<int>((b[i] >> shift) & 0xFF);
      worst = std::max(worst, std::abs(x - y));
    }
  return worst;
}

struct LookCase {
  const char* what;
  SDL_Rect source;  // of a 40 × 30 picture
  SDL_Rect at;      // on the screen
  SDL_Color tint;
};

const LookCase kLooks[] = {
    {"stretched, untinted", {0, 0, 40, 30}, {10, 10, 120, 90}, kWhite},
    {"a piece of it shrunk", {8, 4, 24, 20}, {20, 20, 15, 11}, kWhite},
    {"tinted at its own size", {0, 0, 40, 30}, {30, 40, 40, 30}, {74, 44, 20, 255}},
    {"stretched and tinted", {4, 2, 30, 26}, {5, 5, 140, 100}, {250, 200, 60, 255}},
};

TEST_F(SdlStretchCacheTest, APreparedPieceLooksLikeThePictureSdlDrawsItself) {
  SDL_Texture* picture = Picture(40, 30);
  for (const LookCase& c : kLooks) {
    SCOPED_TRACE(c.what);
    SDL_Texture* prepared = AskOnFrames(picture, c.source, c.at.w, c.at.h, 2, c.tint);
    ASSERT_NE(prepared, nullptr);
    const std::vector<Uint32> bySdl = Drawn(picture, &c.source, c.at, c.tint);
    const std::vector<Uint32> fromCache = Drawn(prepared, nullptr, c.at, kWhite);
    // The two blends round apart by a unit or so; a wrong piece, size or
    // tint is tens of units off.
    EXPECT_LE(WorstChannelDifference(bySdl, fromCache), 2);
  }
}

TEST_F(SdlStretchCacheTest, APieceIsPreparedOnlyOnceItHoldsStill) {
  SDL_Texture* picture = Picture(40, 30);
  const SDL_Rect all{0, 0, 40, 30};
  EXPECT_EQ(cache->Get(picture, all, 80, 60), nullptr) << "the first frame draws it as it is";
  EXPECT_EQ(cache->Get(picture, all, 80, 60), nullptr) << "asked twice in one frame is still one frame";
  cache->EndFrame();
  SDL_Texture* prepared = cache->Get(picture, all, 80, 60);
  ASSERT_NE(prepared, nullptr);
  cache->EndFrame();
  EXPECT_EQ(cache->Get(picture, all, 80, 60), prepared) << "made once, then reused";
  EXPECT_EQ(cache->preparedCount(), 1);
  EXPECT_EQ(cache->preparedBytes(), 4 * 80 * 60);
}

TEST_F(SdlStretchCacheTest, APictureGrowingEveryFrameLeavesNothingBehind) {
  SDL_Texture* picture = Picture(40, 30);
  // The well-done animation: a new size each frame for two seconds.
  for (int frame = 0; frame < 120; ++frame) {
    const int side = 300 + 5 * frame;
    EXPECT_EQ(cache->Get(picture, {0, 0, 40, 30}, side, side), nullptr);
    cache->EndFrame();
  }
  EXPECT_EQ(cache->preparedBytes(), 0);
  EXPECT_LE(cache->entryCount(), 1 + static_cast<int>(SdlStretchCache::kForgetUnpreparedAfterFrames));
}

TEST_F(SdlStretchCacheTest, PreparedPiecesNeverExceedTheBudgetAndTheOldestGoFirst) {
  SDL_Texture* picture = Picture(40, 30);
  const SDL_Rect all{0, 0, 40, 30};
  // Pieces of a little under a sixth of the budget each, one after another.
  const int side = 1000;
  ASSERT_LE(6ll * 4 * (side + 8) * side, SdlStretchCache::kMaxBytes);
  ASSERT_GT(7ll * 4 * side * side, SdlStretchCache::kMaxBytes);
  std::vector<SDL_Texture*> prepared;
  for (int piece = 0; piece < 9; ++piece) {
    prepared.push_back(AskOnFrames(picture, all, side + piece, side, 2));
    EXPECT_NE(prepared.back(), nullptr) << "piece " << piece;
    EXPECT_LE(cache->preparedBytes(), SdlStretchCache::kMaxBytes) << "piece " << piece;
  }
  // The newest pieces are kept; the first ones made room.
  EXPECT_EQ(cache->Get(picture, all, side + 8, side), prepared.back());
  cache->EndFrame();
  EXPECT_EQ(cache->Get(picture, all, side + 0, side), nullptr) << "the oldest piece was freed";
}

TEST_F(SdlStretchCacheTest, APieceDrawnThisFrameIsNeverFreedToMakeRoom) {
  SDL_Texture* picture = Picture(40, 30);
  const SDL_Rect all{0, 0, 40, 30};
  const int side = 1000;  // six such pieces fit the budget, seven do not
  ASSERT_LE(6ll * 4 * (side + 6) * side, SdlStretchCache::kMaxBytes);
  ASSERT_GT(7ll * 4 * side * side, SdlStretchCache::kMaxBytes);
  std::vector<SDL_Texture*> pieces;
  for (int piece = 0; piece < 6; ++piece) pieces.push_back(AskOnFrames(picture, all, side + piece, side, 2));
  // One frame draws all six, and a seventh piece that has held still.
  cache->Get(picture, all, side + 6, side);
  cache->EndFrame();
  for (int piece = 0; piece < 6; ++piece) EXPECT_EQ(cache->Get(picture, all, side + piece, side), pieces[piece]);
  EXPECT_EQ(cache->Get(picture, all, side + 6, side), nullptr) << "no room without freeing a piece in use";
  for (int piece = 0; piece < 6; ++piece) EXPECT_EQ(cache->Get(picture, all, side + piece, side), pieces[piece]);
  EXPECT_LE(cache->preparedBytes(), SdlStretchCache::kMaxBytes);
}

TEST_F(SdlStretchCacheTest, ForgettingATextureFreesItsPieces) {
  SDL_Texture* kept = Picture(40, 30);
  SDL_Texture* forgotten = Picture(20, 20);
  ASSERT_NE(AskOnFrames(kept, {0, 0, 40, 30}, 50, 50, 2), nullptr);
  ASSERT_NE(AskOnFrames(forgotten, {0, 0, 20, 20}, 60, 60, 2, {10, 20, 30, 255}), nullptr);
  cache->Forget(forgotten);
  EXPECT_EQ(cache->preparedCount(), 1);
  EXPECT_EQ(cache->preparedBytes(), 4 * 50 * 50);
  EXPECT_EQ(cache->Get(forgotten, {0, 0, 20, 20}, 60, 60, {10, 20, 30, 255}), nullptr);
}

}  // namespace
