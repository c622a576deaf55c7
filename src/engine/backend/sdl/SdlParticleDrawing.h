#pragma once
// A particle system's particles as small turned squares of their colour,
// added to the batch. `localToDrawable` takes the system's local units
// (world units on the map, canvas units on a canvas) to drawable pixels.
// Internal to the SDL backend.

#include "engine/Transform.h"

namespace engine {

class ParticleSystem;
class SdlGeometryBatch;

void AddParticles(const ParticleSystem& system, const Affine2D& localToDrawable, SdlGeometryBatch& batch);

}  // namespace engine
