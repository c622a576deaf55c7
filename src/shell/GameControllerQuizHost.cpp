// GameController's side of the quiz host (quiz/QuizHost.h): what the quiz
// asks of the screens, the dialogs, the ads and the leaderboard, which the
// quiz's own classes cannot see.

#include <string>

#include "ads/AdConstants.h"
#include "ads/AdManager.h"
#include "ads/Rules.h"
#include "content/Model.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "shell/GameController.h"
#include "shell/dialogs/InfoDialog.h"
#include "shell/dialogs/InfoDialogWithAnimation.h"
#include "shell/leaderboard/LeaderboardController.h"

using engine::Log;

namespace {

// The score board's size and place while the ranking has not arrived (canvas units).
constexpr float kScoreBoardHeight = 436;
constexpr engine::Vector3 kScoreBoardPosition{0, 167, 0};
// The rank rows' starting heights, and how fast they get there (seconds).
constexpr float kRankRowY[] = {-102, 99, -1};
constexpr float kRankRowSeconds = 0.1f;

}  // namespace

// ---- Screens and dialogs ----

void GameController::SlidePanelOffScreen(engine::RectTransform& panel) {
  engine::DOAnchorPos(panel, {kPanelOffScreenX, 0}, kPanelOutSeconds, true);
}

void GameController::CloseAnimatedInfoDialog() {
  if (mInfoDialogWithAnimation) mInfoDialogWithAnimation->CloseAnimatedInfoDialog();
}

void GameController::DismissInfoDialog() {
  if (mInfoDialog) mInfoDialog->DismissInfoDialog();
}

void GameController::DismissAnimatedInfoDialog() {
  if (mInfoDialogWithAnimation) mInfoDialogWithAnimation->DismissAnimatedInfoDialog();
}

// ---- Ads ----

void GameController::ShowRewardedAd() {
  if (mAdManager) mAdManager->ShowAd(AdConstants::AdType::REWARDED_VIDEO);
}

bool GameController::ShowInterstitialAd() {
  return mAdManager && mAdManager->ShowAd(AdConstants::AdType::INTERSTITIAL);
}

bool GameController::isConfirmBeforeShowingRewardedAdEnabled() const {
  return Rules::IsCreated() && Rules::getInstance().isConfirmBeforeShowingRewardedAdEnabled();
}

// ---- Leaderboard ----

void GameController::RequestCurrentRank() {
  if (!mLeaderBoard || !mModel) return;
  mLeaderBoard->SetFirebaseUser(mFirebaseUser);
  const std::string userId = mFirebaseUser ? mFirebaseUser->userId : "";
  mLeaderBoard->GetCurrentUserRank(userId, mModel->GetGoldCoinCountOfPlayer(mCurrentPlayerName));
}

void GameController::PostRoundScore() {
  // The rank is asked once the board holds the round's score, so that it
  // counts the player where the new score puts them.
  if (!mFirebaseAuthenticationDone || !mLeaderBoard || !mModel) {
    RequestCurrentRank();
    return;
  }
  Log::Info("EndRound:AllocMem");
  PostPlayerRecord();
}

void GameController::RequestInBetweenScores() {
  const int coins = mModel ? mModel->GetGoldCoinCountOfPlayer(mCurrentPlayerName) : 0;
  if (!mLeaderBoard) return;
  mLeaderBoard->SetFirebaseUser(mFirebaseUser);
  mLeaderBoard->GetUserScoresBetween(coins, mPrevRank, mCurrentRank, 0);
}

void GameController::ResetScoreScreenRanking() {
  engine::GameObject* board = mScorePanel ? mScorePanel->gameObject().FindChild("ScoreBoardSprite") : nullptr;
  if (board) {
    if (auto* rect = board->GetComponent<engine::RectTransform>()) {
      // The board's anchors are centred, so its height is its size's height.
      // UI elements are placed by their anchored position.
      rect->SetSizeDelta({rect->sizeDelta().x, kScoreBoardHeight});
      rect->SetAnchoredPosition({kScoreBoardPosition.x, kScoreBoardPosition.y});
    }
    if (engine::GameObject* ranking = mScorePanel->gameObject().FindChild("RankingPanel")) ranking->SetActive(false);
  } else {
    Log::Error("ERROR: Couldn't find ScoreBoardSprite");
  }

  engine::RectTransform* rows[] = {mPanelUserRank1, mPanelUserRank2, mPanelUserRank3};
  for (int i = 0; i < 3; ++i)
    if (rows[i]) engine::DOAnchorPosY(*rows[i], kRankRowY[i], kRankRowSeconds, true).SetEase(engine::Ease::InFlash);
}
