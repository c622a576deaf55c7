/*
 * Builds the puzzle's play screen and its result screen under the given canvas and hands back
 * pointers to the parts that change later. Both screens start parked off screen, with placeholder
 * texts standing in until real times and messages are written. The builders only create objects:
 * click listeners and behaviours are attached afterwards, through the returned widgets.
 */
#include "app/scene/PuzzleScreenBuilder.h"

#include "app/scene/UiKit.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/animation/ConfettiBurst.h"

namespace app {

using ui::ButtonStyle;
using ui::UiRect;

namespace {

engine::RectTransform* RectOf(engine::GameObject& object) { return object.GetComponent<engine::RectTransform>(); }
engine::Text* TextOn(engine::GameObject& label) { return label.GetComponent<engine::Text>(); }

}  // namespace

PuzzleScreenWidgets BuildPuzzleScreen(engine::GameObject& canvas) {
  PuzzleScreenWidgets widgets;
  // With no backdrop image on the panel itself, only the two pills and the end button catch
  // pointers, so touches between them are left for the map.
  engine::GameObject& panel = ui::CreateScreen(canvas, "PuzzlePanel", false, false);
  widgets.panel = RectOf(panel);
  // Top rects are placed by the middle of their upper edge: this pill spans x -360 to 60 and the
  // clock pill 115 to 365, leaving 55 units between them.
  engine::GameObject& best = ui::CreatePanel(panel, "BestTimePill", UiRect::Top({-150, -14}, {420, 76}));
  widgets.bestTimePill = RectOf(best);
  widgets.bestTime =
      TextOn(ui::CreateLabel(best, "BestTimeText", UiRect::Stretch(8), "Best Time  --:--", ui::HeadingStyle()));
  engine::GameObject& clock = ui::CreatePanel(panel, "TimerPill", UiRect::Top({240, -14}, {250, 76}));
  widgets.timerPill = RectOf(clock);
  ui::TextStyle running = ui::HeadingStyle();
  running.color = ui::palette::kAccent;
  // The stopwatch reads zero at rest; the puzzle counts up from there.
  widgets.timer = TextOn(ui::CreateLabel(clock, "TimerText", UiRect::Stretch(8), "00:00", running));
  widgets.endGame = ui::CreateButtonWidget(panel, "EndGameButton", UiRect::Bottom({0, 34}, {340, 96}), ButtonStyle::Red,
                                           ui::Tr("end_game"));
  return widgets;
}

PuzzleScoreScreenWidgets BuildPuzzleScoreScreen(engine::GameObject& canvas) {
  PuzzleScoreScreenWidgets widgets;
  // The backdrop asked for here catches pointers, so the map under the result can't be touched.
  engine::GameObject& panel = ui::CreateScreen(canvas, "PuzzleScorePanel", false, true);
  widgets.panel = RectOf(panel);
  ui::CreateTitleRibbon(panel, "TitleRibbon", UiRect::Centered({0, 330}, {560, 116}), ui::Tr("puzzle_complete"));
  engine::GameObject& confetti =
      ui::CreateElement(panel, "PuzzleParticleEffect", UiRect::Centered({0, 120}, {760, 560}));
  // A fountain from the middle of the board, falling back over the time.
  AddConfetti(confetti, {.directionDegrees = 90, .spreadDegrees = 80, .emitBox = {300, 20}});
  confetti.SetActive(false);
  widgets.confetti = &confetti;
  // The texts are children of the panel, not of the board, so their offsets count from the panel's
  // centre. The board covers y -140 to 260; the message, lowest of the three, ends at -75. Moving
  // the board means moving them too.
  ui::CreatePanel(panel, "Board", UiRect::Centered({0, 60}, {660, 400}));
  ui::CreateLabel(panel, "TimeCaption", UiRect::Centered({0, 190}, {560, 44}), ui::Tr("time"), ui::CaptionStyle());
  ui::TextStyle time{ui::type::kDisplay + 20, ui::palette::kAccent, engine::TextAnchor::MiddleCenter, true};
  widgets.time =
      TextOn(ui::CreateLabel(panel, "PuzzleScoreTime", UiRect::Centered({0, 100}, {560, 120}), "00:00", time));
  widgets.message =
      TextOn(ui::CreateLabel(panel, "PuzzleScoreMsg", UiRect::Centered({0, -30}, {580, 90}), "", ui::HeadingStyle()));
  widgets.ok = ui::CreateButtonWidget(panel, "PuzzleScoreOkButton", UiRect::Centered({0, -240}, {320, 100}),
                                      ButtonStyle::Green, ui::Tr("OK"));
  return widgets;
}

}  // namespace app
