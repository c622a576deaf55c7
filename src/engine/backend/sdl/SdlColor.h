#pragma once
// The engine's 0..1 colours as SDL's bytes (values outside 0..1 saturate).
// Internal to the SDL backend.

#include <SDL.h>

#include "engine/Math.h"

namespace engine {

inline SDL_Color ToSdlColor(const Color& c) {
  return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

}  // namespace engine
