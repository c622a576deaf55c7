/*
 * Builds the quiz's score screen off screen and returns the parts the game fills in or switches
 * on. The texts and gem pictures are laid out to fit the score board at its first size, while the
 * ranking lies below it and waits hidden for the board to be stretched. Confetti, gems and ranking
 * are created inactive, so a caller has to activate whichever of them a round calls for.
 */
#include "app/scene/ScoreScreenBuilder.h"

#include <string>

#include "app/scene/UiKit.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/animation/ConfettiBurst.h"

namespace app {
namespace {

using ui::ButtonStyle;
using ui::UiRect;

// The rows' resting heights inside the ranking panel, as the score screen
// sets them: the player's row starts lowest and climbs past the others.
constexpr float kRankRowY[] = {-102, 99, -1};
// With 88-high rows at 99, -1 and -102, the gaps are 12 and 13 units, and the three span -146 to
// 143 inside the 330-high ranking panel.
constexpr engine::Vector2 kRankRowSize{600, 88};

// The index runs from 0 to 2, the range of the heights table, while the object names count from 1:
// index 0 becomes "PanelUserRank1". Only the row's rect is returned; the labels start empty and
// are found as children by their names.
engine::RectTransform* BuildRankRow(engine::GameObject& ranking, int index) {
  const std::string name = "PanelUserRank" + std::to_string(index + 1);
  engine::GameObject& row = ui::CreateElement(ranking, name, UiRect::Centered({0, kRankRowY[index]}, kRankRowSize));
  // The player's own row is the orange one.
  ui::AddImage(row, index == 0 ? ui::ButtonPicture(ButtonStyle::Orange) : ui::Picture("UI/Parchment"));
  // The ink goes with the background: the light button colour on orange, the dark ink on
  // parchment.
  const engine::Color ink = index == 0 ? ui::palette::kOnButton : ui::palette::kInk;
  ui::TextStyle rank{ui::type::kHeading, ink, engine::TextAnchor::MiddleCenter, true};
  ui::CreateLabel(row, "RankNumber", UiRect::AtAnchor({0, 0.5f}, {60, 2}, {100, 60}), "", rank);
  ui::TextStyle name_{ui::type::kBody, ink, engine::TextAnchor::MiddleLeft, true};
  ui::CreateLabel(row, "UserName", UiRect::AtAnchor({0.5f, 0.5f}, {-20, 2}, {300, 60}), "", name_);
  ui::TextStyle score{ui::type::kBody, ink, engine::TextAnchor::MiddleRight, true};
  ui::CreateLabel(row, "UserScore", UiRect::AtAnchor({1, 0.5f}, {-124, 2}, {140, 60}), "", score);
  ui::AddImage(ui::CreateElement(row, "Coin", UiRect::AtAnchor({1, 0.5f}, {-70, 2}, {44, 44})), ui::Picture("Coin"));
  return row.GetComponent<engine::RectTransform>();
}

engine::Text* TextOn(engine::GameObject& label) { return label.GetComponent<engine::Text>(); }

}  // namespace

ScoreScreenWidgets BuildScoreScreen(engine::GameObject& canvas) {
  ScoreScreenWidgets widgets;
  engine::GameObject& panel = ui::CreateScreen(canvas, "ScorePanel", false, true);
  widgets.panel = panel.GetComponent<engine::RectTransform>();
  ui::CreateTitleRibbon(panel, "TitleRibbon", UiRect::Centered({0, 500}, {520, 116}), ui::Tr("your_score"));
  ui::CreatePanel(panel, "ScoreBoardSprite", UiRect::Centered({0, 167}, {700, 436}));

  // Both cannons hang under this one holder, so a single switch on it shows or hides the pair.
  engine::GameObject& confetti = ui::CreateElement(panel, "ParticleEffect", UiRect::Centered({0, 500}, {800, 260}));
  // Two cannons beside the title ribbon, throwing up and in over the score.
  AddConfetti(ui::CreateElement(confetti, "Left", UiRect::AtAnchor({0, 0.5f}, {110, 0}, {220, 220})),
              {.directionDegrees = 72, .spreadDegrees = 50});
  // Mirror image of the left cannon: 72 and 108 degrees both lean 18 degrees from straight up,
  // each towards the middle.
  AddConfetti(ui::CreateElement(confetti, "Right", UiRect::AtAnchor({1, 0.5f}, {-110, 0}, {220, 220})),
              {.directionDegrees = 108, .spreadDegrees = 50});
  confetti.SetActive(false);
  widgets.confetti = &confetti;

  ui::TextStyle score{ui::type::kDisplay, ui::palette::kAccent, engine::TextAnchor::MiddleCenter, true};
  widgets.score = TextOn(ui::CreateLabel(panel, "ScoreDisplay", UiRect::Centered({0, 315}, {600, 96}), "0/10", score));
  // Each entry pairs a member of the widgets struct with its object name and picture, so the loop
  // below can store every gem in its own field. Another gem needs a field in the struct and a line
  // here.
  const struct {
    engine::GameObject* ScoreScreenWidgets::*widget;
    const char* name;
    const char* picture;
  } gems[] = {{&ScoreScreenWidgets::gemstonePicture, "ScoreUIGemstone", "Gems/Ruby"},
              {&ScoreScreenWidgets::blueDiamondPicture, "ScoreUIBlueDiamond", "Gems/BlueDiamond"},
              {&ScoreScreenWidgets::redDiamondPicture, "ScoreUIRedDiamond", "Gems/RedDiamond"}};
  for (const auto& gem : gems) {
    // The gems share one spot on the board, so showing two at once would stack them.
    engine::GameObject& picture = ui::CreateElement(panel, gem.name, UiRect::Centered({0, 200}, {110, 110}));
    ui::AddImage(picture, ui::Picture(gem.picture));
    picture.SetActive(false);
    widgets.*gem.widget = &picture;
  }
  widgets.gemstone =
      TextOn(ui::CreateLabel(panel, "GemstoneDisplay", UiRect::Centered({0, 115}, {620, 48}), "", ui::BodyStyle()));
  ui::TextStyle level = ui::BodyStyle();
  level.color = ui::palette::kAccent;
  level.bold = true;
  widgets.levelUp = TextOn(ui::CreateLabel(panel, "LevelUpDisplay", UiRect::Centered({0, 50}, {620, 80}), "", level));
  // What the round did, on the board's last line.
  widgets.roundSummary =
      TextOn(ui::CreateLabel(panel, "RoundSummaryDisplay", UiRect::Centered({0, -14}, {680, 44}), "", ui::BodyStyle()));

  // It covers y -427 to -97, wholly below the board's first lower edge at -51. The stretched board
  // reaches down to about -492 and takes it in.
  engine::GameObject& ranking = ui::CreateElement(panel, "RankingPanel", UiRect::Centered({0, -262}, {640, 330}));
  for (int i = 0; i < 3; ++i) widgets.rankRows[i] = BuildRankRow(ranking, i);
  ranking.SetActive(false);

  // Three buttons in a row: the board, another round at once, and on.
  constexpr engine::Vector2 kButtonSize{250, 100};
  // The step is the button's width plus a gap of 15. Both numbers have to change together to keep
  // the row inside the column.
  constexpr float kButtonStep = 265;  // the row spans 780 of the column's 800 units
  widgets.leaderboard =
      ui::CreateButtonWidget(panel, "ScoreUILeaderboardButton", UiRect::Centered({-kButtonStep, -580}, kButtonSize),
                             ButtonStyle::Blue, ui::Tr("leaderboard"));
  widgets.playAgain = ui::CreateButtonWidget(panel, "ScoreUIPlayAgainButton", UiRect::Centered({0, -580}, kButtonSize),
                                             ButtonStyle::Orange, ui::Tr("play_again"));
  widgets.ok = ui::CreateButtonWidget(panel, "ScoreUIOkButton", UiRect::Centered({kButtonStep, -580}, kButtonSize),
                                      ButtonStyle::Green, ui::Tr("OK"));
  return widgets;
}

}  // namespace app
