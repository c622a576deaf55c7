#pragma once
// A shake: the value jumps between random offsets around where it was when
// the shake started, `vibrato` times a second, each offset roughly opposite
// the previous one (within `randomness` degrees), and comes back exactly to
// the start at the end. With fade-out the offsets shrink to nothing and the
// later steps last longer, the way the game's tweening library shakes.
//
// Shakes are in the x/y plane (a 2D game): strength is in the caller's
// units (world units for positions, pixels for anchored positions). A
// Vector3 strength shakes each axis by its own amount. The ease (default
// OutQuad) shapes each step between two offsets. Offsets are drawn from the
// game's shared random generator when the shake is made.

#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

struct ShakeSettings {
  Vector3 strength{1, 1, 0};  // largest offset along x and y
  int vibrato = 10;           // steps per second
  float randomness = 90;      // degrees of freedom around the opposite direction, 0..180
  bool snapping = false;      // whole units
  bool fadeOut = true;        // offsets shrink to nothing towards the end
};

class ShakeTweener : public Tween {
 public:
  using Getter = std::function<Vector3()>;
  using Setter = std::function<void(Vector3)>;

  ShakeTweener(TweenManager& manager, Getter getter, Setter setter, float durationSeconds,
               const ShakeSettings& settings);

  // The offsets from the start, one per step; the last is zero.
  const std::vector<Vector3>& offsets() const { return mOffsets; }
  Vector3 startValue() const { return mStart; }

 protected:
  void Startup() override { mStart = mGetter(); }
  void ApplyAt(float position) override;
  void ApplyStart() override { Set(mStart); }

 private:
  void Set(Vector3 value) const;

  Getter mGetter;
  Setter mSetter;
  bool mSnapping;
  Vector3 mStart{};
  std::vector<Vector3> mOffsets;
  std::vector<float> mStepEnds;  // seconds into the shake at which each step ends
};

}  // namespace engine
