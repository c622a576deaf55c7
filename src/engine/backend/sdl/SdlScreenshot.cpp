/*
 * Reads the renderer's output into a tightly packed RGBA buffer, and writes such a buffer to disk
 * through a temporary SDL surface. Both steps report failure by their result, so a failed read,
 * which gives an empty picture, is turned down when it is passed on for saving.
 */
#include "engine/backend/sdl/SdlScreenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"

namespace engine {

SdlPixels::Rgba SdlPixels::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  // Four bytes a pixel: at width 10, the pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

SdlPixels SdlScreenshot::Read(SDL_Renderer* renderer) {
  SdlPixels pixels;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &pixels.width, &pixels.height) != 0) return {};
  pixels.rgba.resize(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), pixels.width * 4) != 0) {
    Log::Error(std::string("SdlScreenshot: cannot read the window's pixels: ") + SDL_GetError());
    return {};
  }
  return pixels;
}

bool SdlScreenshot::SavePng(const SdlPixels& pixels, const std::filesystem::path& file) {
  if (pixels.empty()) {
    Log::Error("SdlScreenshot: nothing to write to " + file.string());
    return false;
  }
  // Taking an error code keeps a folder failure from throwing; the save below then fails and is
  // logged.
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  // The surface borrows the pixel buffer without copying it, so `pixels` must outlive it; freeing
  // the surface leaves the buffer alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.rgba.data()),
                                                            pixels.width, pixels.height, 32, pixels.width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error(std::string("SdlScreenshot: ") + SDL_GetError());
    return false;
  }
  const bool written = IMG_SavePNG(surface, file.string().c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!written) {
    Log::Error("SdlScreenshot: cannot write " + file.string() + ": " + IMG_GetError());
    return false;
  }
  Log::Info("SdlScreenshot: wrote " + file.string());
  return true;
}

}  // namespace engine
