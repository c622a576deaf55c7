#pragma once
// The orthographic size at which a picture just fits the screen: the whole
// picture visible, touching the screen's edges in one direction.

#include "engine/Math.h"

// `screenAspect` is screen width / height; `picture` is the picture's world
// box. A screen at least as wide (relative to its height) as the picture
// shows its full height (size = half its height); a narrower one, such as a
// portrait phone, shows its full width, which takes a larger size.
// World units; a picture without height gives 0.
float OrthographicSizeToFitPicture(float screenAspect, const engine::Rect& picture);
