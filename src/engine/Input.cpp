/*
 * Pointer events that arrive between frames only alter records in mPointers; BeginFrame then turns
 * those records into the touch list, and the mouse state follows finger 0 of that list. It alone
 * advances phases and removes records, so it has to run once per frame. A record shows Began, then
 * Moved or Stationary while held, then a single Ended or Canceled.
 */
#include "engine/Input.h"

#include <algorithm>
#include <utility>

namespace engine {

// A lifted or canceled finger no longer matches, though its record stays until its end is shown,
// so pressing the same id again starts a second record.
Input::Pointer* Input::FindHeldPointer(int fingerId) {
  for (auto& p : mPointers)
    if (p.fingerId == fingerId && !p.released && !p.canceled) return &p;
  return nullptr;
}

void Input::PointerDown(int fingerId, Vector2 position) {
  if (Pointer* held = FindHeldPointer(fingerId)) {
    held->position = position;  // a repeated press of a held finger is a move
    return;
  }
  mPointers.push_back({fingerId, position, position});
}

void Input::PointerMove(int fingerId, Vector2 position) {
  if (Pointer* p = FindHeldPointer(fingerId)) p->position = position;
  // Needs no held pointer, so finger 0 can move the mouse position without a press.
  if (fingerId == 0 && mMouseFollowsTouch) mMousePosition = position;
}

void Input::PointerUp(int fingerId, Vector2 position) {
  if (Pointer* p = FindHeldPointer(fingerId)) {
    p->position = position;
    p->released = true;
  }
}

void Input::PointerCancel(int fingerId) {
  if (Pointer* p = FindHeldPointer(fingerId)) p->canceled = true;
}

void Input::BeginFrame() {
  std::erase_if(mPointers, [](const Pointer& p) { return p.endReported; });

  mTouches.clear();
  for (auto& p : mPointers) {
    Touch t;
    t.fingerId = p.fingerId;
    t.position = p.position;
    if (!p.beganReported) {
      // A press and release inside one frame still shows Began first; the
      // end follows in the next frame.
      t.phase = TouchPhase::Began;
      p.beganReported = true;
    } else {
      // Several moves in one frame add up: from x 10, events at 14 and 19 give a delta of 9.
      t.deltaPosition = p.position - p.lastFramePosition;
      if (p.canceled) {
        t.phase = TouchPhase::Canceled;
        p.endReported = true;
      } else if (p.released) {
        t.phase = TouchPhase::Ended;
        p.endReported = true;
      } else {
        t.phase = t.deltaPosition.SqrMagnitude() > 0 ? TouchPhase::Moved : TouchPhase::Stationary;
      }
    }
    p.lastFramePosition = p.position;
    mTouches.push_back(t);
  }

  mMousePressedThisFrame = mMouseReleasedThisFrame = false;
  if (mMouseFollowsTouch) {
    auto first = std::find_if(mTouches.begin(), mTouches.end(), [](const Touch& t) { return t.fingerId == 0; });
    if (first != mTouches.end()) {
      mMousePosition = first->position;
      mMousePressedThisFrame = first->phase == TouchPhase::Began;
      mMouseReleasedThisFrame = first->phase == TouchPhase::Ended || first->phase == TouchPhase::Canceled;
      mMouseDown = !mMouseReleasedThisFrame;
    } else {
      mMouseDown = false;
    }
  }

  mScrollThisFrame = std::exchange(mScrollPending, 0.0f);
  mPinchThisFrame = std::exchange(mPinchPending, 0.0f);
}

}  // namespace engine
