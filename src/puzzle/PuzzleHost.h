#pragma once
// What the puzzle screens ask of the rest of the game: the banner and the
// interstitial of the ad gate, and the way back to the mode selection.

#include "core/GameHost.h"

class PuzzleHost : public GameHost {
 public:
  // Asks for the round's three ads.
  virtual void setupAds() = 0;
  virtual void ShowBannerAd() = 0;
  virtual void DisposeBannerAd() = 0;
  // Shows the interstitial; false when there is none to show (its closing
  // leads to the mode selection otherwise).
  virtual bool ShowInterstitialAd() = 0;
  virtual void showChoosePlayModeMenu() = 0;

 protected:
  ~PuzzleHost() = default;
};
