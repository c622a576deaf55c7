/*
 * Builds the sign-in screen, which unlike the quiz and puzzle screens starts in view, and supplies
 * the two pictures its sign-in button can wear. The returned pointers let the game listen to both
 * buttons, swap the picture and show the loading animation while it waits.
 */
#include "app/scene/SigninScreenBuilder.h"

#include "app/scene/AnimationBuilder.h"
#include "app/scene/UiKit.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {

using ui::UiRect;

std::shared_ptr<const engine::Sprite> SigninButtonPicture() { return ui::Picture("PlayGamesButton"); }
std::shared_ptr<const engine::Sprite> SigninConnectingPicture() { return ui::Picture("PlayGamesButtonConnecting"); }

SigninScreenWidgets BuildSigninScreen(engine::GameObject& canvas) {
  SigninScreenWidgets widgets;
  engine::GameObject& panel = ui::CreateScreen(canvas, "SigninPanel", true, true);
  widgets.panel = panel.GetComponent<engine::RectTransform>();
  ui::CreateTitleRibbon(panel, "TitleRibbon", UiRect::Centered({0, 400}, {600, 120}), ui::Tr("signin_title"));
  engine::GameObject& card = ui::CreatePanel(panel, "SigninCard", UiRect::Centered({0, -10}, {680, 520}));
  // The rect hangs from its top edge, 95 units above the card's, so the 180-high mascot stands out
  // by 95 and reaches 85 into the card. The body text starts at 95, 10 units below it.
  ui::AddImage(ui::CreateElement(card, "Mascot", UiRect::Top({0, 95}, {180, 180})), ui::Picture("Droppables/1"));
  ui::CreateLabel(card, "SigninBodyText", UiRect::Top({0, -95}, {580, 130}), ui::Tr("signin_body"), ui::BodyStyle());

  engine::GameObject& signin = ui::CreateElement(panel, "SigninButton", UiRect::Centered({0, -90}, {600, 120}));
  // This button is put together by hand because its picture isn't one of the button styles. The
  // image has to catch pointers for the button to be clicked.
  ui::AddImage(signin, SigninButtonPicture(), engine::Color::White(), true);
  widgets.signinButton = &signin.AddComponent<engine::Button>();
  // The label right of the gamepad badge, in the player's language; the
  // game says "signing_in" on it while it connects.
  UiRect labelRect = UiRect::Stretch(0);
  // On the 600 by 120 button these offsets give a label of 450 by 84, from 127 to 577 across,
  // which leaves the left end free for the badge.
  labelRect.position = {52, 4};
  labelRect.size = {-150, -36};
  auto* label = ui::CreateLabel(signin, "Text", labelRect, ui::Tr("signin_button"), ui::ButtonCaptionStyle())
                    .GetComponent<engine::Text>();
  // Translations differ in length, so the text may shrink to the caption size but never grows past
  // the body size.
  label->SetResizeTextForBestFit(true);
  label->SetBestFitRange(ui::type::kCaption, ui::type::kBody);
  widgets.skipButton = ui::CreateButtonWidget(panel, "SkipButton", UiRect::Centered({0, -205}, {300, 92}),
                                              ui::ButtonStyle::Blue, ui::Tr("skip"))
                           .button;

  engine::GameObject& loading = ui::CreateElement(panel, "LoadingAnimation", UiRect::Centered({0, -360}, {320, 80}));
  engine::GameObject& coin = ui::CreateElement(loading, "Coin", UiRect::AtAnchor({0, 0.5f}, {40, 0}, {64, 64}));
  ui::AddImage(coin, ui::Picture("Coin"));
  AddPulse(coin);
  ui::TextStyle style = ui::HeadingStyle();
  style.color = ui::palette::kOnButton;
  ui::CreateLabel(loading, "Text", UiRect::AtAnchor({0.5f, 0.5f}, {40, 0}, {240, 64}), ui::Tr("loading"), style);
  // Hiding the parent hides coin and text together.
  loading.SetActive(false);
  widgets.loadingAnimation = &loading;
  return widgets;
}

}  // namespace app
