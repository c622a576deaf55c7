// PanAndZoomDetailed: the touch step, swipes, pinches, taps and the mouse.

#include <algorithm>
#include <cmath>
#include <string>

#include "camera/PanAndZoomDetailed.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// A finger that has left the screen, or was taken away by the system, no
// longer pinches.
bool IsLifting(const engine::Touch& touch) {
  return touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
}

}  // namespace

void PanAndZoomDetailed::TouchStep() {
  const engine::Input& input = engine::Engine::Current().input();
  const int count = input.touchCount();
  if (count == 2) {
    // Even while a draggable object is held: zooming never moves the object.
    const engine::Touch& touch0 = input.GetTouch(0);
    const engine::Touch& touch1 = input.GetTouch(1);
    if (IsLifting(touch0) || IsLifting(touch1)) return;
    mIsTouching = true;
    const float oldDistance =
        engine::Vector2::Distance(touch0.position - touch0.deltaPosition, touch1.position - touch1.deltaPosition);
    const float newDistance = engine::Vector2::Distance(touch0.position, touch1.position);
    if (oldDistance == newDistance) return;
    Pinch((touch0.position + touch1.position) * 0.5f, oldDistance, newDistance);
    return;
  }
  if (count == 1 && !isMovableObjectTouched) {
    HandleSingleTouch(input.GetTouch(0));
    return;
  }
  EndTouchSequence();
}

void PanAndZoomDetailed::EndTouchSequence() {
  if (mIsTouching) {
    onEndTouch.Notify(touch0LastPosition);
    mIsTouching = false;
  }
  cameraControlEnabled = true;
}

void PanAndZoomDetailed::HandleSingleTouch(const engine::Touch& touch) {
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      BeginSingleTouch(touch);
      break;
    case engine::TouchPhase::Moved:
      touch0LastPosition = touch.position;
      if (touch.deltaPosition.SqrMagnitude() >= 1e-10f && mIsTouching) Swipe(touch.deltaPosition);
      break;
    case engine::TouchPhase::Ended:
      EndSingleTouch(touch.position);
      break;
    case engine::TouchPhase::Stationary:
    case engine::TouchPhase::Canceled:
      break;
  }
}

void PanAndZoomDetailed::BeginSingleTouch(const engine::Touch& touch) {
  const engine::Vector2 position = touch.position;
  const bool overUI = IsPointerOverUIObject();
  engine::Log::Info(std::string("TouchPhase.Began:ignoreUI:") + TrueFalse(ignoreUI) +
                    ":pointeroverUI:" + TrueFalse(overUI));
  // A mouse press on a button or a card is meant for the interface, not
  // for the map: it starts no sequence, so it neither pans nor taps. A
  // finger on a touch screen beside the mouse (a browser on a phone, a
  // touch laptop) drags the map from anywhere, as on the phone.
  if (mouseModeActive() && touch.fingerId == kMouseFingerId && overUI && !ignoreUI) return;
  touch0StartPosition = position;
  touch0LastPosition = position;
  touch0StartTime = engine::Time::time();
  mIsTouching = true;
  onStartTouch.Notify(touch0StartPosition);
}

void PanAndZoomDetailed::EndSingleTouch(engine::Vector2 position) {
  const float heldSeconds = engine::Time::time() - touch0StartTime;
  const float travelPixels = engine::Vector2::Distance(position, touch0StartPosition);
  if (heldSeconds <= maxDurationForTap && travelPixels <= maxDistanceForTap && mIsTouching) Tap(position);
  onEndTouch.Notify(position);
  cameraControlEnabled = true;
  mIsTouching = false;
}

// Each wheel step is a pinch about the pointer from distance 1 to
// mouseScrollSpeed (away from the player: zoom in) or its inverse.
void PanAndZoomDetailed::MouseZoomStep() {
  const engine::Input& input = engine::Engine::Current().input();
  const float steps = input.mouseScrollDelta() + input.pinchDelta() * kWheelStepsPerTrackpadWidth;
  if (steps == 0 || mouseScrollSpeed <= 0) return;
  if (!ignoreUI && IsPointerOverUIObject()) return;
  Pinch(input.mousePosition(), 1.0f, std::pow(mouseScrollSpeed, steps));
}

bool PanAndZoomDetailed::TakeCamera() {
  if (!cam) cam = engine::Camera::main();
  return cam != nullptr;
}

// The map follows the finger at the current zoom.
void PanAndZoomDetailed::Swipe(engine::Vector2 movementPixels) {
  onSwipe.Notify(movementPixels);
  if (!controlCamera || !cameraControlEnabled) return;
  if (!TakeCamera()) return;
  const engine::Vector3 moved =
      cam->ScreenToWorldPoint({movementPixels.x, movementPixels.y, 0}) - cam->ScreenToWorldPoint({0, 0, 0});
  engine::Transform& transform = cam->transform();
  mVector3Var = transform.position() - moved;
  transform.SetPosition(mVector3Var);
}

// Spreading the fingers (new distance above the old) makes the size
// smaller: zoom in. The world point under the centre stays under it.
void PanAndZoomDetailed::Pinch(engine::Vector2 centrePixels, float oldDistance, float newDistance) {
  onPinch.Notify(oldDistance, newDistance);
  if (!controlCamera || !cameraControlEnabled) return;
  if (!TakeCamera()) return;
  // The engine's cameras are all orthographic: the zoom is the size.
  const engine::Vector3 centre{centrePixels.x, centrePixels.y, 0};
  const engine::Vector3 before = cam->ScreenToWorldPoint(centre);
  const float widest = widestOrthoSize();
  const float scaled = newDistance > 0 ? cam->orthographicSize() * oldDistance / newDistance : widest;
  cam->SetOrthographicSize(std::clamp(scaled, kMinOrthoSize, widest));
  const engine::Vector3 after = cam->ScreenToWorldPoint(centre);
  engine::Transform& transform = cam->transform();
  mVector3Var = transform.position() + (before - after);
  transform.SetPosition(mVector3Var);
}

void PanAndZoomDetailed::Tap(engine::Vector2 positionPixels) {
  if (onTap.empty()) return;
  if (!ignoreUI && IsPointerOverUIObject()) return;
  onTap.Notify(positionPixels);
}

// The pointer is the first touch while there is one, else the mouse. The
// first touch is the mouse itself when the mouse presses (finger 0); a
// finger on a touch screen beside a mouse leaves the mouse where it was
// last (the browser moves no mouse for a finger), so its own position is
// the one to test.
bool PanAndZoomDetailed::IsPointerOverUIObject() const {
  if (!engine::Engine::HasCurrent()) return false;
  const engine::Input& input = engine::Engine::Current().input();
  if (input.touchCount() > 0) return engine::EventSystem::Current().IsPointerOverUI(input.GetTouch(0).position);
  return engine::EventSystem::Current().IsPointerOverGameObject(engine::EventSystem::kMousePointerId);
}
