#pragma once
// Keeps an orthographic camera's view inside a world rectangle: first the
// view is made no taller and no wider than the rectangle (by lowering the
// size, just under the limit), then the camera is moved so that the view's
// edges lie inside it.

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

// The largest size the view may have inside `bounds` on a screen of
// `screenWidthPixels` × `screenHeightPixels`: 0.001 world units under the
// rectangle's half height, and under the size at which the view is as wide
// as the rectangle.
float MaxOrthographicSizeInside(const ViewBounds& bounds, float screenWidthPixels, float screenHeightPixels);

// Lowers the camera's size to that limit if needed and moves it (keeping
// its z) so that the view lies inside `bounds`.
void KeepViewInside(engine::Camera& camera, const ViewBounds& bounds);
