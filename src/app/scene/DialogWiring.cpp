#include "app/scene/DialogWiring.h"

#include <string>

#include "app/scene/AnimationBuilder.h"
#include "app/scene/DialogBuilder.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/animation/TimeUpAnimation.h"
#include "shell/animation/WellDoneAnimationState.h"
#include "shell/dialogs/InfoDialog.h"
#include "shell/dialogs/InfoDialogWithAnimation.h"

namespace app {
namespace {

// The dialogs' parts sit in their panel's "Window".
engine::GameObject* Part(engine::GameObject& panel, const std::string& path) {
  engine::GameObject* part = panel.FindChild("Window/" + path);
  if (!part) engine::Log::Error("DialogWiring: " + panel.name() + " has no Window/" + path);
  return part;
}

engine::Text* TextOf(engine::GameObject& panel, const std::string& path) {
  engine::GameObject* part = Part(panel, path);
  return part ? part->GetComponent<engine::Text>() : nullptr;
}

template <class Handler>
void BindClick(engine::GameObject* buttonObject, Handler handler) {
  engine::Button* button = buttonObject ? buttonObject->GetComponent<engine::Button>() : nullptr;
  if (!button) return;
  button->onClick.AddListener(handler);
}

InfoDialog& WirePlainDialog(engine::GameObject& canvas, engine::GameObject& panel) {
  auto& dialog = canvas.AddComponent<InfoDialog>();
  dialog.mDialogPanel = &panel;
  dialog.mDialogTitleText = TextOf(panel, "DialogTitleText");
  dialog.mDialogMsgText = TextOf(panel, "DialogMsgText");
  dialog.mDialogCancelButton = Part(panel, "DialogCancelButton");
  BindClick(Part(panel, "DialogOkButton"), [&dialog] { dialog.DialogUIOkBtnClicked(); });
  BindClick(dialog.mDialogCancelButton, [&dialog] { dialog.DialogUICancelBtnClicked(); });
  return dialog;
}

InfoDialogWithAnimation& WireAnimatedDialog(engine::GameObject& canvas, engine::GameObject& panel) {
  auto& dialog = canvas.AddComponent<InfoDialogWithAnimation>();
  dialog.mAnimatedDialogPanel = &panel;
  dialog.mDialogTitleText = TextOf(panel, "DialogTitleText");
  dialog.mDialogMsgText = TextOf(panel, "DialogMsgText");
  dialog.mDialogCancelButton = Part(panel, "DialogCancelButton");
  dialog.mDialogOkButton = Part(panel, "DialogOkButton");
  dialog.mOkBtnText = TextOf(panel, "DialogOkButton/OkBtnText");
  dialog.mCancelBtnText = TextOf(panel, "DialogCancelButton/CancelBtnText");
  dialog.mLikeAnimation = Part(panel, "LikeAnimation");
  dialog.mTouchAndHoldAnimation = Part(panel, "TouchAndHoldAnimation");
  dialog.mInfoDlgLvl1GemAnimation = Part(panel, "InfoDlgLvl1GemAnimation");
  dialog.mInfoDlgLvl2GemAnimation = Part(panel, "InfoDlgLvl2GemAnimation");
  dialog.mInfoDlgLvl3GemAnimation = Part(panel, "InfoDlgLvl3GemAnimation");
  BindClick(dialog.mDialogOkButton, [&dialog] { dialog.AnimatedDialogUIOkBtnClicked(); });
  BindClick(dialog.mDialogCancelButton, [&dialog] { dialog.AnimatedDialogUICancelBtnClicked(); });
  return dialog;
}

}  // namespace

DialogBehaviours WireDialogs(const DialogObjects& objects) {
  DialogBehaviours behaviours;
  if (!objects.canvas) return behaviours;
  if (objects.dialog) behaviours.plain = &WirePlainDialog(*objects.canvas, *objects.dialog);
  if (objects.animatedDialog) behaviours.animated = &WireAnimatedDialog(*objects.canvas, *objects.animatedDialog);
  return behaviours;
}

void WireEndAnimations(const EndAnimationObjects& objects) {
  // Added after the banners' animators, which they listen to.
  if (objects.timeUp) objects.timeUp->AddComponent<TimeUpAnimation>().stateName = kTimeUpState;
  if (objects.wellDone) objects.wellDone->AddComponent<WellDoneAnimationState>().stateName = kWellDoneState;
}

}  // namespace app
