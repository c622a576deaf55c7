/*
 * Builds the end-of-round pictures and the burst behind the clue, together with the animator
 * controllers that move them. The controllers animate nothing but local scale, so an object's
 * position and size come from its layout. Time-up and well-done share one kind of controller,
 * while the game-over picture has no animator and is scaled from outside. BuildEndAnimations
 * leaves its three objects inactive and passes them on to WireEndAnimations.
 */
#include "app/scene/AnimationBuilder.h"

#include "app/scene/DialogWiring.h"
#include "app/scene/UiKit.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/RectTransform.h"

namespace app {
namespace {

using engine::Vector3;

// Scales width and height alike and leaves depth at 1.
Vector3 Uniform(float s) { return {s, s, 1}; }

// The game-over picture rests this small; the game scales it to 20.
constexpr float kGameOverRestingWidth = 36;  // canvas units
constexpr float kGameOverRestingHeight = 12;
// At full scale the picture measures 36 x 20 = 720 by 12 x 20 = 240 canvas units. The caption's
// layout and its inverse scale both use this factor, so it has to match the scale the game really
// applies.
constexpr float kGameOverFullScale = 20;

engine::GameObject& CreateBanner(engine::GameObject& parent, const std::string& name, ui::ButtonStyle style,
                                 const std::string& textKey) {
  engine::GameObject& banner = ui::CreateElement(parent, name, ui::UiRect::Centered({0, 80}, {560, 150}));
  ui::AddImage(banner, ui::ButtonPicture(style));
  ui::TextStyle textStyle{ui::type::kDisplay - 16, ui::palette::kOnButton, engine::TextAnchor::MiddleCenter, true};
  ui::CreateLabel(banner, "Text", ui::UiRect::Stretch(16), ui::Tr(textKey), textStyle);
  return banner;
}

}  // namespace

// The banner pops from nothing to 1.2 at 0.35 s, settles at 1 by 0.5 s, swells slightly to 1.06 at
// 1.4 s and is back at 1 by 2 s, where it holds. The last key sits at kEndAnimationSeconds, which
// must therefore stay above 2 to keep the keys in order.
std::shared_ptr<const engine::AnimatorController> EndAnimationController(const std::string& stateName) {
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimatorState& show = controller->AddState(stateName, kEndAnimationSeconds, false, kAnimationDoneState);
  show.tracks.localScale = {{0.0f, Uniform(0)},     {0.35f, Uniform(1.2f)}, {0.5f, Uniform(1)},
                            {1.4f, Uniform(1.06f)}, {2.0f, Uniform(1)},     {kEndAnimationSeconds, Uniform(1)}};
  // The state that follows keeps the scale at 1, so the banner remains at full size after the
  // animation until something hides it.
  controller->AddState(kAnimationDoneState, 1, true).tracks.localScale = {{0, Uniform(1)}};
  return controller;
}

std::shared_ptr<const engine::AnimatorController> PoofController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Idle", 1, true).tracks.localScale = {{0, Uniform(0)}};
  engine::AnimatorState& poof = controller->AddState("Poof", 0.6f, false, "Idle");
  poof.tracks.localScale = {{0, Uniform(0.2f)}, {0.25f, Uniform(1.3f)}, {0.6f, Uniform(0)}};
  // Starting from any state means the trigger does not depend on Idle being the current one.
  controller->AddAnyStateTransition("Poof", kPoofTrigger);
  return controller;
}

// The first and last keys are equal, so the loop has no visible seam. The peak of 1.08 falls
// halfway, at 0.8 s.
std::shared_ptr<const engine::AnimatorController> PulseController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Pulse", 1.6f, true).tracks.localScale = {
      {0, Uniform(1)}, {0.8f, Uniform(1.08f)}, {1.6f, Uniform(1)}};
  return controller;
}

// The animator drives the object's own local scale, so a different scale set on the same object
// would compete with it. Allow 8% around the object for the peak.
void AddPulse(engine::GameObject& object) { object.AddComponent<engine::Animator>(PulseController()); }

EndAnimationObjects BuildEndAnimations(engine::GameObject& gameScreen) {
  EndAnimationObjects objects;
  engine::GameObject& timeUp = CreateBanner(gameScreen, "TimeupAnimation", ui::ButtonStyle::Red, "time_up");
  timeUp.AddComponent<engine::Animator>(EndAnimationController(kTimeUpState));
  timeUp.SetActive(false);
  objects.timeUp = &timeUp;

  engine::GameObject& wellDone =
      ui::CreateElement(gameScreen, "WellDoneAnimation", ui::UiRect::Centered({0, 80}, {640, 640}));
  // Created before the banner, so the confetti is drawn behind it.
  ui::AddImage(ui::CreateElement(wellDone, "Confetti", ui::UiRect::Stretch(0)), ui::Picture("Confetti"));
  // The parent already sits at y = 80. Without the reset the banner's own 80 would add to it and
  // put the banner at 160, off the centre of the confetti.
  CreateBanner(wellDone, "Banner", ui::ButtonStyle::Green, "well_done")
      .GetComponent<engine::RectTransform>()
      ->SetAnchoredPosition({0, 0});
  wellDone.AddComponent<engine::Animator>(EndAnimationController(kWellDoneState));
  wellDone.SetActive(false);
  objects.wellDone = &wellDone;

  engine::GameObject& gameOver = ui::CreateElement(
      gameScreen, "GameOver", ui::UiRect::Centered({0, 80}, {kGameOverRestingWidth, kGameOverRestingHeight}));
  ui::AddImage(gameOver, ui::ButtonPicture(ui::ButtonStyle::Red));
  // The caption is laid out at its full, scaled-up size and shrunk to the
  // resting size, so it is sharp when the game blows the picture up.
  ui::TextStyle textStyle{ui::type::kDisplay + 34, ui::palette::kOnButton, engine::TextAnchor::MiddleCenter, true};
  engine::GameObject& caption = ui::CreateLabel(
      gameOver, "Text",
      ui::UiRect::Centered({0, 0},
                           {kGameOverRestingWidth * kGameOverFullScale, kGameOverRestingHeight * kGameOverFullScale}),
      ui::Tr("game_over"), textStyle);
  // 1 / 20 = 0.05 shrinks the 720 by 240 caption to the resting 36 by 12. When the parent reaches
  // scale 20 the two factors cancel and the text appears at its laid-out size.
  caption.transform().SetLocalScale(Uniform(1.0f / kGameOverFullScale));
  gameOver.SetActive(false);
  objects.gameOver = &gameOver;
  // Comes last because it needs all three pointers filled in.
  WireEndAnimations(objects);
  return objects;
}

engine::GameObject& BuildPoofAnimation(engine::GameObject& answerBox) {
  engine::GameObject& poof = ui::CreateElement(answerBox, "PoofAnimation", ui::UiRect::Centered({0, 0}, {300, 300}));
  ui::AddImage(poof, ui::Picture("Confetti"));
  // Keeps the burst invisible until the animator first writes a scale. The object itself stays
  // active, unlike the end pictures, so its animator is there to receive the trigger.
  poof.transform().SetLocalScale(Uniform(0));
  poof.AddComponent<engine::Animator>(PoofController());
  // Drawn first of the box's children: the burst goes off behind the clue, never over it.
  poof.SetSiblingIndex(0);
  return poof;
}

}  // namespace app
