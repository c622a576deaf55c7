#pragma once
// The orthographic size at which a picture just fits the screen: the whole
// picture visible, touching the screen's edges in one direction.

#include "camera/ScreenInsets.h"
#include "engine/Math.h"

// `screenAspect` is screen width / height; `picture` is the picture's world
// box. A screen at least as wide (relative to its height) as the picture
// shows its full height (size = half its height); a narrower one, such as a
// portrait phone, shows its full width, which takes a larger size.
// World units; a picture without height gives 0.
float OrthographicSizeToFitPicture(float screenAspect, const engine::Rect& picture);

// A camera view: orthographic size and the point at the screen's centre,
// world units.
struct FramedView {
  float orthographicSize = 0;
  engine::Vector2 centre;
};

// The view that shows all of `picture` in the part of a screen of
// `screenPixels` left between the `covered` strips: as large as fits, its
// centre at the centre of that part, touching its edges in one direction
// (the sides on a narrow screen, the strips on a wide one). Strips that
// leave nothing between them count as uncovered. A picture or a screen
// without area gives size 0.
FramedView ViewFramingPicture(engine::Vector2 screenPixels, ScreenInsets covered, const engine::Rect& picture);

// The part of a screen of `screenPixels` between the `covered` strips, pixels
// from the bottom-left: the whole screen when the strips leave nothing.
engine::Rect UncoveredScreenArea(engine::Vector2 screenPixels, ScreenInsets covered);
