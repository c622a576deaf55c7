/*
 * Builds the main menu as a tree of elements under the given canvas and returns pointers to the
 * parts that change later. BuildMainMenuScreen makes the panel first, because the card, the
 * buttons, the dropdown and the toast are all created under it. One helper writes the card's texts
 * and picture into the shared widgets struct, the other returns the dropdown for the caller to
 * store. The struct owns none of these objects, so its pointers hold only as long as the menu
 * exists.
 */
#include "app/scene/MainMenuBuilder.h"

#include "app/scene/UiKit.h"
#include "engine/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/GameController.h"
#include "shell/UnicodeToKrutidev.h"

namespace app {
namespace {

using ui::ButtonStyle;
using ui::UiRect;

// The two columns stand at -180 and 180. With buttons 340 wide they cover -350 to -10 and 10 to
// 350, which leaves a gap of 20 and stays within the card's 720.
constexpr float kColumnX = 180;                  // canvas units from the centre
constexpr engine::Vector2 kActionSize{340, 96};  // canvas units

engine::Text* TextOn(engine::GameObject& label) { return label.GetComponent<engine::Text>(); }

// The card's contents are children of the panel, not of "PlayerCard", so their positions count
// from the panel's centre; moving or hiding the card alone leaves them behind.
void BuildPlayerCard(engine::GameObject& panel, MainMenuWidgets& widgets) {
  ui::CreatePanel(panel, "PlayerCard", UiRect::Centered({0, 330}, {720, 340}));
  widgets.avatar = &ui::AddImage(ui::CreateElement(panel, "AvatarImage", UiRect::Centered({-245, 380}, {160, 160})),
                                 ui::Picture("Droppables/1"));
  ui::TextStyle name = ui::HeadingStyle();
  // Left alignment keeps the text's start fixed whatever its length: name and level both begin at
  // 70 - 420 / 2 = -140, right of the avatar's edge at -165.
  name.alignment = engine::TextAnchor::MiddleLeft;
  widgets.playerName =
      TextOn(ui::CreateLabel(panel, "PlayerNameText", UiRect::Centered({70, 420}, {420, 56}), "", name));
  ui::TextStyle level = ui::BodyStyle();
  level.alignment = engine::TextAnchor::MiddleLeft;
  level.color = ui::palette::kAccent;
  widgets.playerLevel = TextOn(ui::CreateLabel(panel, "PlayerLevelText", UiRect::Centered({70, 370}, {420, 44}),
                                               std::string(ui::Tr("beginner")), level));
  ui::AddImage(ui::CreateElement(panel, "CoinIcon", UiRect::Centered({-115, 318}, {52, 52})), ui::Picture("Coin"));
  ui::TextStyle count = ui::HeadingStyle();
  count.alignment = engine::TextAnchor::MiddleLeft;
  widgets.playerScore =
      TextOn(ui::CreateLabel(panel, "PlayerScoreText", UiRect::Centered({70, 318}, {300, 52}), "0", count));
  const char* gems[] = {"Gems/Ruby", "Gems/BlueDiamond", "Gems/RedDiamond"};
  for (int i = 0; i < 3; ++i) {
    // Icons stand at x = -230, -20 and 190. Each count's box begins at x + 35, just past the
    // icon's edge at x + 32, and the last one ends at 315, inside the card's 360.
    const float x = -230.0f + 210.0f * static_cast<float>(i);
    // Object names count from 1 but the array from 0: gemScores[0] is "Gem1ScoreText".
    const std::string n = std::to_string(i + 1);
    ui::AddImage(ui::CreateElement(panel, "Gem" + n + "Icon", UiRect::Centered({x, 225}, {64, 64})),
                 ui::Picture(gems[i]));
    widgets.gemScores[i] =
        TextOn(ui::CreateLabel(panel, "Gem" + n + "ScoreText", UiRect::Centered({x + 80, 225}, {90, 52}), "0", count));
  }
}

// Each option carries its own font because the Hindi name is converted to Kruti Dev's character
// codes, which read as Hindi only in a font of that encoding; text and font have to change
// together.
engine::Dropdown& BuildLanguageDropdown(engine::GameObject& panel) {
  engine::GameObject& dropdown =
      ui::CreateElement(panel, "LanguageDropdown", UiRect::Centered({kColumnX, -370}, kActionSize));
  ui::AddImage(dropdown, ui::ButtonPicture(ButtonStyle::Blue), engine::Color::White(), true);
  auto& choice = dropdown.AddComponent<engine::Dropdown>();
  UiRect captionRect = UiRect::Stretch(0);
  // On a stretched rect the size is a difference from the parent: 340 x 96 less 24 x 12 leaves 316
  // x 84 for the caption.
  captionRect.size = {-24, -12};
  engine::GameObject& caption =
      ui::CreateLabel(dropdown, "Label", captionRect, "English", ui::ButtonCaptionStyle());
  choice.SetCaptionText(caption.GetComponent<engine::Text>());
  // Each language by its own name in its own script, whichever language the
  // game is in, so that a player can always find theirs.
  choice.SetOptions({{"English", nullptr, ui::kFontBold},
                     {UnicodeToKrutidev::UnicodeToKrutiDev("हिन्दी"), nullptr, GameController::kHindiDisplayFontBold}});
  return choice;
}

}  // namespace

// Same style as the music button's row in the actions table, so the button starts out looking as
// it does while music plays.
std::shared_ptr<const engine::Sprite> MusicOnPicture() { return ui::ButtonPicture(ButtonStyle::Green); }
std::shared_ptr<const engine::Sprite> MusicOffPicture() { return ui::ButtonPicture(ButtonStyle::Red); }

MainMenuWidgets BuildMainMenuScreen(engine::GameObject& canvas) {
  MainMenuWidgets widgets;
  engine::GameObject& panel = ui::CreateScreen(canvas, "MainMenuUIPanel", false, true);
  widgets.panel = panel.GetComponent<engine::RectTransform>();
  ui::CreateTitleRibbon(panel, "TitleRibbon", UiRect::Centered({0, 560}, {520, 116}), ui::Tr("play_quiz"));
  BuildPlayerCard(panel, widgets);
  widgets.play = ui::CreateButtonWidget(panel, "PlayButton", UiRect::Centered({0, 40}, {560, 130}), ButtonStyle::Green,
                                        ui::Tr("play"));
  // One row per button, with rows of the grid 130 apart. The place at (180, -370) is left free
  // here for the language dropdown.
  const struct {
    // The field of the returned struct that receives the button.
    ui::ButtonWidget MainMenuWidgets::*widget;
    const char* name;
    const char* key;
    ButtonStyle style;
    engine::Vector2 position;
  } actions[] = {
      {&MainMenuWidgets::leaderboard, "LeaderboardButton", "leaderboard", ButtonStyle::Blue, {-kColumnX, -110}},
      {&MainMenuWidgets::achievements, "AchievementsButton", "achievements", ButtonStyle::Blue, {kColumnX, -110}},
      {&MainMenuWidgets::share, "ShareButton", "share", ButtonStyle::Orange, {-kColumnX, -240}},
      {&MainMenuWidgets::rate, "RateButton", "rate", ButtonStyle::Orange, {kColumnX, -240}},
      {&MainMenuWidgets::muteMusic, "MuteMusicButton", "music_on", ButtonStyle::Green, {-kColumnX, -370}},
      {&MainMenuWidgets::muteSounds, "MuteSoundsButton", "sounds_on", ButtonStyle::Green, {-kColumnX, -500}},
      {&MainMenuWidgets::volume, "VolumeButton", "volume_100", ButtonStyle::Blue, {kColumnX, -500}},
      {&MainMenuWidgets::quit, "QuitButton", "quit", ButtonStyle::Red, {0, -630}},
  };
  // Member access binds tighter than .*, so the target reads as widgets.*(action.widget).
  for (const auto& action : actions)
    widgets.*action.widget = ui::CreateButtonWidget(panel, action.name, UiRect::Centered(action.position, kActionSize),
                                                    action.style, ui::Tr(action.key));
  widgets.language = &BuildLanguageDropdown(panel);
  widgets.test =
      ui::CreateButtonWidget(panel, "TestButton", UiRect::Centered({0, -630}, kActionSize), ButtonStyle::Blue, "Test");
  // It has exactly the Quit button's rectangle, so showing it without hiding Quit puts one on top
  // of the other.
  widgets.test.object->SetActive(false);
  // A short note after a share: the invitation is on the clipboard.
  engine::GameObject& toast = ui::CreatePanel(panel, "ShareToast", UiRect::Centered({0, -650}, {680, 84}));
  UiRect toastText = UiRect::Stretch(0);
  toastText.size = {-32, -12};
  ui::CreateLabel(toast, "Text", toastText, ui::Tr("share_copied"), ui::BodyStyle());
  // While shown, the toast spans y = -692 to -608 and overlaps the Quit button, which spans -678
  // to -582.
  toast.SetActive(false);
  widgets.shareToast = &toast;
  return widgets;
}

}  // namespace app
