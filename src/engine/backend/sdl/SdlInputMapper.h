#pragma once
// Turns SDL's pointer events into the engine's touches: the mouse's left
// button is touch 0 (press: began, movement while held: moved, release:
// ended); fingers on a touch screen are touches 1, 2, ... (the lowest free
// id when a finger lands); the wheel and a trackpad's two-finger pinch are
// the camera's pinch. Positions become screen pixels with the origin at the
// bottom-left and y up, which is what the UI's hit test and the cameras use.

#include <cstdint>
#include <map>

#include "engine/Math.h"

union SDL_Event;

namespace engine {

class Input;

class SdlInputMapper {
 public:
  static constexpr int kMouseFingerId = 0;
  static constexpr int kFirstTouchFingerId = 1;

  // The window's size in points (mouse coordinates) and its drawable size
  // in pixels; they differ on high-DPI screens.
  void SetWindowGeometry(Vector2 windowPoints, Vector2 drawablePixels);

  // Feeds one event into the input model; false when it is not a pointer
  // event this mapper knows.
  bool Handle(const SDL_Event& event, Input& input);

  bool mouseHeld() const { return mMouseHeld; }
  int heldFingerCount() const { return static_cast<int>(mFingerIds.size()); }

 private:
  Vector2 FromWindowPoints(float x, float y) const;
  Vector2 FromTouchNormalized(float x, float y) const;
  int AssignFingerId(std::int64_t sdlFinger);
  // The id given to an SDL finger, or -1 when it never landed.
  int FingerIdOf(std::int64_t sdlFinger) const;
  void CancelEverything(Input& input);

  Vector2 mWindowPoints{1, 1};
  Vector2 mDrawablePixels{1, 1};
  bool mMouseHeld = false;
  std::map<std::int64_t, int> mFingerIds;  // SDL finger → touch id
};

}  // namespace engine
