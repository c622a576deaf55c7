#pragma once
// An invisible touch area around a place too small for a fingertip: a
// Lakshadweep island, Chandigarh, a river, a national park. A finger that
// lands within `reach` of the place's outline picks the place, so that at
// the closest zoom the player can reach every answer offers at least a
// 44 x 44 point square to hold.
//
// Screen points: a point is 1/160 inch. The game lays out for a 1080 x 1920
// phone screen at 480 dots per inch (Android's xxhdpi density), which is 3
// pixels a point, so a 44 point target is 132 screen pixels; at the closest
// zoom (orthographic size 5, 192 pixels a world unit) that is 0.6875 world
// units.
//
// Which place a finger means is decided by quiz::PlaceUnderFinger
// (PlacePicker.h): a halo never takes a finger that rests on a small
// place's own shape, nor one outside every halo.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Collider2D;
}

class TouchHalo : public engine::Component {
 public:
  static constexpr float kTargetPoints = 44;
  static constexpr float kPixelsPerPoint = 3;         // 480 dpi / 160
  static constexpr float kScreenHeightPixels = 1920;  // the phone screen the game lays out for
  // The side of a fingertip's target, world units, at a camera of
  // `orthographicSize` (half the screen's height in world units).
  static constexpr float TargetWorldUnits(float orthographicSize) {
    return kTargetPoints * kPixelsPerPoint * 2 * orthographicSize / kScreenHeightPixels;
  }
  // How far past its outline a place of `narrowestSide` (world units: the
  // thinner side of its largest piece, or a river's width) must reach so
  // that a square target of `targetSide` around a finger on any point of it
  // lies wholly on it or in its halo: half the square's diagonal, for a
  // place thinner than that diagonal; 0 for a place wide enough already.
  static constexpr float ReachFor(float narrowestSide, float targetSide) {
    const float diagonal = targetSide * 1.41421356f;
    return narrowestSide >= diagonal ? 0.0f : diagonal / 2;
  }

  // World units past the place's outline.
  float reach() const { return mReach; }
  void SetReach(float worldUnits) { mReach = worldUnits; }

  // How far the world point lies from the place's shape (its own polygon
  // collider), world units: 0 on it, infinity when the place has no
  // collider or is not taking part in queries.
  float DistanceFrom(engine::Vector2 worldPoint) const;
  // Whether the world point lies within reach of the place.
  bool Reaches(engine::Vector2 worldPoint) const { return DistanceFrom(worldPoint) <= mReach; }

 private:
  float mReach = 0;
};
