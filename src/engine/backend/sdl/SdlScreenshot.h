#pragma once
// The picture on the window, read back from the renderer before it is
// shown, and written as a PNG (the --screenshot option, the screenshot
// tests).

#include <cstdint>
#include <filesystem>
#include <vector>

struct SDL_Renderer;

namespace engine {

struct SdlPixels {
  struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
  };

  int width = 0;   // pixels
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top, four bytes a pixel

  bool empty() const { return width <= 0 || height <= 0; }
  // Pixel at column x, row y counted from the top (SDL's rows).
  Rgba At(int x, int y) const;
  // The same with y counted from the bottom, as the engine's screen points are.
  Rgba AtScreenPoint(int x, int yFromBottom) const { return At(x, height - 1 - yFromBottom); }
};

class SdlScreenshot {
 public:
  // What the renderer has drawn so far this frame; empty on failure (logged).
  static SdlPixels Read(SDL_Renderer* renderer);
  // Writes the pixels as a PNG, making the folder if needed; false (logged)
  // when it cannot.
  static bool SavePng(const SdlPixels& pixels, const std::filesystem::path& file);
};

}  // namespace engine
