/*
 * Collects the renderers of its child dots on waking, then places and colours them on each Show,
 * and while shown refits its scale after every frame's updates to follow the zoom.
 */
#include "quiz/HoldRing.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

void HoldRing::Awake() {
  mDots.clear();
  for (const auto& child : gameObject().children())
    if (auto* dot = child->GetComponent<engine::Renderer>()) mDots.push_back(dot);
  Hide();
}

void HoldRing::Show(engine::Vector2 worldPoint, float progress) {
  const int count = dotCount();
  // Rounds up, so any real progress lights a dot: of 12 dots, 0.51 gives 6.12 and lights 7. The
  // small subtraction keeps float error at an exact step, such as 0.5, from lighting a seventh.
  const int lit = std::clamp(static_cast<int>(std::ceil(progress * static_cast<float>(count) - 1e-4f)), 0, count);
  mShown = true;
  transform().SetPosition({worldPoint.x, worldPoint.y, 0});
  FitToZoom();
  mLit = lit;
  for (int i = 0; i < count; ++i) {
    engine::Renderer& dot = *mDots[static_cast<size_t>(i)];
    dot.SetEnabled(true);
    dot.SetColor(i < lit ? kLitColor : kUnlitColor);
  }
}

void HoldRing::Hide() {
  mLit = 0;
  mShown = false;
  for (engine::Renderer* dot : mDots) dot->SetEnabled(false);
}

void HoldRing::LateUpdate() {
  if (mShown) FitToZoom();
}

void HoldRing::FitToZoom() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const float scale = camera->orthographicSize() * kScalePerOrthoSize;
  transform().SetLocalScale({scale, scale, 1});
}
