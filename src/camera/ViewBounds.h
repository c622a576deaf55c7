#pragma once
// Keeps an orthographic camera's view over a world rectangle, without ever
// changing its size. The part of the view the player sees (the screen less
// the strips the interface covers) is moved, along each axis, to lie inside
// the rectangle when it is the smaller of the two, and to hold the whole
// rectangle when it is the larger: zoomed in, the view never leaves the map
// and every edge of the map can be brought out from under the interface;
// zoomed out, the whole map stays in sight.

#include "camera/ScreenInsets.h"
#include "engine/Math.h"

namespace engine {
class Camera;
}

struct ViewBounds {
  // World units.
  float minX = -150;
  float maxX = 150;
  float minY = -150;
  float maxY = 150;
};

// How far the seen span [seenMin, seenMax] must move along one axis so that
// it lies inside [boundMin, boundMax], or holds it when it is the longer;
// 0 when it already does. World units.
float ShiftToKeepInBounds(float seenMin, float seenMax, float boundMin, float boundMax);

// The world rectangle of the camera's view less the `covered` strips.
engine::Rect SeenWorldRect(const engine::Camera& camera, ScreenInsets covered);

// Moves the camera (keeping its size and its z) so that its seen part keeps
// to `bounds` as above.
void KeepViewInside(engine::Camera& camera, const ViewBounds& bounds, ScreenInsets covered = {});
