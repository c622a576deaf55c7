// GameController's side of the quiz host (quiz/QuizHost.h): what the quiz
// asks of the screens and the dialogs, which the quiz's own classes cannot
// see. The ads and the leaderboard serve the rest (ads/AdGate.h,
// shell/LeaderboardScreen.h).

#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "shell/GameController.h"
#include "shell/dialogs/InfoDialog.h"
#include "shell/dialogs/InfoDialogWithAnimation.h"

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
