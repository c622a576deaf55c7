// The tile row: one tile per letter in order, the rest hidden, Hindi tiles in
// the display font; and the game scene's rows as built.

#include <gtest/gtest.h>

#include "QuizSceneFixture.h"
#include "core/ArgumentNullException.h"
#include "engine/EngineFixture.h"
#include "engine/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "quiz/ScrambledTextContainer.h"
#include "shell/GameController.h"

namespace {

using Tiles = Scrambler::Tiles;

// Builds a bare row of five tiles without the game scene, few enough that a longer answer
// overflows it. The tests fill the row through the static setTextInContainer and read back which
// tiles are active, their text and their font.
class TileRowTest : public EngineTest {
 protected:
  static constexpr int kTiles = 5;
  void SetUp() override {
    LoadScene([this](engine::Scene& scene) {
      row = &scene.CreateGameObject("ScrambledTextContainerBottom");
      row->AddComponent<engine::Text>();  // the row's own text is not a tile
      for (int i = 0; i < kTiles; ++i) {
        engine::GameObject& tile = row->CreateChild(ScrambledTextContainer::TileName(i));
        // This is the font an English fill must bring back after a Hindi one.
        tile.CreateChild("Text").AddComponent<engine::Text>().SetFontName("NotoSans-Bold");
        // Tiles start hidden, so a tile found active was shown by the fill under test.
        tile.SetActive(false);
      }
    });
  }
  // Child index equals tile number because SetUp creates the tiles in order and gives the row no
  // other children.
  engine::GameObject& Tile(int i) { return *row->GetChild(i); }
  engine::Text& TileText(int i) { return *Tile(i).GetComponentInChildren<engine::Text>(true); }
  std::vector<bool> Shown() {
    std::vector<bool> shown;
    for (int i = 0; i < kTiles; ++i) shown.push_back(Tile(i).activeSelf());
    return shown;
  }

  engine::GameObject* row = nullptr;
};

struct FillCase {
  Tiles tiles;
  std::vector<bool> shown;
};

TEST_F(TileRowTest, ShowsOneTilePerLetterAndHidesTheRest) {
  // The cases share one row and their order matters: seven letters light all five tiles, so "Q"
  // must then hide four of them and the empty list the last one. A space takes a tile like a
  // letter does.
  const std::vector<FillCase> cases = {
      {{"A", "B", "C"}, {true, true, true, false, false}},
      {{"A", " ", "B"}, {true, true, true, false, false}},
      {{"1", "2", "3", "4", "5", "6", "7"}, {true, true, true, true, true}},
      {{"Q"}, {true, false, false, false, false}},
      {{}, {false, false, false, false, false}},
  };
  for (const FillCase& c : cases) {
    ScrambledTextContainer::setTextInContainer(c.tiles, row, false);
    EXPECT_EQ(Shown(), c.shown) << Scrambler::Join(c.tiles);
    // Stops at the shorter of the answer and the row: seven letters compare tiles 0 to 4, "Q" only
    // tile 0. Text left in hidden tiles is not checked.
    for (size_t i = 0; i < c.tiles.size() && i < kTiles; ++i)
      EXPECT_EQ(TileText(static_cast<int>(i)).text(), c.tiles[i]) << Scrambler::Join(c.tiles);
  }
  // The log line holds all seven letters, although only five found a tile.
  EXPECT_TRUE(log.sink().HasLine("setTextInContainer:1234567"));
}

TEST_F(TileRowTest, HindiTilesUseTheDisplayFontAndEnglishGetsItsFontBack) {
  ScrambledTextContainer::setTextInContainer({"f=", "iq"}, row, true);
  EXPECT_EQ(TileText(0).fontName(), GameController::kHindiDisplayFontBold);
  EXPECT_EQ(TileText(1).fontName(), GameController::kHindiDisplayFontBold);
  ScrambledTextContainer::setTextInContainer({"A", "B", "C"}, row, false);
  // Tiles 0 and 1 prove that the font is restored; tile 2 was outside the Hindi fill and must
  // simply keep its own.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TileText(i).fontName(), "NotoSans-Bold");
}

TEST_F(TileRowTest, AMissingRowIsRefusedByName) {
  try {
    ScrambledTextContainer::setTextInContainer({"A"}, nullptr, false);
    FAIL() << "no exception";
  } catch (const ArgumentNullException& error) {
    EXPECT_EQ(error.ParamName(), "container");
  }
}

class SceneTileRowTest : public QuizSceneTest {};

TEST_F(SceneTileRowTest, TheGameScreensRowsHaveSixteenTilesAndShowATwoWordAnswer) {
  for (const char* name : {"ScrambledTextContainerTop", "ScrambledTextContainerBottom"}) {
    const auto* row =
        Get(std::string("Canvas/GameUIPanel/CanvasScrambledText/") + name).GetComponent<ScrambledTextContainer>();
    ASSERT_NE(row, nullptr) << name;
    EXPECT_EQ(row->tileCount(), 16) << name;
  }
  engine::GameObject& bottom = Get("Canvas/GameUIPanel/CanvasScrambledText/ScrambledTextContainerBottom");
  // The seed makes the order repeatable, but the checks below hold for any order, since letters
  // stay within their word.
  engine::Random::InitState(3);
  const Tiles tiles = Scrambler::ScrambleAnswer("Tamil Nadu");
  ScrambledTextContainer::setTextInContainer(tiles, &bottom, false);
  for (int i = 0; i < 16; ++i) {
    engine::GameObject& tile = *bottom.FindChild(ScrambledTextContainer::TileName(i));
    // "Tamil Nadu" gives 5 + 1 + 4 = 10 tiles, so indices 0 to 9 show and 10 to 15 are hidden.
    EXPECT_EQ(tile.activeSelf(), i < 10) << i;
  }
  // The space follows the five letters of the first word, which puts it at index 5, the sixth
  // tile, whatever the scramble.
  EXPECT_EQ(bottom.FindChild("Button (6)")->GetComponentInChildren<engine::Text>(true)->text(), " ");
}

// Whatever the answer's length, its tiles stand side by side in the middle
// of the row, under the question, and keep the row's spacing.
TEST_F(SceneTileRowTest, TheShownTilesStandInTheMiddleOfTheRow) {
  engine::GameObject& bottom = Get("Canvas/GameUIPanel/CanvasScrambledText/ScrambledTextContainerBottom");
  const engine::Rect row = bottom.GetComponent<engine::RectTransform>()->screenRect();
  // Looks the rectangle up anew on each call, so a call after a fill gives the tile's new place.
  auto tileRect = [&bottom](int i) {
    return bottom.FindChild(ScrambledTextContainer::TileName(i))->GetComponent<engine::RectTransform>()->screenRect();
  };
  // Measured before the first fill, this spacing is the reference for every answer length below.
  const float pitch = tileRect(1).center().x - tileRect(0).center().x;
  // These give 3, 6, 10 and 16 tiles; the last fills the row completely.
  for (const char* answer : {"Goa", "Kerala", "Tamil Nadu", "Arunachal Prades"}) {
    SCOPED_TRACE(answer);
    const Tiles tiles = Scrambler::SplitIntoLetters(answer);
    // No frame runs between this fill and the measurements, so the tile positions must already be
    // up to date when they are read.
    ScrambledTextContainer::setTextInContainer(tiles, &bottom, false);
    const int n = static_cast<int>(tiles.size());
    // Halfway between the outer shown tiles: for "Goa" that is between tiles 0 and 2.
    const float middle = (tileRect(0).center().x + tileRect(n - 1).center().x) / 2;
    EXPECT_NEAR(middle, row.center().x, 0.5f);
    for (int i = 1; i < n; ++i) EXPECT_NEAR(tileRect(i).center().x - tileRect(i - 1).center().x, pitch, 0.01f);
  }
}

}  // namespace
