#include "app/scene/MainMenuBuilder.h"

#include "app/scene/UiKit.h"
#include "engine/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "shell/GameController.h"
#include "shell/UnicodeToKrutidev.h"

namespace app {
namespace {

using ui::ButtonStyle;
using ui::UiRect;

constexpr float kColumnX = 180;                  // canvas units from the centre
constexpr engine::Vector2 kActionSize{340, 96};  // canvas units

void BuildPlayerCard(engine::GameObject& panel) {
  ui::CreatePanel(panel, "PlayerCard", UiRect::Centered({0, 330}, {720, 340}));
  ui::AddImage(ui::CreateElement(panel, "AvatarImage", UiRect::Centered({-245, 380}, {160, 160})),
               ui::Picture("Droppables/1"));
  ui::TextStyle name = ui::HeadingStyle();
  name.alignment = engine::TextAnchor::MiddleLeft;
  ui::CreateLabel(panel, "PlayerNameText", UiRect::Centered({70, 420}, {420, 56}), "", name);
  ui::TextStyle level = ui::BodyStyle();
  level.alignment = engine::TextAnchor::MiddleLeft;
  level.color = ui::palette::kAccent;
  ui::CreateLabel(panel, "PlayerLevelText", UiRect::Centered({70, 370}, {420, 44}), std::string(ui::Tr("beginner")), level);
  ui::AddImage(ui::CreateElement(panel, "CoinIcon", UiRect::Centered({-115, 318}, {52, 52})), ui::Picture("Coin"));
  ui::TextStyle count = ui::HeadingStyle();
  count.alignment = engine::TextAnchor::MiddleLeft;
  ui::CreateLabel(panel, "PlayerScoreText", UiRect::Centered({70, 318}, {300, 52}), "0", count);
  const char* gems[] = {"Gems/Ruby", "Gems/BlueDiamond", "Gems/RedDiamond"};
  for (int i = 0; i < 3; ++i) {
    const float x = -230.0f + 210.0f * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    ui::AddImage(ui::CreateElement(panel, "Gem" + n + "Icon", UiRect::Centered({x, 225}, {64, 64})),
                 ui::Picture(gems[i]));
    ui::CreateLabel(panel, "Gem" + n + "ScoreText", UiRect::Centered({x + 80, 225}, {90, 52}), "0", count);
  }
}

void BuildLanguageDropdown(engine::GameObject& panel) {
  engine::GameObject& dropdown =
      ui::CreateElement(panel, "LanguageDropdown", UiRect::Centered({kColumnX, -370}, kActionSize));
  ui::AddImage(dropdown, ui::ButtonPicture(ButtonStyle::Blue), engine::Color::White(), true);
  auto& choice = dropdown.AddComponent<engine::Dropdown>();
  UiRect captionRect = UiRect::Stretch(0);
  captionRect.size = {-24, -12};
  engine::GameObject& caption =
      ui::CreateLabel(dropdown, "Label", captionRect, "English", ui::ButtonCaptionStyle());
  choice.SetCaptionText(caption.GetComponent<engine::Text>());
  // Each language by its own name in its own script, whichever language the
  // game is in, so that a player can always find theirs.
  choice.SetOptions({{"English", nullptr, ui::kFontBold},
                     {UnicodeToKrutidev::UnicodeToKrutiDev("हिन्दी"), nullptr, GameController::kHindiDisplayFontBold}});
}

}  // namespace

std::shared_ptr<const engine::Sprite> MusicOnPicture() { return ui::ButtonPicture(ButtonStyle::Green); }
std::shared_ptr<const engine::Sprite> MusicOffPicture() { return ui::ButtonPicture(ButtonStyle::Red); }

engine::GameObject& BuildMainMenuScreen(engine::GameObject& canvas) {
  engine::GameObject& panel = ui::CreateScreen(canvas, "MainMenuUIPanel", false, true);
  ui::CreateTitleRibbon(panel, "TitleRibbon", UiRect::Centered({0, 560}, {520, 116}), ui::Tr("play_quiz"));
  BuildPlayerCard(panel);
  ui::CreateButton(panel, "PlayButton", UiRect::Centered({0, 40}, {560, 130}), ButtonStyle::Green, ui::Tr("play"));
  const struct {
    const char* name;
    const char* key;
    ButtonStyle style;
    engine::Vector2 position;
  } actions[] = {
      {"LeaderboardButton", "leaderboard", ButtonStyle::Blue, {-kColumnX, -110}},
      {"AchievementsButton", "achievements", ButtonStyle::Blue, {kColumnX, -110}},
      {"ShareButton", "share", ButtonStyle::Orange, {-kColumnX, -240}},
      {"RateButton", "rate", ButtonStyle::Orange, {kColumnX, -240}},
      {"MuteMusicButton", "music_on", ButtonStyle::Green, {-kColumnX, -370}},
      {"MuteSoundsButton", "sounds_on", ButtonStyle::Green, {-kColumnX, -500}},
      {"VolumeButton", "volume_100", ButtonStyle::Blue, {kColumnX, -500}},
      {"QuitButton", "quit", ButtonStyle::Red, {0, -630}},
  };
  for (const auto& action : actions)
    ui::CreateButton(panel, action.name, UiRect::Centered(action.position, kActionSize), action.style,
                     ui::Tr(action.key));
  BuildLanguageDropdown(panel);
  ui::CreateButton(panel, "TestButton", UiRect::Centered({0, -630}, kActionSize), ButtonStyle::Blue, "Test")
      .SetActive(false);
  // A short note after a share: the invitation is on the clipboard.
  engine::GameObject& toast = ui::CreatePanel(panel, "ShareToast", UiRect::Centered({0, -650}, {680, 84}));
  UiRect toastText = UiRect::Stretch(0);
  toastText.size = {-32, -12};
  ui::CreateLabel(toast, "Text", toastText, ui::Tr("share_copied"), ui::BodyStyle());
  toast.SetActive(false);
  return panel;
}

}  // namespace app
