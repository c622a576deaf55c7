#include "camera/PanAndZoomDetailed.h"

#include <algorithm>

#include "camera/CameraFit.h"
#include "camera/ViewBounds.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace {

// Phones and tablets have no mouse; every desktop build is played with one.
#if defined(__ANDROID__) || (defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
constexpr bool kPlatformHasMouse = false;
#else
constexpr bool kPlatformHasMouse = true;
#endif

}  // namespace

PanAndZoomDetailed::PanAndZoomDetailed() {
  using P = PanAndZoomDetailed;
  mListeners.On<GameEvents::DroppableObjectPicked>(this, &P::onDroppablePicked)
      .On<GameEvents::DroppableObjectReleased>(this, &P::onDroppableReleased)
      .On<GameEvents::NextQuestion>(this, &P::onNextQuestionShown)
      .On(this, &P::onWindowChanged)
      .On<GameEvents::ShowCorrectAnswer>(this, &P::ResetCamera)
      .On<GameEvents::PuzzleGameStarted>(this, &P::onPuzzleGameStarted)
      .On<GameEvents::PuzzlePieceObjectPicked>(this, &P::onPuzzlePiecePicked)
      .On<GameEvents::PuzzlePieceObjectReleased>(this, &P::onPuzzlePieceDropped);
}

// The default view is the camera as the scene set it up, before the fit.
void PanAndZoomDetailed::Awake() {
  if (engine::Camera* main = engine::Camera::main()) {
    mDefaultCamOrthoSize = main->orthographicSize();
    mDefaultCamPosition = main->transform().position();
  } else {
    engine::Log::Warning("PanAndZoomDetailed: no main camera; the default view is the widest zoom at the origin");
  }
  // A reveal before any glide glides from here: the default view itself.
  mOldOrthoSize = mDefaultCamOrthoSize;
  mOldCamPosition = mDefaultCamPosition;
}

void PanAndZoomDetailed::OnEnable() { mListeners.Start(); }

void PanAndZoomDetailed::OnDisable() { mListeners.Stop(); }

void PanAndZoomDetailed::Start() {
  canUseMouse = kPlatformHasMouse;
  FitCameraToBackground();
}

void PanAndZoomDetailed::Update() {
  if (mTransition) {
    GlideStep();
    return;
  }
  if (mCurrWindow != GameWindow::GAME_SCREEN && mCurrWindow != GameWindow::PUZZLE_SCREEN)
    return;
  TouchStep();
  if (mouseModeActive()) MouseZoomStep();
}

void PanAndZoomDetailed::LateUpdate() { KeepViewInBounds(); }

// The whole map picture on screen: its full height on a wide screen, its
// full width (and sea above and below) on a portrait one. The default view
// stays as the scene set it up. A scene that frames the whole map starts
// at its framed view instead.
void PanAndZoomDetailed::FitCameraToBackground() {
  engine::Camera* main = engine::Camera::main();
  if (!main) return;
  if (!background) {
    engine::Log::Warning("PanAndZoomDetailed: no background picture to fit; the camera keeps its size");
    return;
  }
  float size = 0;
  engine::Vector3 position;
  if (FramedDefaultView(size, position)) {
    main->SetOrthographicSize(size);
    main->transform().SetPosition(position);
    // A reveal before any glide starts from here: the default view itself.
    mOldOrthoSize = size;
    mOldCamPosition = position;
    return;
  }
  const engine::Vector2 screen = main->pixelSize();
  if (screen.y <= 0) return;
  const float fitted = OrthographicSizeToFitPicture(screen.x / screen.y, background->bounds());
  if (fitted > 0) main->SetOrthographicSize(fitted);
}

bool PanAndZoomDetailed::FramedDefaultView(float& size, engine::Vector3& position) const {
  if (!frameWholeMap || !background) return false;
  const engine::Camera* main = engine::Camera::main();
  if (!main) return false;
  const FramedView view = ViewFramingPicture(main->pixelSize(), coveredStrips(), background->bounds());
  if (view.orthographicSize <= 0) return false;
  // Where the picture's full height fits (a wide window's map beside the
  // screens' column), the view is the widest zoom itself: the picture's
  // half height and kMaxOrthoSize differ only in their last digits.
  size = std::max(view.orthographicSize, kMaxOrthoSize);
  position = {view.centre.x, view.centre.y, mDefaultCamPosition.z};
  return true;
}

float PanAndZoomDetailed::defaultOrthoSize() const {
  float size = 0;
  engine::Vector3 position;
  return FramedDefaultView(size, position) ? size : mDefaultCamOrthoSize;
}

engine::Vector3 PanAndZoomDetailed::defaultCamPosition() const {
  float size = 0;
  engine::Vector3 position;
  return FramedDefaultView(size, position) ? position : mDefaultCamPosition;
}

float PanAndZoomDetailed::widestOrthoSize() const { return std::max(kMaxOrthoSize, defaultOrthoSize()); }

void PanAndZoomDetailed::StartGlide() {
  mElapsed = 0;
  mTransition = true;
  if (engine::Camera* main = engine::Camera::main()) {
    mOldOrthoSize = main->orthographicSize();
    mOldCamPosition = main->transform().position();
  }
}

// Linear, no easing: a second from wherever the player left the view.
void PanAndZoomDetailed::GlideStep() {
  mElapsed += mDuration > 0 ? engine::Time::deltaTime() / mDuration : 2.0f;
  const float t = std::clamp(mElapsed, 0.0f, 1.0f);
  if (engine::Camera* main = engine::Camera::main()) {
    main->SetOrthographicSize(engine::Lerp(mOldOrthoSize, defaultOrthoSize(), t));
    mVector3Var = engine::Vector3::Lerp(mOldCamPosition, defaultCamPosition(), t);
    main->transform().SetPosition(mVector3Var);
  }
  if (mElapsed > 1) mTransition = false;
}

void PanAndZoomDetailed::KeepViewInBounds() {
  if (!controlCamera || !useBounds || !cam || !cam->orthographic()) return;
  KeepViewInside(*cam, ViewBounds{boundMinX, boundMaxX, boundMinY, boundMaxY}, coveredStrips());
}

// ---- Bus handlers ----

void PanAndZoomDetailed::onDroppablePicked() {
  isMovableObjectTouched = true;
  mIsTouching = false;
}

void PanAndZoomDetailed::onDroppableReleased() { isMovableObjectTouched = false; }

void PanAndZoomDetailed::onNextQuestionShown() { StartGlide(); }

void PanAndZoomDetailed::onWindowChanged(const GameEvents::WindowChanged& changed) { mCurrWindow = changed.window; }

// The reveal wants the default view: after a finished glide (progress past
// 1) the next frame puts the camera there at once; a running glide goes on.
void PanAndZoomDetailed::ResetCamera() { mTransition = true; }

void PanAndZoomDetailed::onPuzzleGameStarted() { StartGlide(); }

void PanAndZoomDetailed::onPuzzlePiecePicked() {
  isMovableObjectTouched = true;
  mIsTouching = false;
}

void PanAndZoomDetailed::onPuzzlePieceDropped() { isMovableObjectTouched = false; }
