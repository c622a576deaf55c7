#include "app/scene/LeaderboardScreenBuilder.h"

#include "app/scene/EmptyListNote.h"
#include "app/scene/UiKit.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "shell/animation/ConfettiBurst.h"

namespace app {
namespace {

using ui::UiRect;

constexpr engine::Vector2 kRowSize{600, 72};  // canvas units; rows are 80.1 apart
// The game puts row n at x = -45 inside the container; the container sits
// 45 to the right so that the rows are centred on the board.
constexpr float kRowX = -45;

}  // namespace

std::shared_ptr<const engine::Sprite> ListBarPicture() { return ui::Picture("UI/Parchment"); }
std::shared_ptr<const engine::Sprite> ListBarLighterPicture() { return ui::Picture("UI/Panel"); }

LeaderboardScreenWidgets BuildLeaderboardScreen(engine::GameObject& canvas) {
  LeaderboardScreenWidgets widgets;
  engine::GameObject& panel = ui::CreateScreen(canvas, "LeaderBoardPanel", false, true);
  widgets.panel = panel.GetComponent<engine::RectTransform>();
  ui::CreateTitleRibbon(panel, "TitleRibbon", UiRect::Centered({0, 540}, {560, 116}), ui::Tr("top_players"));
  for (const auto& [name, x] : {std::pair{"LeaderBoardLeftParticle", -290.0f}, {"LeaderBoardRightParticle", 290.0f}}) {
    engine::GameObject& particle = ui::CreateElement(panel, name, UiRect::Centered({x, 560}, {200, 200}));
    // Each side's cannon throws up and in, over the title ribbon.
    AddConfetti(particle, {.directionDegrees = x < 0 ? 75.0f : 105.0f, .spreadDegrees = 45});
    particle.SetActive(false);
    (x < 0 ? widgets.leftConfetti : widgets.rightConfetti) = &particle;
  }
  engine::GameObject& board = ui::CreatePanel(panel, "Board", UiRect::Centered({0, 20}, {720, 920}));
  engine::GameObject& container =
      ui::CreateElement(board, "LeaderBoardEntryContainer", UiRect::Top({-kRowX, -40}, {kRowSize.x, 840}));
  widgets.entryContainer = &container;

  // Stands where the first row would be while the board has no rows yet.
  ui::TextStyle note{ui::type::kBody, ui::palette::kInkSoft, engine::TextAnchor::MiddleCenter, false};
  engine::GameObject& empty =
      ui::CreateLabel(board, "NoScoresYetText", UiRect::Top({0, -80}, kRowSize), ui::Tr("no_scores_yet"), note);
  empty.AddComponent<EmptyListNote>(container);

  engine::GameObject& row = ui::CreateElement(container, "LeaderBoardEntryTemplate", UiRect::Top({kRowX, 0}, kRowSize));
  ui::AddImage(row, ListBarPicture());
  ui::TextStyle position{ui::type::kBody, ui::palette::kAccent, engine::TextAnchor::MiddleCenter, true};
  ui::CreateLabel(row, "PositionText", UiRect::AtAnchor({0, 0.5f}, {80, 2}, {100, 56}), "1ST", position);  // clear of the bar's rolled end
  ui::TextStyle name{ui::type::kBody, ui::palette::kInk, engine::TextAnchor::MiddleLeft, true};
  ui::CreateLabel(row, "NameText", UiRect::AtAnchor({0.5f, 0.5f}, {-10, 2}, {300, 56}), "", name);
  ui::TextStyle score{ui::type::kBody, ui::palette::kInk, engine::TextAnchor::MiddleRight, true};
  ui::CreateLabel(row, "ScoreText", UiRect::AtAnchor({1, 0.5f}, {-134, 2}, {140, 56}), "0", score);  // ends left of the coin
  ui::AddImage(ui::CreateElement(row, "Coin", UiRect::AtAnchor({1, 0.5f}, {-34, 2}, {40, 40})), ui::Picture("Coin"));
  row.SetActive(false);
  widgets.entryTemplate = &row;

  widgets.ok = ui::CreateButtonWidget(panel, "LeaderboardOkButton", UiRect::Centered({0, -560}, {320, 100}),
                                      ui::ButtonStyle::Green, ui::Tr("OK"));
  return widgets;
}

}  // namespace app
