/*
 * Attaches the behaviours that drive the dialogs and the end-of-round banners, and connects the
 * dialog buttons to them. The dialog behaviours receive pointers to parts already built, so the
 * objects must be complete before the wiring runs. Objects that are null are passed over, and the
 * result tells the caller which dialog behaviours exist.
 */
#include "app/scene/DialogWiring.h"

#include <functional>

#include "app/scene/AnimationBuilder.h"
#include "app/scene/DialogBuilder.h"
#include "app/scene/UiKit.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/animation/TimeUpAnimation.h"
#include "shell/animation/WellDoneAnimationState.h"
#include "shell/dialogs/InfoDialog.h"
#include "shell/dialogs/InfoDialogWithAnimation.h"

namespace app {
namespace {

// Listeners add up, so wiring the same dialog twice would run two handlers for one click.
void BindClick(const ui::ButtonWidget& button, std::function<void()> handler) {
  button.button->onClick.AddListener(std::move(handler));
}

InfoDialog& WirePlainDialog(engine::GameObject& canvas, engine::GameObject& panel, const DialogWindowWidgets& window) {
  // The behaviour sits on the canvas and not on the panel it controls, so hiding the panel does
  // not deactivate it.
  auto& dialog = canvas.AddComponent<InfoDialog>();
  dialog.mDialogPanel = &panel;
  dialog.mDialogTitleText = window.title;
  dialog.mDialogMsgText = window.message;
  dialog.mDialogCancelButton = window.cancel.object;
  // The handlers hold a reference to the component, so it must live as long as the buttons can be
  // clicked; both belong to the same canvas.
  BindClick(window.ok, [&dialog] { dialog.DialogUIOkBtnClicked(); });
  BindClick(window.cancel, [&dialog] { dialog.DialogUICancelBtnClicked(); });
  return dialog;
}

InfoDialogWithAnimation& WireAnimatedDialog(const DialogObjects& objects) {
  const DialogWindowWidgets& window = objects.animatedDialogWindow;
  auto& dialog = objects.canvas->AddComponent<InfoDialogWithAnimation>();
  dialog.mAnimatedDialogPanel = objects.animatedDialog;
  dialog.mDialogTitleText = window.title;
  dialog.mDialogMsgText = window.message;
  dialog.mDialogCancelButton = window.cancel.object;
  dialog.mDialogOkButton = window.ok.object;
  dialog.mOkBtnText = window.ok.caption;
  dialog.mCancelBtnText = window.cancel.caption;
  dialog.mLikeAnimation = objects.likeAnimation;
  dialog.mTouchAndHoldAnimation = objects.touchAndHoldAnimation;
  dialog.mInfoDlgLvl1GemAnimation = objects.gemAnimations[0];
  dialog.mInfoDlgLvl2GemAnimation = objects.gemAnimations[1];
  dialog.mInfoDlgLvl3GemAnimation = objects.gemAnimations[2];
  BindClick(window.ok, [&dialog] { dialog.AnimatedDialogUIOkBtnClicked(); });
  BindClick(window.cancel, [&dialog] { dialog.AnimatedDialogUICancelBtnClicked(); });
  return dialog;
}

}  // namespace

DialogBehaviours WireDialogs(const DialogObjects& objects) {
  DialogBehaviours behaviours;
  if (!objects.canvas) return behaviours;
  // Each dialog is wired independently. A missing one leaves its pointer null, which callers have
  // to allow for.
  if (objects.dialog) behaviours.plain = &WirePlainDialog(*objects.canvas, *objects.dialog, objects.dialogWindow);
  if (objects.animatedDialog) behaviours.animated = &WireAnimatedDialog(objects);
  return behaviours;
}

void WireEndAnimations(const EndAnimationObjects& objects) {
  // Added after the banners' animators, which they listen to.
  if (objects.timeUp) objects.timeUp->AddComponent<TimeUpAnimation>().stateName = kTimeUpState;
  // The state name must equal the one the banner's animator uses, hence the shared constant.
  if (objects.wellDone) objects.wellDone->AddComponent<WellDoneAnimationState>().stateName = kWellDoneState;
}

}  // namespace app
