/*
 * Lays out the screen where the player picks between the quiz and the puzzle, and returns the
 * pieces that other code needs to drive it. The panel comes first, since the title, board, cards
 * and buttons are all created under it. The returned struct holds plain pointers to components
 * that live on the scene's objects, so they are valid only as long as those objects.
 */
#include "app/scene/ModeSelectionBuilder.h"

#include "app/scene/UiKit.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace app {
namespace {

using ui::UiRect;

// A card with a picture and a line under it; the button sits on the card's foot.
void CreateModeCard(engine::GameObject& panel, const std::string& name, float x, const std::string& picture,
                    const std::string& captionKey) {
  engine::GameObject& card = ui::CreatePanel(panel, name, UiRect::Centered({x, 40}, {340, 460}));
  ui::AddImage(ui::CreateElement(card, "Picture", UiRect::Top({0, -40}, {230, 230})), ui::Picture(picture));
  ui::CreateLabel(card, "Caption", UiRect::Top({0, -290}, {300, 60}), ui::Tr(captionKey), ui::HeadingStyle());
}

}  // namespace

ModeSelectionWidgets BuildModeSelectionScreen(engine::GameObject& canvas) {
  ModeSelectionWidgets widgets;
  engine::GameObject& panel = ui::CreateScreen(canvas, "GameSelectionPanel", false, true);
  widgets.panel = panel.GetComponent<engine::RectTransform>();
  ui::CreateTitleRibbon(panel, "TitleRibbon", UiRect::Centered({0, 390}, {560, 120}), ui::Tr("choose_mode"));
  // One board under both cards: the map's labels never peep through between them.
  ui::CreatePanel(panel, "CardsBoard", UiRect::Centered({0, 10}, {760, 560}));
  // Cards 340 wide at -180 and 180 leave a gap of 20 between them and end 350 from the centre,
  // inside the board's 380.
  CreateModeCard(panel, "QuizCard", -180, "Droppables/1", "quiz");
  CreateModeCard(panel, "PuzzleCard", 180, "Droppables/2", "puzzle");
  // The buttons are children of the panel, not of the cards, so they repeat the cards' x values;
  // move a card and its button together.
  widgets.playQuizButton = ui::CreateButtonWidget(panel, "PlayQuizButton", UiRect::Centered({-180, -150}, {300, 100}),
                                                  ui::ButtonStyle::Green, ui::Tr("play_quiz"))
                               .button;
  widgets.playPuzzleButton =
      ui::CreateButtonWidget(panel, "PlayPuzzleButton", UiRect::Centered({180, -150}, {300, 100}),
                             ui::ButtonStyle::Orange, ui::Tr("play_puzzle"))
          .button;
  return widgets;
}

}  // namespace app
