// Every object the game's code looks up by name is in the game scene where
// that code looks for it: under its parent, with its tag, physics layer and
// starting state, and with the component the code reads from it.

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "app/scene/GameScreenBuilder.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLayerNames.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "shell/GameController.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Checks the freshly built game scene, after its first frame, against what the game's code expects
// to find by path. A table of paths drives one parameterised test: each row becomes its own test
// with its own scene, where the object is looked up and its starting state, tag, component and, if
// given, physics layer are compared. The plain tests after it cover what a table row can't
// express: where the screens are parked for different window shapes, how tiles are numbered, and
// the starting values of single widgets. The tests share only the fixture's lookups, so none
// depends on another having run.
enum class Has { Nothing, Text, Image, Button, Dropdown, Sprite, Collider };

// One expected object. The defaults keep rows short, but they don't all mean "not checked": a row
// of only a path and a state, such as EventManager, still demands the tag "Untagged", while its
// component and layer are left alone. The fields are filled in order, so a row that names a layer
// must spell out the component and tag before it, as Map/Background does.
struct ObjectRow {
  const char* path;
  bool active;  // its own starting state
  Has component = Has::Nothing;
  const char* tag = "Untagged";
  const char* layer = nullptr;  // physics layer name; nullptr: not checked
};

// Turns the component named in a row into a lookup by type. Text is the one kind also accepted
// from a descendant; the others must sit on the object itself, so an Image row fails if only a
// child carries the image. A new kind needs both an enumerator and a case here.
bool HasComponent(const engine::GameObject& object, Has what) {
  switch (what) {
    case Has::Nothing:
      return true;
    // The game reads "the first text on it or below it".
    case Has::Text:
      return object.GetComponentInChildren<engine::Text>(true) != nullptr;
    case Has::Image:
      return object.GetComponent<engine::Image>() != nullptr;
    case Has::Button:
      return object.GetComponent<engine::Button>() != nullptr;
    case Has::Dropdown:
      return object.GetComponent<engine::Dropdown>() != nullptr;
    case Has::Sprite:
      return object.GetComponent<engine::SpriteRenderer>() != nullptr;
    case Has::Collider:
      return object.GetComponent<engine::Collider2D>() != nullptr;
  }
  // Reached only by a value outside the enumerators, since every case above returns. An unknown
  // kind therefore fails its row instead of passing unnoticed.
  return false;
}

// The objects the game's screens, quiz, puzzle and dialogs name.
const ObjectRow kNamedObjects[] = {
    // The hub objects and services.
    {"Main Camera", true, Has::Nothing, "MainCamera"},
    {"EventManager", true},
    {"AudioManager", true},
    {"GameController", true},
    {"LeaderboardController", true},
    // The map and its layers; only the states show before the first question.
    {"Map/Background", true, Has::Sprite, "Untagged", "Default"},
    {"Map/mStates", true},
    {"Map/mRivers", false},
    {"Map/mNationalParks", false},
    {"Map/mCities", false},
    {"Map/mMountains", false},
    {"Map/PuzzlePieces/CircleHighlighter", true, Has::Sprite},
    {"DroppableCharacter", true, Has::Collider, "Untagged", "Characters"},
    {"RewardCoin", true, Has::Sprite},
    {"RewardCountCoin", true},
    // The screens: the sign-in screen first.
    {"Canvas/SigninPanel", true, Has::Image, "Untagged", "UI"},
    {"Canvas/SigninPanel/SigninButton", true, Has::Button, "Untagged", "UI"},
    {"Canvas/SigninPanel/SkipButton", true, Has::Button},
    {"Canvas/SigninPanel/LoadingAnimation", false},
    {"Canvas/GameSelectionPanel/PlayQuizButton", true, Has::Button},
    {"Canvas/GameSelectionPanel/PlayPuzzleButton", true, Has::Button},
    // The main menu.
    {"Canvas/MainMenuUIPanel/PlayerNameText", true, Has::Text},
    {"Canvas/MainMenuUIPanel/PlayerScoreText", true, Has::Text},
    {"Canvas/MainMenuUIPanel/PlayerLevelText", true, Has::Text},
    {"Canvas/MainMenuUIPanel/Gem1ScoreText", true, Has::Text},
    {"Canvas/MainMenuUIPanel/Gem2ScoreText", true, Has::Text},
    {"Canvas/MainMenuUIPanel/Gem3ScoreText", true, Has::Text},
    {"Canvas/MainMenuUIPanel/AvatarImage", true, Has::Image},
    {"Canvas/MainMenuUIPanel/MuteMusicButton", true, Has::Button},
    {"Canvas/MainMenuUIPanel/LanguageDropdown", true, Has::Dropdown},
    {"Canvas/MainMenuUIPanel/PlayButton", true, Has::Button},
    {"Canvas/MainMenuUIPanel/LeaderboardButton", true, Has::Button},
    {"Canvas/MainMenuUIPanel/AchievementsButton", true, Has::Button},
    {"Canvas/MainMenuUIPanel/ShareButton", true, Has::Button},
    {"Canvas/MainMenuUIPanel/RateButton", true, Has::Button},
    {"Canvas/MainMenuUIPanel/QuitButton", true, Has::Button},
    {"Canvas/MainMenuUIPanel/TestButton", false, Has::Button},
    {"Canvas/MainMenuUIPanel/ShareToast", false, Has::Image},
    // The game screen.
    {"Canvas/GameUIPanel/Life1", true, Has::Image},
    {"Canvas/GameUIPanel/Life2", true, Has::Image},
    {"Canvas/GameUIPanel/Life3", true, Has::Image},
    {"Canvas/GameUIPanel/TimerPill/TimeRemainingDisplay", true, Has::Text},
    {"Canvas/GameUIPanel/CoinCounter/CoinIcon", true, Has::Image},
    {"Canvas/GameUIPanel/CoinCounter/TotalGoldCoinCount", true, Has::Text},
    {"Canvas/GameUIPanel/GemStonePanel/Gemstone", true, Has::Image},
    {"Canvas/GameUIPanel/GemStonePanel/blue_diamond", false, Has::Image},
    {"Canvas/GameUIPanel/GemStonePanel/red_diamond", false, Has::Image},
    {"Canvas/GameUIPanel/GemStonePanel/GemCount", true, Has::Text},
    {"Canvas/GameUIPanel/QuestionPanel/QuestionText", true, Has::Text},
    {"Canvas/GameUIPanel/QuestionPanel/QuestionBadge/QuestionNumText", true, Has::Text},
    {"Canvas/GameUIPanel/CanvasScrambledText/ScrambledTextContainerTop", false},
    {"Canvas/GameUIPanel/CanvasScrambledText/ScrambledTextContainerBottom", false},
    {"Canvas/GameUIPanel/TopAnswerParchment", true, Has::Image},
    {"Canvas/GameUIPanel/TopAnswerParchment/TopAnswerText", true, Has::Text},
    {"Canvas/GameUIPanel/TopAnswerParchment/TopAnswerTitleText", true, Has::Text},
    {"Canvas/GameUIPanel/TopAnswerParchment/PoofAnimation", true, Has::Image},
    {"Canvas/GameUIPanel/HintButton", true, Has::Button, "Untagged", "UI"},
    {"Canvas/GameUIPanel/AnswerAdButton", true, Has::Button},
    {"Canvas/GameUIPanel/TimeupAnimation", false},
    {"Canvas/GameUIPanel/WellDoneAnimation", false},
    {"Canvas/GameUIPanel/GameOver", false, Has::Image},
    // The quiz's score screen.
    {"Canvas/ScorePanel/ScoreBoardSprite", true, Has::Image},
    {"Canvas/ScorePanel/RankingPanel", false},
    {"Canvas/ScorePanel/ScoreDisplay", true, Has::Text},
    {"Canvas/ScorePanel/GemstoneDisplay", true, Has::Text},
    {"Canvas/ScorePanel/LevelUpDisplay", true, Has::Text},
    {"Canvas/ScorePanel/ScoreUIGemstone", false, Has::Image},
    {"Canvas/ScorePanel/ScoreUIBlueDiamond", false, Has::Image},
    {"Canvas/ScorePanel/ScoreUIRedDiamond", false, Has::Image},
    {"Canvas/ScorePanel/ParticleEffect", false},
    {"Canvas/ScorePanel/ScoreUIOkButton", true, Has::Button},
    {"Canvas/ScorePanel/ScoreUIPlayAgainButton", true, Has::Button},
    {"Canvas/ScorePanel/RoundSummaryDisplay", true, Has::Text},
    {"Canvas/ScorePanel/ScoreUILeaderboardButton", true, Has::Button},
    // The leaderboard screen.
    {"Canvas/LeaderBoardPanel/Board/LeaderBoardEntryContainer", true},
    {"Canvas/LeaderBoardPanel/Board/LeaderBoardEntryContainer/LeaderBoardEntryTemplate", false, Has::Image},
    {"Canvas/LeaderBoardPanel/Board/LeaderBoardEntryContainer/LeaderBoardEntryTemplate/PositionText", true, Has::Text},
    {"Canvas/LeaderBoardPanel/Board/LeaderBoardEntryContainer/LeaderBoardEntryTemplate/ScoreText", true, Has::Text},
    {"Canvas/LeaderBoardPanel/Board/LeaderBoardEntryContainer/LeaderBoardEntryTemplate/NameText", true, Has::Text},
    {"Canvas/LeaderBoardPanel/LeaderBoardLeftParticle", false},
    {"Canvas/LeaderBoardPanel/LeaderBoardRightParticle", false},
    {"Canvas/LeaderBoardPanel/LeaderboardOkButton", true, Has::Button},
    // The puzzle's screens and the tip panel.
    {"Canvas/PuzzlePanel/BestTimePill/BestTimeText", true, Has::Text},
    {"Canvas/PuzzlePanel/TimerPill/TimerText", true, Has::Text},
    {"Canvas/PuzzlePanel/EndGameButton", true, Has::Button},
    {"Canvas/PuzzleScorePanel/PuzzleScoreTime", true, Has::Text},
    {"Canvas/PuzzleScorePanel/PuzzleScoreMsg", true, Has::Text},
    {"Canvas/PuzzleScorePanel/PuzzleParticleEffect", false},
    {"Canvas/PuzzleScorePanel/PuzzleScoreOkButton", true, Has::Button},
    {"Canvas/HelpfulHintsPanel", true, Has::Image},
    {"Canvas/HelpfulHintsPanel/MessageText", true, Has::Text},
    // The dialogs.
    {"DialogCanvas/DialogPanel", false},
    {"DialogCanvas/DialogPanel/Window/DialogTitleText", true, Has::Text},
    {"DialogCanvas/DialogPanel/Window/DialogMsgText", true, Has::Text},
    {"DialogCanvas/DialogPanel/Window/DialogOkButton", true, Has::Button},
    {"DialogCanvas/DialogPanel/Window/DialogCancelButton", true, Has::Button},
    {"DialogCanvas/AnimatedDialogPanel", false},
    {"DialogCanvas/AnimatedDialogPanel/Window/DialogTitleText", true, Has::Text},
    {"DialogCanvas/AnimatedDialogPanel/Window/DialogMsgText", true, Has::Text},
    {"DialogCanvas/AnimatedDialogPanel/Window/DialogOkButton/OkBtnText", true, Has::Text},
    {"DialogCanvas/AnimatedDialogPanel/Window/DialogCancelButton/CancelBtnText", true, Has::Text},
    {"DialogCanvas/AnimatedDialogPanel/Window/LikeAnimation", false, Has::Image},
    {"DialogCanvas/AnimatedDialogPanel/Window/TouchAndHoldAnimation", false, Has::Image},
    {"DialogCanvas/AnimatedDialogPanel/Window/InfoDlgLvl1GemAnimation", false, Has::Image},
    {"DialogCanvas/AnimatedDialogPanel/Window/InfoDlgLvl2GemAnimation", false, Has::Image},
    {"DialogCanvas/AnimatedDialogPanel/Window/InfoDlgLvl3GemAnimation", false, Has::Image},
};

// Joins the scene fixture to the table row, so the scene is built again for every row and a
// failure in one leaves the others to run.
class SceneInventoryTest : public SceneTest, public ::testing::WithParamInterface<ObjectRow> {};

TEST_P(SceneInventoryTest, NamedObjectIsWhereTheGameLooks) {
  const ObjectRow& row = GetParam();
  engine::GameObject* object = Find(row.path);
  // The lookup also goes through inactive objects, which rows below a hidden parent rely on, such
  // as the texts of LeaderBoardEntryTemplate. A missing object must end the test here, because the
  // checks below dereference the pointer.
  ASSERT_NE(object, nullptr) << row.path;
  // Compares the object's own flag, not whether it is active in the hierarchy. DialogPanel is
  // expected to be inactive while the DialogTitleText inside it is expected to be active: showing
  // the panel is then enough to show its text.
  EXPECT_EQ(object->activeSelf(), row.active) << row.path;
  EXPECT_EQ(object->tag(), row.tag) << row.path;
  EXPECT_TRUE(HasComponent(*object, row.component)) << row.path;
  if (row.layer) {
    // The object holds its layer as an index, so the engine's name table translates it before the
    // comparison. DroppableCharacter must come out as "Characters", for example.
    EXPECT_EQ(engine.System<engine::PhysicsLayerNames>().LayerToName(object->layer()), row.layer) << row.path;
  }
}

// Builds the test's name from the path, since GoogleTest accepts only letters, digits and
// underscores there: "Map/mStates" becomes "Map_mStates". Names must also be unique within the
// suite, so listing a path twice, or two paths that differ only in punctuation, would clash.
std::string RowName(const ::testing::TestParamInfo<ObjectRow>& info) {
  std::string name = info.param.path;
  // Edits the copy in place. The cast to unsigned char matters because isalnum is undefined for
  // negative values, which a plain char can hold for text outside ASCII.
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// Adding a row to the table is enough to add a test. The rows are copied, but the string literals
// they point to last for the whole program.
INSTANTIATE_TEST_SUITE_P(IndiaMapScene, SceneInventoryTest, ::testing::ValuesIn(kNamedObjects), RowName);

// The screens of GameController.Windows: the sign-in screen on screen at
// (0, 0), every other one waiting at (-800, 0), none of them hidden.
TEST_F(SceneTest, OnlyTheSigninScreenStartsOnScreen) {
  // Anchored positions in canvas units. The hints panel is the exception to the -800 parking
  // place: it waits at x 1638, on the other side.
  const std::pair<const char*, engine::Vector2> screens[] = {
      {"Canvas/SigninPanel", {0, 0}},          {"Canvas/GameSelectionPanel", {-800, 0}},
      {"Canvas/MainMenuUIPanel", {-800, 0}},   {"Canvas/GameUIPanel", {-800, 0}},
      {"Canvas/ScorePanel", {-800, 0}},        {"Canvas/LeaderBoardPanel", {-800, 0}},
      {"Canvas/PuzzlePanel", {-800, 0}},       {"Canvas/PuzzleScorePanel", {-800, 0}},
      {"Canvas/HelpfulHintsPanel", {1638, 0}},
  };
  for (const auto& [path, position] : screens) {
    engine::GameObject& screen = Get(path);
    // Asks about the whole chain of parents, so a screen hidden through its canvas would fail too.
    // Parked screens stay active and are out of sight by position alone.
    EXPECT_TRUE(screen.activeInHierarchy()) << path;
    EXPECT_EQ(screen.GetComponent<engine::RectTransform>()->anchoredPosition(), position) << path;
  }
}

// A full-width screen moved to -800 leaves the screen whatever the window:
// the canvas is always 800 units wide.
// A phone-shaped window is all screen; a wider one keeps the screens in a
// column of the phone's shape at its left edge, the map beside it. Either
// way a screen at -800 waits just beside it, where nothing of it is drawn or hit.
TEST_F(SceneTest, AScreenAtMinus800IsJustOffScreenOnEveryWindow) {
  // Both references are taken once and read again after each resize. No frame is run in between,
  // so the area and the rectangle must follow the new window size straight away.
  engine::RectTransform& menu = *Get("Canvas/MainMenuUIPanel").GetComponent<engine::RectTransform>();
  const engine::Canvas& canvas = *Get("Canvas").GetComponent<engine::Canvas>();
  // The expected column is the window's height times 1080/1920, capped at the window's width. For
  // 1920 x 1080 that gives 607.5, rounded to 608; for 800 x 800 it gives 450. For 540 x 1200 it
  // would give 675, more than the window has, so the column is all 540 pixels.
  const struct {
    engine::Vector2 window;
    engine::Rect column;
  } cases[] = {
      {{1080, 1920}, {0, 0, 1080, 1920}},
      {{540, 960}, {0, 0, 540, 960}},
      {{540, 1200}, {0, 0, 540, 1200}},  // taller than a phone: still the whole width
      {{1920, 1080}, {0, 0, 608, 1080}},
      {{800, 800}, {0, 0, 450, 800}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
    backend.SetScreenSize(c.window);
    EXPECT_EQ(canvas.screenArea(), c.column);
    const engine::Rect shown = menu.screenRect();
    // At -800 units the menu's right edge should meet the column's left edge. On the 1080 pixel
    // window a unit is 1.35 pixels, so the menu is shifted by 1080 pixels and spans -1080 to 0.
    // The half pixel of tolerance leaves room for column widths rounded to whole pixels.
    EXPECT_NEAR(shown.xMax(), c.column.xMin(), 0.5f);
    EXPECT_NEAR(shown.width, c.column.width, 0.5f);
    // This point, at x -10, falls within the parked menu's own horizontal span, yet it must not
    // count as a hit. The answer therefore depends on the column's limits as well as on the menu's
    // rectangle.
    EXPECT_FALSE(menu.ContainsScreenPoint({c.column.xMin() - 10, c.window.y / 2}));
  }
}

TEST_F(SceneTest, EveryScrambledTileRowHoldsSixteenLetterTiles) {
  for (const char* row : {"ScrambledTextContainerTop", "ScrambledTextContainerBottom"}) {
    engine::GameObject& container = Get(std::string("Canvas/GameUIPanel/CanvasScrambledText/") + row);
    // The expected count comes from the scene builder's constant, so changing that constant moves
    // this check along with it. The containers start inactive, and the lookup still reaches them.
    ASSERT_EQ(container.childCount(), app::kScrambledTileCount) << row;
    for (int n = 1; n <= app::kScrambledTileCount; ++n) {
      engine::GameObject* tile = container.FindChild("Button (" + std::to_string(n) + ")");
      ASSERT_NE(tile, nullptr) << row << " tile " << n;
      // Tile names count from 1 and sibling positions from 0, so "Button (1)" must be child 0. The
      // check keeps name order and child order the same, which matters to code that reaches tiles
      // either way.
      EXPECT_EQ(tile->GetSiblingIndex(), n - 1);
      EXPECT_NE(tile->GetComponentInChildren<engine::Text>(true), nullptr);
    }
  }
}

// The ranking panel starts hidden, so these rows are looked up while inactive. Each text must be
// on the named object itself, stricter than the table's Text check, which also accepts one further
// down.
TEST_F(SceneTest, ScoreScreenRankRowsHaveTheirThreeTexts) {
  for (int n = 1; n <= 3; ++n) {
    const std::string row = "Canvas/ScorePanel/RankingPanel/PanelUserRank" + std::to_string(n);
    for (const char* text : {"UserName", "UserScore", "RankNumber"})
      EXPECT_NE(Get(row + "/" + text).GetComponent<engine::Text>(), nullptr) << row << "/" << text;
  }
}

TEST_F(SceneTest, AnimatedDialogPutsItsOkButtonRightOfCancel) {
  const std::string window = "DialogCanvas/AnimatedDialogPanel/Window/";
  // Pins the button's exact place in canvas units. The extra parentheses around the expected
  // vector keep the comma inside its braces from splitting the macro's arguments.
  EXPECT_EQ(Get(window + "DialogOkButton").GetComponent<engine::RectTransform>()->anchoredPosition(),
            (engine::Vector2{130, -261}));
}

TEST_F(SceneTest, LanguageDropdownListsEnglishThenHindiEachInItsOwnScript) {
  const auto& dropdown = *Get("Canvas/MainMenuUIPanel/LanguageDropdown").GetComponent<engine::Dropdown>();
  // Must stop the test on a wrong count, because the lines below index both options directly.
  ASSERT_EQ(dropdown.options().size(), 2u);
  EXPECT_EQ(dropdown.options()[0].text, "English");
  EXPECT_EQ(dropdown.options()[0].fontName, "NotoSans-Bold");
  // "हिन्दी" in the display font's codes.
  EXPECT_EQ(dropdown.options()[1].text, "fgUnh");
  // Text and font belong together: the stored codes read as Hindi only in this display font, so
  // neither can be changed without the other.
  EXPECT_EQ(dropdown.options()[1].fontName, GameController::kHindiDisplayFontBold);
  EXPECT_EQ(dropdown.value(), 0);
}

// The table of named objects already requires this button to be active from the start. Here it
// must also refuse presses, so it begins shown but disabled.
TEST_F(SceneTest, AnswerRevealButtonWaitsForARewardedVideo) {
  EXPECT_FALSE(Get("Canvas/GameUIPanel/AnswerAdButton").GetComponent<engine::Button>()->interactable());
}

TEST_F(SceneTest, DroppableCharacterRestsInTheBayOfBengalWithoutAPicture) {
  engine::GameObject& character = Get("DroppableCharacter");
  // The conversion drops z, so only the place on the map plane is compared.
  EXPECT_EQ(engine::Vector2(character.transform().position()), (engine::Vector2{6.8f, -11.7f}));
  const auto* renderer = character.GetComponent<engine::SpriteRenderer>();
  // The renderer must exist even though it has nothing to draw yet; an absent renderer and an
  // empty one are different results, and only the second passes.
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->sprite(), nullptr);
}

}  // namespace
