#pragma once
// Moves the main orthographic camera over the map of India. One finger
// drags the map; two fingers zoom about the point between them; a short,
// nearly still touch is a tap. After every frame the view is held over a
// world rectangle, and at the start of each question and each puzzle the
// camera glides back to its default view: the one the scene set up, or,
// when the scene asks for it (frameWholeMap), the whole map picture framed
// in the part of the screen the interface leaves uncovered, for the screen
// as it is at that moment (portrait phone, tall phone, square or wide
// window alike).
//
// Touches are read only while the quiz screen or the puzzle screen shows,
// and panning stops while the player holds the droppable character or a
// puzzle piece. Everything it needs to know arrives on the EventManager bus
// (the window, the question and puzzle starts, the answer reveal, picks and
// releases of draggable objects); nothing calls it but the scene.
//
// Mouse mode (desktop): the platform delivers the left mouse button as a
// touch, so press, drag and release run through the same touch step, with
// the same tap rule. In mouse mode a press over the user interface does not
// take the map (unless ignoreUI), and the wheel and a trackpad pinch zoom
// about the pointer.
//
// One class in two files: PanAndZoomDetailed.cpp (life, events, the glide,
// the fit and the bounds) and PanAndZoomDetailedTouch.cpp (touches, swipes,
// pinches, taps, the mouse). Screen positions are pixels, origin at the
// bottom-left; world values are scene units; times are game-clock seconds.
// Main thread only.

#include <functional>

#include "camera/ScreenInsets.h"
#include "camera/SubscriberList.h"
#include "core/GameEvents.h"
#include "core/GameWindow.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Camera;
class SpriteRenderer;
struct Touch;
}  // namespace engine

class PanAndZoomDetailed : public engine::Component {
 public:
  // The zoom range of the map, orthographic size in world units: 5 shows
  // small states such as Delhi large enough to touch; 22.40063 is the map
  // picture's full height. The widest zoom is never narrower than the
  // default view (widestOrthoSize): on a portrait phone the whole map takes
  // a larger size than its height alone.
  static constexpr float kMinOrthoSize = 5.0f;
  static constexpr float kMaxOrthoSize = 22.40063f;
  // A trackpad's pinch arrives as the change of the fingers' distance in
  // pad widths; spreading the fingers over a whole pad zooms like this many
  // wheel steps.
  static constexpr float kWheelStepsPerTrackpadWidth = 4.0f;
  // The touch the mouse's button makes (the engine's input drives the
  // mouse with finger 0); a touch screen's fingers come with other ids.
  static constexpr int kMouseFingerId = 0;

  // ---- Outward hooks ----
  SubscriberList<engine::Vector2> onStartTouch;  // where a single touch began
  SubscriberList<engine::Vector2> onEndTouch;    // where a touch sequence ended
  SubscriberList<engine::Vector2> onTap;         // where a tap was recognised
  SubscriberList<engine::Vector2> onSwipe;       // the finger's movement since the last frame, pixels
  SubscriberList<float, float> onPinch;          // old and new finger distance, pixels

  // ---- Scene settings ----
  float maxDistanceForTap = 40;                  // pixels: farthest a tap may end from where it began
  float maxDurationForTap = 0.4f;                // seconds: longest a tap may last
  engine::SpriteRenderer* background = nullptr;  // the map picture the camera fits at start
  bool useMouse = true;
  float mouseScrollSpeed = 2;     // one wheel step zooms by this factor
  bool controlCamera = true;      // false: swipes and pinches only notify, no bounds clamp
  engine::Camera* cam = nullptr;  // empty: the main camera, taken at the first swipe or pinch
  bool ignoreUI = false;          // true: taps over the user interface are still reported
  bool useBounds = false;
  // The world rectangle the view must stay inside, world units.
  float boundMinX = -150;
  float boundMaxX = 150;
  float boundMinY = -150;
  float boundMaxY = 150;
  // When true, the default view (and the start-up view) is the whole
  // `background` picture framed between the strips `coveredScreen` names,
  // worked out afresh for the screen's shape whenever it is needed.
  bool frameWholeMap = false;
  // The strips the interface covers over the map on the current screen,
  // pixels; empty: none. The framing and the bounds keep the map in the
  // part between them.
  std::function<ScreenInsets()> coveredScreen;

  PanAndZoomDetailed();

  // Whether a touch sequence (a single touch that began on the map, or a
  // pinch) is in progress.
  bool isTouching() const { return mIsTouching; }
  // The last position of the single touch, pixels.
  engine::Vector2 touchPosition() const { return touch0LastPosition; }
  // Whether the pointer (the mouse, or the first touch) is over a
  // user-interface element that catches pointers.
  bool IsPointerOverUIObject() const;
  // Swipes and pinches move nothing until the next release.
  void CancelCamera() { cameraControlEnabled = false; }

  // ---- State others may read (tests, the scene) ----
  bool isCameraControlEnabled() const { return cameraControlEnabled; }
  bool isMovableObjectHeld() const { return isMovableObjectTouched; }
  bool isGliding() const { return mTransition; }
  bool mouseModeActive() const { return canUseMouse && useMouse; }
  GameWindow currentWindow() const { return mCurrWindow; }
  // The view every glide returns to, for the screen as it is now.
  float defaultOrthoSize() const;
  engine::Vector3 defaultCamPosition() const;
  // The largest size a pinch or the wheel reaches: kMaxOrthoSize, or the
  // default view's size where that is larger.
  float widestOrthoSize() const;
  ScreenInsets coveredStrips() const { return coveredScreen ? coveredScreen() : ScreenInsets{}; }
  float glideDurationSeconds() const { return mDuration; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  // Bus handlers.
  void onDroppablePicked();
  void onDroppableReleased();
  void onNextQuestionShown();
  void onWindowChanged(const GameEvents::WindowChanged& changed);
  void ResetCamera();
  void onPuzzleGameStarted();
  void onPuzzlePiecePicked();
  void onPuzzlePieceDropped();

  // PanAndZoomDetailed.cpp
  void FitCameraToBackground();
  // The framed whole-map view on the main camera's screen; nothing when the
  // scene did not ask for it or it cannot be worked out.
  bool FramedDefaultView(float& size, engine::Vector3& position) const;
  void StartGlide();
  void GlideStep();
  void KeepViewInBounds();

  // PanAndZoomDetailedTouch.cpp
  void TouchStep();
  void HandleSingleTouch(const engine::Touch& touch);
  void BeginSingleTouch(const engine::Touch& touch);
  void EndSingleTouch(engine::Vector2 position);
  void EndTouchSequence();
  void MouseZoomStep();
  void Swipe(engine::Vector2 movementPixels);
  void Pinch(engine::Vector2 centrePixels, float oldDistance, float newDistance);
  void Tap(engine::Vector2 positionPixels);
  // The camera swipes and pinches move; false when none can be found.
  bool TakeCamera();

  engine::Vector3 mVector3Var;
  engine::Vector2 touch0StartPosition;
  engine::Vector2 touch0LastPosition;
  float touch0StartTime = 0;
  bool cameraControlEnabled = true;
  bool canUseMouse = false;
  bool isMovableObjectTouched = false;
  bool mIsTouching = false;

  GameEvents::Listeners mListeners;  // the eight handlers above, registered and removed in that order

  float mDefaultCamOrthoSize = kMaxOrthoSize;
  engine::Vector3 mDefaultCamPosition;
  bool mTransition = false;
  float mElapsed = 0;
  float mOldOrthoSize = kMaxOrthoSize;
  engine::Vector3 mOldCamPosition;
  float mDuration = 1;  // seconds
  GameWindow mCurrWindow = GameWindow::NONE;
};
