#pragma once
// The gold coin that flies from a right answer to the coin counter
// ("RewardCoin"). Invisible (scale 0) while it waits; on
// RIGHT_ANSWER_GIVEN_BY_USER it appears under the finger that answered and
// moves straight to `mRewardCountCoin` (the world point under the counter's
// coin) at `mSpeed` world units per second on the view of the map's full
// height (the same pace on screen at any other zoom). On arrival it vanishes, plays
// "CoinDroppedInChest" and raises COIN_ADDED_TO_CHEST once; the game
// controller then pays the coins and shows the next question.
//
// A right answer while the coin is still flying starts the flight again from
// the new finger: one flight, one arrival, one COIN_ADDED_TO_CHEST. With no
// finger on the screen (a right answer raised by the game itself) the coin
// starts from the mouse position.
//
// Main thread only.

#include "core/GameEvents.h"
#include "engine/Component.h"
#include "engine/Math.h"

class AudioManager;

namespace engine {
class Transform;
}

class RewardCoinBehavior : public engine::Component {
 public:
  // Below this distance to the counter the coin has arrived, world units.
  static constexpr float kArrivalDistance = 0.001f;

  RewardCoinBehavior();

  engine::Vector3 mOriginalScale{1, 1, 1};
  engine::Transform* mRewardCountCoin = nullptr;  // the flight's target; set by the scene
  float mSpeed = 25;                              // world units per second
  bool isRightAnswerGiven = false;                // flying
  AudioManager* mAudioManager = nullptr;          // null: the game's one sound player

  // Heard on every right answer; what was answered does not matter.
  void rightAnswerGiven();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Arrive();
  void PlaySound(const char* name);

  GameEvents::Listeners mListeners;
};
