// The order in which the puzzle offers its pieces: the thirty names, each
// once in RANDOM mode, the list modes in list order, and the draw that
// depends only on the clock's millisecond and the pool's size.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "puzzle/Puzzle.h"

namespace {

using Order = Puzzle::PUZZLE_PIECES_ORDER;

class PuzzleOrderTest : public ::testing::Test {
 protected:
  void TearDown() override {
    puzzle.SetMillisecondClock({});
    puzzle.setPuzzlePiecesOrder(Order::ALPHABETIC);
  }
  std::vector<std::string> DrawAll() {
    std::vector<std::string> names;
    while (const std::optional<std::string> next = puzzle.getNextPiece()) names.push_back(*next);
    return names;
  }
  Puzzle& puzzle = Puzzle::getInstance();
};

TEST_F(PuzzleOrderTest, TheListHoldsTheThirtyPieceNamesAlphabetically) {
  const auto& list = puzzle.alphabeticList();
  EXPECT_EQ(list.front(), "Andhra Pradesh");
  EXPECT_EQ(list[5], "Goa_base");
  EXPECT_EQ(list[9], "Jammu Kashmir");
  EXPECT_EQ(list[13], "Ladakh");
  EXPECT_EQ(list.back(), "West Bengal");
  EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
  EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), 30u);
}

TEST_F(PuzzleOrderTest, ARandomGameHandsOutEveryNameOnceThenNone) {
  puzzle.setPuzzlePiecesOrder(Order::RANDOM);
  std::vector<std::string> drawn = DrawAll();
  EXPECT_EQ(drawn.size(), 30u);
  std::sort(drawn.begin(), drawn.end());
  EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), puzzle.alphabeticList().begin()));
  // Once empty, the pool stays empty until the next start.
  EXPECT_EQ(puzzle.getNextPiece(), std::nullopt);
  EXPECT_EQ(puzzle.getNextPiece(), std::nullopt);
}

TEST_F(PuzzleOrderTest, TheListModesHandOutTheListInOrderThenNone) {
  for (const Order order : {Order::ALPHABETIC, Order::MNEMONIC}) {
    SCOPED_TRACE(static_cast<int>(order));
    puzzle.setPuzzlePiecesOrder(order);
    const std::vector<std::string> drawn = DrawAll();
    ASSERT_EQ(drawn.size(), 30u);
    EXPECT_EQ(drawn.front(), "Andhra Pradesh");
    EXPECT_EQ(drawn[29], "West Bengal");
    EXPECT_EQ(puzzle.getNextPiece(), std::nullopt);
  }
}

TEST_F(PuzzleOrderTest, AStartRefillsThePoolOfAnAbandonedPuzzle) {
  puzzle.setPuzzlePiecesOrder(Order::RANDOM);
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(puzzle.getNextPiece());
  EXPECT_EQ(puzzle.remainingRandomPieces().size(), 18u);
  puzzle.setPuzzlePiecesOrder(Order::RANDOM);
  EXPECT_EQ(puzzle.remainingRandomPieces().size(), 30u);
  EXPECT_EQ(DrawAll().size(), 30u);
}

TEST_F(PuzzleOrderTest, AListModeLeavesTheRandomPoolAsItWas) {
  puzzle.setPuzzlePiecesOrder(Order::RANDOM);
  ASSERT_TRUE(puzzle.getNextPiece());
  puzzle.setPuzzlePiecesOrder(Order::ALPHABETIC);
  EXPECT_EQ(puzzle.remainingRandomPieces().size(), 29u);
  EXPECT_EQ(puzzle.getNextPiece(), "Andhra Pradesh");
}

// The generator is seeded with the millisecond before every draw, so the
// index depends only on that millisecond and the pool's size.
TEST_F(PuzzleOrderTest, TheDrawnIndexFollowsTheMillisecondAndThePoolSize) {
  for (const int millisecond : {0, 1, 437, 999}) {
    SCOPED_TRACE(millisecond);
    puzzle.SetMillisecondClock([millisecond] { return millisecond; });
    puzzle.setPuzzlePiecesOrder(Order::RANDOM);
    std::vector<std::string> pool(puzzle.alphabeticList().begin(), puzzle.alphabeticList().end());
    while (!pool.empty()) {
      engine::Random::InitState(millisecond);
      const int index = engine::Random::Range(0, static_cast<int>(pool.size()));
      const std::string expected = pool[static_cast<size_t>(index)];
      pool.erase(pool.begin() + index);
      // Whatever the generator did in between, the draw starts afresh.
      engine::Random::InitState(12345);
      EXPECT_EQ(puzzle.getNextPiece(), expected);
    }
  }
}

}  // namespace
