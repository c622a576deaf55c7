#pragma once
// The game's confetti: on the score, puzzle-score and leaderboard screens the
// controller shows an effect object (SetActive true) and hides it again.
// This component turns that into a celebration: each time its object is
// shown, the object's particle systems (warm and cool paper, see
// AddConfetti) start over with a burst and a short shower; hiding the
// object stops them and clears the paper, so the next showing starts fresh.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace app {

class ConfettiBurst : public engine::Component {
 public:
  explicit ConfettiBurst(int burstCount) : mBurstCount(burstCount) {}
  int burstCount() const { return mBurstCount; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int mBurstCount;  // particles per system at once when shown
};

// Where and how an emitter throws its confetti, canvas units.
struct ConfettiThrow {
  float directionDegrees = 90;  // 0: to the right, 90: up
  float spreadDegrees = 60;
  engine::Vector2 emitBox{40, 20};
  float speedScale = 1;  // 1: a throw about 250 canvas units high
};

// Makes `emitter` a confetti effect: two particle systems (warm and cool
// paper, so the pieces take many colours) and the ConfettiBurst that plays
// them whenever the object is shown.
void AddConfetti(engine::GameObject& emitter, const ConfettiThrow& how);

}  // namespace app
