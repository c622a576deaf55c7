#pragma once
// The ring that fills under the finger while a place is held: one lit dot
// more for every twelfth of the second a hold needs, so the player sees the
// answer coming and can still lift the finger. It keeps its size on the
// screen at any zoom. Its dots are its children, first to last clockwise
// from the top; the scene builds them.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Renderer;
}

class HoldRing : public engine::Component {
 public:
  // Radius of the ring per world unit of the camera's half height: the same
  // share of the screen at every zoom.
  static constexpr float kScalePerOrthoSize = 0.11f;
  static constexpr engine::Color kLitColor{1.0f, 0.84f, 0.2f, 1};
  static constexpr engine::Color kUnlitColor{1.0f, 1.0f, 1.0f, 0.45f};

  // Shows the ring at `worldPoint` with `progress` (0 to 1) of it filled.
  void Show(engine::Vector2 worldPoint, float progress);
  void Hide();
  // Dots lit now (0 while hidden).
  int litDots() const { return mLit; }
  bool isShown() const { return mShown; }
  int dotCount() const { return static_cast<int>(mDots.size()); }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void FitToZoom();

  std::vector<engine::Renderer*> mDots;
  int mLit = 0;
  bool mShown = false;
};
