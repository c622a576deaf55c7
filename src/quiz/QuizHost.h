#pragma once
// What the quiz asks of the game beyond GameHost: the model, the menu and the two screens of the quiz, the
// dialogs it closes, the ads of a round and the leaderboard's part of a
// round (the rank, the score post, the ranking on the score screen).
// GameController implements it with the functions of the same names.
// Main thread only.

#include <functional>
#include <string>

#include "core/GameHost.h"

class Model;

namespace engine {
class RectTransform;
}

class QuizHost : public GameHost {
 public:
  // ---- The game ----
  // The model facade found at start-up; nullptr before.
  virtual Model* model() const = 0;

  // ---- Screens and the main menu ----
  virtual void showMainMenu() = 0;
  virtual void showChoosePlayModeMenu() = 0;
  // The game screen and the score screen (scene references; null in a scene without them).
  virtual engine::RectTransform* gameUIPanel() const = 0;
  virtual engine::RectTransform* scorePanel() const = 0;
  // Slides a shown screen off to the left, as the next screen would.
  virtual void SlidePanelOffScreen(engine::RectTransform& panel) = 0;
  // The rating dialog's two answers.
  virtual void askRating() = 0;
  virtual void UserDislikesGame() = 0;

  // ---- Dialogs ----
  // Whether the scene has the animated dialog (without it the quiz shows no tip or offer).
  virtual bool HasAnimatedInfoDialog() const = 0;
  // Hides the animated dialog without an answer.
  virtual void CloseAnimatedInfoDialog() = 0;
  // A shown dialog is answered "no", as the player would, so that what it paused goes on.
  virtual void DismissInfoDialog() = 0;
  virtual void DismissAnimatedInfoDialog() = 0;

  // ---- Ads ----
  // The round's three ads are requested.
  virtual void setupAds() = 0;
  virtual void ShowBannerAd() = 0;
  virtual void DisposeBannerAd() = 0;
  // The rewarded ad that pays for an answer reveal.
  virtual void ShowRewardedAd() = 0;
  // The interstitial after the score screen; false when none was shown.
  virtual bool ShowInterstitialAd() = 0;
  // Whether the ad rules want the player asked before a rewarded ad.
  virtual bool isConfirmBeforeShowingRewardedAdEnabled() const = 0;

  // ---- Leaderboard ----
  // Asks the board for the player's rank (the answer arrives later).
  virtual void RequestCurrentRank() = 0;
  // The score screen's ranking: asks for the players just above the player
  // (they appear when they arrive), and shows the board without them until then.
  virtual void RequestInBetweenScores() = 0;
  virtual void ResetScoreScreenRanking() = 0;

 protected:
  ~QuizHost() = default;
};
