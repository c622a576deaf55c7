#pragma once
// What the ad gate asks of the rest of the game: the way back to the mode
// selection after an interstitial, and the answer a watched rewarded ad
// reveals.

#include "core/GameHost.h"

class AdHost : public GameHost {
 public:
  virtual void ReturnToMenu() = 0;
  virtual void HighlightCorrectAnswer() = 0;

 protected:
  ~AdHost() = default;
};
