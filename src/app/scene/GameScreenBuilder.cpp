/*
 * Builds the quiz's game screen from code and returns pointers to the parts that the game changes
 * later. BuildGameScreen creates the panel, and each helper adds one block under it and writes its
 * handles into the shared GameScreenWidgets. Children created later are drawn over earlier ones,
 * so the order of the calls is also the drawing order. Positions are canvas units measured from an
 * anchor, and neighbouring blocks are fitted to each other by their numbers, so moving one means
 * checking those beside it.
 */
#include "app/scene/GameScreenBuilder.h"

#include <string>

#include "app/scene/AnimationBuilder.h"
#include "app/scene/UiKit.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

using ui::ButtonStyle;
using ui::UiRect;

constexpr engine::Vector2 kPillSize{236, 76};   // canvas units
constexpr float kPillX = 268;                   // canvas units right of centre
constexpr float kTileWidth = 44, kTileGap = 4;  // canvas units
constexpr engine::Color kAnswerPlateColour{1.0f, 0.98f, 0.92f, 0.92f};

// A HUD pill: a small cream panel with an icon on its left and a count.
engine::GameObject& CreateCounterPill(engine::GameObject& panel, const std::string& name, float topY) {
  // Only the height differs between pills, so the coin and gem pills line up in one column.
  return ui::CreatePanel(panel, name, UiRect::Top({kPillX, topY}, kPillSize));
}

engine::Text& CreatePillCount(engine::GameObject& pill, const std::string& name, const std::string& text) {
  // Shifted 28 right to clear the icon: in a pill 236 wide the box runs from 71 to 221, and the
  // icon ends at 72.
  return *ui::CreateLabel(pill, name, UiRect::AtAnchor({0.5f, 0.5f}, {28, 0}, {150, 60}), text, ui::HeadingStyle())
              .GetComponent<engine::Text>();
}

engine::GameObject& CreatePillIcon(engine::GameObject& pill, const std::string& name, const std::string& picture) {
  engine::GameObject& icon = ui::CreateElement(pill, name, UiRect::AtAnchor({0, 0.5f}, {44, 0}, {56, 56}));
  ui::AddImage(icon, ui::Picture(picture));
  return icon;
}

engine::RectTransform* RectOf(engine::GameObject& object) { return object.GetComponent<engine::RectTransform>(); }

void BuildTopBar(engine::GameObject& panel, GameScreenWidgets& widgets) {
  for (int i = 1; i <= 3; ++i) {
    // Gives -345, -283 and -221: hearts 58 wide in steps of 62, so 4 units stay free between them.
    // Names count from 1, the array from 0.
    const float x = -345.0f + 62.0f * static_cast<float>(i - 1);
    engine::GameObject& life = ui::CreateElement(panel, "Life" + std::to_string(i), UiRect::Top({x, -22}, {58, 58}));
    ui::AddImage(life, ui::Picture("Heart"));
    widgets.lives[i - 1] = RectOf(life);
  }
  engine::GameObject& timer = ui::CreatePanel(panel, "TimerPill", UiRect::Top({-20, -14}, {190, 76}));
  widgets.timerPill = RectOf(timer);
  widgets.timeRemaining = ui::CreateLabel(timer, "TimeRemainingDisplay", UiRect::Stretch(8), "2:00", ui::HeadingStyle())
                              .GetComponent<engine::Text>();

  engine::GameObject& coins = CreateCounterPill(panel, "CoinCounter", -14);
  widgets.coinCounter = RectOf(coins);
  widgets.coinIcon = RectOf(CreatePillIcon(coins, "CoinIcon", "Coin"));
  widgets.totalGoldCoins = &CreatePillCount(coins, "TotalGoldCoinCount", "0");

  // The coin pill starts 14 below the top and is 76 high, so it ends at 90; this one begins at 98
  // and ends at 174, above the question card at 188.
  engine::GameObject& gems = CreateCounterPill(panel, "GemStonePanel", -98);
  // The three gem pictures lie on the same spot and only the ruby starts shown. Code that shows
  // another must hide the current one, or they overlap.
  CreatePillIcon(gems, "Gemstone", "Gems/Ruby");
  CreatePillIcon(gems, "blue_diamond", "Gems/BlueDiamond").SetActive(false);
  CreatePillIcon(gems, "red_diamond", "Gems/RedDiamond").SetActive(false);
  CreatePillCount(gems, "GemCount", "0");
  // Only the panel is handed on; the gem pictures and the count have to be reached through it.
  widgets.gemStonePanel = &gems;
}

void BuildQuestionCard(engine::GameObject& panel, GameScreenWidgets& widgets) {
  engine::GameObject& card =
      ui::CreatePanel(panel, "QuestionPanel", UiRect::Top({0, -kQuestionCardTopGap}, {770, kQuestionCardHeight}));
  widgets.questionPanel = RectOf(card);
  engine::GameObject& badge = ui::CreateElement(card, "QuestionBadge", UiRect::AtAnchor({0, 0.5f}, {62, 0}, {92, 92}));
  ui::AddImage(badge, ui::ButtonPicture(ButtonStyle::Orange));
  // The counter rests at scale 2 (each new question pops it back up to 2).
  ui::TextStyle number{ui::type::kCaption - 2, ui::palette::kOnButton, engine::TextAnchor::MiddleCenter, true};
  // Laid out at half size: 42 by 40 at scale 2 covers 84 by 80 of the 92 by 92 badge.
  engine::GameObject& counter =
      ui::CreateLabel(badge, "QuestionNumText", UiRect::Centered({0, 2}, {42, 40}), "1", number);
  counter.transform().SetLocalScale({2, 2, 1});
  // "10" is wider than the badge's half-size box: it stays on one line (a
  // wrapped "1" over "0" is cut away), drawn whole at every scale of the pop.
  widgets.questionNumber = counter.GetComponent<engine::Text>();
  widgets.questionNumber->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  // Stretched over the card with a shifted centre: the width is 770 - 150 = 620, and the shift of
  // 52 turns the 75 on each side into 127 on the left and 23 on the right. The badge ends at 108,
  // so the text clears it.
  UiRect textRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {52, 0}, {-150, -36}};
  auto& question = *ui::CreateLabel(card, "QuestionText", textRect, "", ui::BodyStyle()).GetComponent<engine::Text>();
  // Long questions shrink to fit the box, down to the caption size at the least.
  question.SetResizeTextForBestFit(true);
  question.SetBestFitRange(ui::type::kCaption, ui::type::kHeading - 4);
  widgets.question = &question;
}

// Makes one hidden row of empty tiles. Both rows use the same tile names, so a tile can only be
// told apart by the row it is in.
engine::GameObject& BuildTileRow(engine::GameObject& canvas, const std::string& name, float topY) {
  // One gap fewer than there are tiles: 16 * 48 - 4 = 764, which fits the 780 of the parent.
  const float rowWidth = kScrambledTileCount * (kTileWidth + kTileGap) - kTileGap;
  engine::GameObject& row = ui::CreateElement(canvas, name, UiRect::Top({0, topY}, {rowWidth, 64}));
  for (int n = 1; n <= kScrambledTileCount; ++n) {
    // Tile centres run from -382 + 22 = -360 for the first to 360 for the sixteenth, so the row is
    // centred.
    const float x = -rowWidth / 2 + kTileWidth / 2 + static_cast<float>(n - 1) * (kTileWidth + kTileGap);
    engine::GameObject& tile =
        ui::CreateElement(row, "Button (" + std::to_string(n) + ")", UiRect::Centered({x, 0}, {kTileWidth, 60}));
    ui::AddImage(tile, ui::Picture("UI/Panel", 300), ui::palette::kTile);
    ui::CreateLabel(tile, "Text", UiRect::Stretch(2), "", ui::HeadingStyle());
  }
  // Hidden once its tiles exist; whoever fills a row must also activate it.
  row.SetActive(false);
  return row;
}

void BuildScrambledText(engine::GameObject& panel, GameScreenWidgets& widgets) {
  // The question card ends at 188 + 180 = 368, so the tiles start 12 below it.
  engine::GameObject& canvas = ui::CreateElement(panel, "CanvasScrambledText", UiRect::Top({0, -380}, {780, 150}));
  canvas.AddComponent<engine::Canvas>().SetSortingOrder(1);
  widgets.scrambledText = &canvas;
  widgets.scrambledTileRows[0] = &BuildTileRow(canvas, "ScrambledTextContainerTop", 0);
  // The upper row is 64 high, which leaves 12 between the rows and ends the lower one at 140 of
  // the 150 available.
  widgets.scrambledTileRows[1] = &BuildTileRow(canvas, "ScrambledTextContainerBottom", -76);
}

void BuildAnswerBox(engine::GameObject& panel, GameScreenWidgets& widgets) {
  engine::GameObject& box =
      ui::CreateElement(panel, "TopAnswerParchment", UiRect::Bottom({0, kAnswerBoxBottomGap}, {770, kAnswerBoxHeight}));
  widgets.answerBox = &ui::AddImage(box, ui::Picture("UI/Parchment"), engine::Color::White(), true);
  ui::TextStyle title = ui::CaptionStyle();
  title.color = ui::palette::kAccent;
  title.bold = true;
  widgets.answerTitle = ui::CreateLabel(box, "TopAnswerTitleText", UiRect::Top({0, -20}, {600, 36}),
                                        std::string(ui::Tr("your_answer")), title)
                            .GetComponent<engine::Text>();
  // A light plate under the answer, not tinted by the box: the dark text
  // stays readable while the box flashes green and dark green.
  ui::AddImage(ui::CreateElement(box, "AnswerPlate", UiRect::Centered({0, -14}, {660, 80})), ui::Picture("UI/Panel", 300),
               kAnswerPlateColour);
  // Created after the plate so that the text is drawn on top of it.
  auto& answer = *ui::CreateLabel(box, "TopAnswerText", UiRect::Centered({0, -14}, {640, 84}),
                                  std::string(ui::Tr("submit_answer_prompt")), ui::HeadingStyle())
                      .GetComponent<engine::Text>();
  answer.SetResizeTextForBestFit(true);
  answer.SetBestFitRange(ui::type::kCaption, ui::type::kHeading);
  widgets.answer = &answer;
  // Comes last in the box, over the plate and the answer.
  widgets.poof = &BuildPoofAnimation(box);
}

}  // namespace

GameScreenWidgets BuildGameScreen(engine::GameObject& canvas) {
  GameScreenWidgets widgets;
  engine::GameObject& panel = ui::CreateScreen(canvas, "GameUIPanel", false, false);
  widgets.panel = RectOf(panel);
  BuildTopBar(panel, widgets);
  BuildQuestionCard(panel, widgets);
  BuildScrambledText(panel, widgets);
  BuildAnswerBox(panel, widgets);
  // The two buttons are 330 wide and centred 196 to either side, which leaves 62 between them.
  // Their tops reach 34 + 96 = 130, below the answer box at 146.
  widgets.hint = ui::CreateButtonWidget(panel, "HintButton", UiRect::Bottom({-196, 34}, {330, 96}), ButtonStyle::Orange,
                                        ui::Tr("hint"));
  widgets.answerReveal = ui::CreateButtonWidget(panel, "AnswerAdButton", UiRect::Bottom({196, 34}, {330, 96}),
                                                ButtonStyle::Blue, ui::Tr("answer_button"));
  // Clickable only once a rewarded video has loaded.
  widgets.answerReveal.button->SetInteractable(false);
  // Built last so that the end pictures cover the other parts of the screen.
  widgets.endAnimations = BuildEndAnimations(panel);
  return widgets;
}

}  // namespace app
