#pragma once
// A decorative object's own little animation, run again at a fixed
// interval for as long as the object is active: a movement (one way, there
// and back by a routine or by a sequence, with a colour change and a
// scale-up), a pulse of the scale ("Entice"), a sideways stretch or a
// shake. The settings are scene data; the defaults below hold otherwise.
//
// The first run comes one interval after the object starts; later runs
// start every interval whether or not the previous one has finished.
// "Local position" is the anchored position (canvas units) on a UI
// element and the transform's local position (world units) elsewhere.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/tween/Ease.h"

namespace engine {
class ColorTarget;
class Sequence;
class Tween;
}  // namespace engine

class DoTweenAnimator : public engine::Component {
 public:
  enum class DoTweenType : int {
    MovementOneWay = 0,
    MovementTwoWay = 1,
    MovementTwoWayWithSequence = 2,
    MovementOneWayColorChange = 3,
    MovementOneWayColorChangeAndScale = 4,
    Entice = 5,
    Stretch = 6,
    Shake = 7,
  };

  // ---- Settings ----
  // End of the movement, local coordinates; (0, 0, 0): the object's own place.
  engine::Vector3 _targetLocation{0, 0, 0};
  float _moveDuration = 1;                        // seconds, one movement
  bool _revertPosition = true;                    // back to the start position before every run
  engine::Ease _moveEase = engine::Ease::Linear;  // movement, scale and colour tweens
  engine::Color _targetColor{0, 0, 0, 0};
  float _scaleMultiplier = 3;
  float _colorChangeDuration = 1;  // seconds
  DoTweenType _doTweenType = DoTweenType::MovementOneWay;
  float repeat = 1;  // seconds between runs; raised to _moveDuration when shorter

  // ---- Working state ----
  float timer = 0;                      // seconds since the last run
  engine::Vector3 mOriginalPosition{};  // local position at start

  // Shake of the Shake type: 4 s, strength 2 (local units), vibrato 10,
  // randomness 90 degrees, no snapping, fading out.
  static constexpr float kShakeSeconds = 4;
  static constexpr float kShakeStrength = 2;
  static constexpr int kShakeVibrato = 10;
  static constexpr float kShakeRandomnessDegrees = 90;

 protected:
  void Start() override;
  void Update() override;

 private:
  void RunAnimation();
  // The movement types' end point: (0, 0, 0) becomes the current local
  // position, once and for good.
  engine::Vector3 MovementTarget();
  engine::Routine MoveWithBothWays();

  engine::Vector3 LocalPosition() const;
  void SetLocalPosition(engine::Vector3 position);
  engine::Tween& MoveTo(engine::Vector3 localEnd, float durationSeconds);
  // Appends the colour change to `sequence`, if the object has a colour.
  void AppendColorChange(engine::Sequence& sequence);
  engine::ColorTarget* FindColorTarget();

  bool mWarnedNoColour = false;
};
