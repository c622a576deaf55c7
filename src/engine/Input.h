#pragma once
// Touches and the mouse, as the game reads them each frame. A backend feeds
// raw pointer events (in screen pixels, origin at the bottom-left, y up);
// BeginFrame turns them into touches with the five phases and the movement
// since the previous frame.

#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels
  Vector2 deltaPosition;  // pixels moved since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // ---- What the game reads (main thread) --------------------------------
  int touchCount() const { return static_cast<int>(mTouches.size()); }
  const Touch& GetTouch(int index) const { return mTouches.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return mTouches; }
  Vector2 mousePosition() const { return mMousePosition; }
  bool GetMouseButton(int button) const { return button == 0 && mMouseDown; }
  bool GetMouseButtonDown(int button) const { return button == 0 && mMousePressedThisFrame; }
  bool GetMouseButtonUp(int button) const { return button == 0 && mMouseReleasedThisFrame; }
  // Wheel steps this frame (positive: away from the player, i.e. zoom in).
  float mouseScrollDelta() const { return mScrollThisFrame; }
  // Pinch factor gathered this frame from a trackpad gesture (0: none).
  float pinchDelta() const { return mPinchThisFrame; }

  // ---- What a backend or a script feeds ---------------------------------
  void PointerDown(int fingerId, Vector2 position);
  void PointerMove(int fingerId, Vector2 position);
  void PointerUp(int fingerId, Vector2 position);
  void PointerCancel(int fingerId);
  void Scroll(float steps) { mScrollPending += steps; }
  void Pinch(float delta) { mPinchPending += delta; }
  // When true (the default), finger 0 also drives the mouse, the way a
  // phone's first touch does.
  void SetMouseFollowsFirstTouch(bool follows) { mMouseFollowsTouch = follows; }

  // Engine, at the start of each frame.
  void BeginFrame();

 private:
  struct Pointer {
    int fingerId;
    Vector2 position;
    Vector2 lastFramePosition;
    bool beganReported = false;  // the frame that showed Began has passed
    bool released = false;
    bool canceled = false;
    bool endReported = false;    // gone at the next frame
  };
  Pointer* FindHeldPointer(int fingerId);

  std::vector<Pointer> mPointers;
  std::vector<Touch> mTouches;
  Vector2 mMousePosition;
  bool mMouseDown = false;
  bool mMousePressedThisFrame = false;
  bool mMouseReleasedThisFrame = false;
  bool mMouseFollowsTouch = true;
  float mScrollPending = 0, mScrollThisFrame = 0;
  float mPinchPending = 0, mPinchThisFrame = 0;
};

}  // namespace engine
