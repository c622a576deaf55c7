/*
 * Draws each particle as one untextured quad: its colour is multiplied by the system's tint, its
 * four corners are turned in local units, mapped to drawable pixels and added to the batch as two
 * triangles.
 */
#include "engine/backend/sdl/SdlParticleDrawing.h"

#include <SDL.h>

#include <cmath>

#include "engine/backend/sdl/SdlColor.h"
#include "engine/backend/sdl/SdlGeometryBatch.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void AddParticles(const ParticleSystem& system, const Affine2D& localToDrawable, SdlGeometryBatch& batch) {
  static constexpr int kTwoTriangles[6] = {0, 1, 2, 0, 2, 3};
  const Color tint = system.color();
  for (const ParticleSystem::Particle& p : system.particles()) {
    Color c = system.DrawColor(p);
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    const SDL_Color color = ToSdlColor(c);
    // The alpha is tested after the conversion to bytes, so a particle too faint to show costs no
    // vertices.
    if (color.a == 0) continue;
    const float h = p.size / 2;
    const float rad = p.rotationDegrees * kDegToRad;
    // Half-sides of the square: size 4 at 90 degrees gives along (0, 2) and across (-2, 0), up to
    // rounding.
    const Vector2 along{std::cos(rad) * h, std::sin(rad) * h}, across{-along.y, along.x};
    SDL_Vertex corners[4];
    const Vector2 local[4] = {p.position - along - across, p.position + along - across, p.position + along + across,
                              p.position - along + across};
    for (int i = 0; i < 4; ++i) {
      const Vector3 q = localToDrawable.Apply(Vector3{local[i].x, local[i].y, 0});
      corners[i] = {{q.x, q.y}, color, {0, 0}};
    }
    batch.Add(nullptr, corners, 4, kTwoTriangles, 6);
  }
}

}  // namespace engine
