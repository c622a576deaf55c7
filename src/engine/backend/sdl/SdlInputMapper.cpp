#include "engine/backend/sdl/SdlInputMapper.h"

#include <SDL.h>

#include "engine/Input.h"

namespace engine {
namespace {

// Touch screens report fingers on the screen itself; trackpads report
// fingers on the pad, whose positions mean nothing on the screen: those
// only count for their pinch. Events made by a program (tests, scripts)
// come from no known device and count as a touch screen.
bool IsTouchScreen(SDL_TouchID device) {
  // Without video no device is known (and SDL cannot look one up).
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
  const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(device);
  return type == SDL_TOUCH_DEVICE_DIRECT || type == SDL_TOUCH_DEVICE_INVALID;
}

}  // namespace

void SdlInputMapper::SetWindowGeometry(Vector2 windowPoints, Vector2 drawablePixels) {
  if (windowPoints.x > 0 && windowPoints.y > 0) mWindowPoints = windowPoints;
  if (drawablePixels.x > 0 && drawablePixels.y > 0) mDrawablePixels = drawablePixels;
}

Vector2 SdlInputMapper::FromWindowPoints(float x, float y) const {
  const float sx = mDrawablePixels.x / mWindowPoints.x, sy = mDrawablePixels.y / mWindowPoints.y;
  return {x * sx, mDrawablePixels.y - y * sy};
}

Vector2 SdlInputMapper::FromTouchNormalized(float x, float y) const {
  return {x * mDrawablePixels.x, (1.0f - y) * mDrawablePixels.y};
}

int SdlInputMapper::AssignFingerId(std::int64_t sdlFinger) {
  if (const int known = FingerIdOf(sdlFinger); known >= 0) return known;
  const auto inUse = [this](int id) {
    for (const auto& entry : mFingerIds)
      if (entry.second == id) return true;
    return false;
  };
  int id = kFirstTouchFingerId;
  while (inUse(id)) ++id;
  mFingerIds[sdlFinger] = id;
  return id;
}

int SdlInputMapper::FingerIdOf(std::int64_t sdlFinger) const {
  const auto it = mFingerIds.find(sdlFinger);
  return it == mFingerIds.end() ? -1 : it->second;
}

void SdlInputMapper::CancelEverything(Input& input) {
  if (mMouseHeld) input.PointerCancel(kMouseFingerId);
  for (const auto& entry : mFingerIds) input.PointerCancel(entry.second);
  mMouseHeld = false;
  mFingerIds.clear();
}

bool SdlInputMapper::Handle(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
      input.PointerDown(kMouseFingerId, FromWindowPoints(static_cast<float>(event.button.x),
                                                         static_cast<float>(event.button.y)));
      mMouseHeld = true;
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      // Not held: only the mouse position follows (hover), no touch moves.
      input.PointerMove(kMouseFingerId,
                        FromWindowPoints(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mMouseHeld)
        return true;
      input.PointerUp(kMouseFingerId,
                      FromWindowPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      mMouseHeld = false;
      return true;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
      const float steps = event.wheel.preciseY;
      input.Scroll(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
      return true;
    }
    case SDL_FINGERDOWN:
      if (!IsTouchScreen(event.tfinger.touchId)) return true;
      input.PointerDown(AssignFingerId(event.tfinger.fingerId), FromTouchNormalized(event.tfinger.x, event.tfinger.y));
      return true;
    case SDL_FINGERMOTION:
      if (const int id = FingerIdOf(event.tfinger.fingerId); id >= 0)
        input.PointerMove(id, FromTouchNormalized(event.tfinger.x, event.tfinger.y));
      return true;
    case SDL_FINGERUP:
      if (const int id = FingerIdOf(event.tfinger.fingerId); id >= 0) {
        input.PointerUp(id, FromTouchNormalized(event.tfinger.x, event.tfinger.y));
        mFingerIds.erase(event.tfinger.fingerId);
      }
      return true;
    case SDL_MULTIGESTURE:
      // Two fingers moving apart on a trackpad zoom in, like the wheel
      // turned away from the player. On a touch screen the fingers are
      // touches already and the camera reads their pinch itself.
      if (event.mgesture.numFingers == 2 && !IsTouchScreen(event.mgesture.touchId)) input.Pinch(event.mgesture.dDist);
      return true;
    case SDL_WINDOWEVENT:
      // A press the window never sees released (focus taken away) must not
      // stay held forever.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelEverything(input);
      return event.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
    default:
      return false;
  }
}

}  // namespace engine
