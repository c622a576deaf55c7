/*
 * Builds the two modal dialogs on a canvas of their own, and the sliding tip panel on a canvas the
 * caller gives. Both dialogs come from the same helpers for the veiled window and its two texts,
 * then add their own buttons and, in the animated one, pictures. The pointers gathered on the way
 * are what the wiring step needs, so the behaviours are attached last.
 */
#include "app/scene/DialogBuilder.h"

#include "app/scene/AnimationBuilder.h"
#include "app/scene/UiKit.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

using ui::ButtonStyle;
using ui::UiRect;

constexpr int kDialogCanvasOrder = 10;  // over every screen and the tip panel
// The animated dialog's button places (its OK button's two local positions).
constexpr engine::Vector2 kOkRightPosition{130, -261};
constexpr engine::Vector2 kCancelPosition{-130, -261};
// Two buttons 230 wide centred at 130 and -130 end at 15 and -15, which leaves a gap of 30 between
// them.
constexpr engine::Vector2 kButtonSize{230, 92};

// A veiled, hidden dialog with its window; returns the window.
engine::GameObject& CreateDialogWindow(engine::GameObject& canvas, const std::string& name, float windowHeight,
                                       engine::GameObject*& dialogOut) {
  engine::GameObject& dialog = ui::CreateScreen(canvas, name, true, true);
  // Only the outer object is switched off. The window inside stays active itself, so activating
  // the dialog brings up veil and window together.
  dialog.SetActive(false);
  // The caller gets two objects: this one to show and hide, and the returned window as the parent
  // for the contents.
  dialogOut = &dialog;
  return ui::CreatePanel(dialog, "Window", UiRect::Centered({0, 0}, {660, windowHeight}));
}

void AddTitleAndMessage(engine::GameObject& window, float titleY, float messageY, float messageHeight,
                        DialogWindowWidgets& widgets) {
  // A long title ("Sign in to Google Play Games") shrinks to fit its line instead of being cut.
  auto& title = *ui::CreateLabel(window, "DialogTitleText", UiRect::Centered({0, titleY}, {580, 64}), "",
                                 ui::TitleStyle())
                     .GetComponent<engine::Text>();
  title.SetResizeTextForBestFit(true);
  title.SetBestFitRange(ui::type::kHeading - 8, ui::type::kTitle);
  auto& message = *ui::CreateLabel(window, "DialogMsgText", UiRect::Centered({0, messageY}, {580, messageHeight}), "",
                                   ui::BodyStyle())
                       .GetComponent<engine::Text>();
  // The text is empty here and its length is known only when the dialog is used, so the size is
  // fitted between caption and body size within the fixed box.
  message.SetResizeTextForBestFit(true);
  message.SetBestFitRange(ui::type::kCaption, ui::type::kBody);
  widgets.title = &title;
  widgets.message = &message;
}

void BuildPlainDialog(engine::GameObject& canvas, DialogObjects& objects) {
  engine::GameObject& window = CreateDialogWindow(canvas, "DialogPanel", 520, objects.dialog);
  DialogWindowWidgets& widgets = objects.dialogWindow;
  // In the 520-high window, measured from its centre, the title spans 148 to 212, the message -70
  // to 130, and the buttons below -216 to -124. A taller message box would soon run into one of
  // its neighbours.
  AddTitleAndMessage(window, 180, 30, 200, widgets);
  widgets.ok = ui::CreateButtonWidget(window, "DialogOkButton", UiRect::Centered({130, -170}, kButtonSize),
                                      ButtonStyle::Green, ui::Tr("OK"));
  widgets.cancel = ui::CreateButtonWidget(window, "DialogCancelButton", UiRect::Centered({-130, -170}, kButtonSize),
                                          ButtonStyle::Red, ui::Tr("cancel"));
}

void BuildAnimatedDialog(engine::GameObject& canvas, DialogObjects& objects) {
  engine::GameObject& window = CreateDialogWindow(canvas, "AnimatedDialogPanel", 680, objects.animatedDialog);
  DialogWindowWidgets& widgets = objects.animatedDialogWindow;
  // The window is taller to make room for a picture from 0 to 200, between the title (238 to 302)
  // and the message (-185 to -5). The buttons take -307 to -215, inside the lower edge at -340.
  AddTitleAndMessage(window, 270, -95, 180, widgets);
  // Each row holds the address of a field in `objects`, so the loop can store every new picture
  // where the wiring later looks for it.
  const struct {
    engine::GameObject** widget;
    const char* name;
    const char* picture;
  } illustrations[] = {{&objects.likeAnimation, "LikeAnimation", "Like"},
                       {&objects.touchAndHoldAnimation, "TouchAndHoldAnimation", "TouchAndHold"},
                       {&objects.gemAnimations[0], "InfoDlgLvl1GemAnimation", "Gems/Ruby"},
                       {&objects.gemAnimations[1], "InfoDlgLvl2GemAnimation", "Gems/BlueDiamond"},
                       {&objects.gemAnimations[2], "InfoDlgLvl3GemAnimation", "Gems/RedDiamond"}};
  for (const auto& illustration : illustrations) {
    // All the pictures share one place, so two active at once would lie on top of each other.
    engine::GameObject& picture = ui::CreateElement(window, illustration.name, UiRect::Centered({0, 100}, {200, 200}));
    ui::AddImage(picture, ui::Picture(illustration.picture));
    AddPulse(picture);
    picture.SetActive(false);
    *illustration.widget = &picture;
  }
  widgets.ok = ui::CreateButtonWidget(window, "DialogOkButton", UiRect::Centered(kOkRightPosition, kButtonSize),
                                      ButtonStyle::Green, ui::Tr("OK"));
  widgets.ok.caption->gameObject().SetName("OkBtnText");
  widgets.cancel = ui::CreateButtonWidget(window, "DialogCancelButton", UiRect::Centered(kCancelPosition, kButtonSize),
                                          ButtonStyle::Red, ui::Tr("no"));
  widgets.cancel.caption->gameObject().SetName("CancelBtnText");
}

}  // namespace

DialogObjects BuildDialogs(engine::Scene& scene) {
  DialogObjects objects;
  objects.canvas = &ui::CreateRootCanvas(scene, "DialogCanvas", kDialogCanvasOrder);
  BuildPlainDialog(*objects.canvas, objects);
  BuildAnimatedDialog(*objects.canvas, objects);
  // Has to come last, as it copies the pointers filled in above. The click handlers capture the
  // behaviours and not `objects`, so returning the struct by value does not upset them.
  objects.behaviours = WireDialogs(objects);
  return objects;
}

HelpfulHintsPanelWidgets BuildHelpfulHintsPanel(engine::GameObject& canvas) {
  // Anchored at 0.55 of the width, so that the shown place (-40) centres
  // the 640-wide panel on the 800-wide canvas; each tip sets its height.
  engine::GameObject& panel = ui::CreateElement(
      canvas, "HelpfulHintsPanel", UiRect::AtAnchor({0.55f, kPuzzleTipHeight}, {kTipHiddenX, 0}, {640, 200}));
  // The panel starts at its hidden place: on an 800-wide canvas its centre is at 440 + 1638 =
  // 2078, so even its left edge, at 1758, is well past the right side.
  ui::AddImage(panel, ui::Picture("UI/Panel"), engine::Color::White(), true);
  // Anchored to the middle of the left edge, so the icon stays centred when a tip changes the
  // panel's height.
  ui::AddImage(ui::CreateElement(panel, "Icon", UiRect::AtAnchor({0, 0.5f}, {70, 0}, {110, 110})),
               ui::Picture("TouchAndHold"));
  // The message stretches with the panel, less 170 in width and 40 in height, and sits 60 to the
  // right. At 640 wide it runs from 145 to 615, clear of the icon, which ends at 125.
  ui::TextStyle style = ui::BodyStyle();
  style.alignment = engine::TextAnchor::MiddleLeft;
  auto& message =
      *ui::CreateLabel(panel, "MessageText", UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {60, 0}, {-170, -40}}, "", style)
           .GetComponent<engine::Text>();
  message.SetResizeTextForBestFit(true);
  message.SetBestFitRange(ui::type::kCaption, ui::type::kBody);
  return {&panel, &message};
}

}  // namespace app
