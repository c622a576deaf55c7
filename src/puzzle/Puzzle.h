#pragma once
// Which state piece the map puzzle offers next. It holds the thirty piece
// names (the names of the piece objects and of the map's state regions,
// matched by name), an order mode and a cursor, or, in RANDOM mode, the pool
// of pieces not offered yet. The puzzle start sets the order; every correct
// drop asks for the next piece, and none means every piece is placed.
//
// One instance for the whole run (Singleton), reused by every puzzle. Main
// thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"

class Puzzle : public Singleton<Puzzle> {
 public:
  enum class PUZZLE_PIECES_ORDER : std::int32_t { ALPHABETIC = 0, MNEMONIC = 1, RANDOM = 2 };
  static constexpr int kPieceCount = 30;

  // Sets the mode and rewinds the cursor; RANDOM refills the pool with all
  // thirty names (the other modes leave the pool as it was).
  void setPuzzlePiecesOrder(PUZZLE_PIECES_ORDER order);
  // The next piece's name, or none once every piece has been handed out.
  // RANDOM re-seeds the shared generator with the clock's millisecond
  // (0 to 999) before each draw.
  std::optional<std::string> getNextPiece();

  PUZZLE_PIECES_ORDER order() const { return mPuzzlePiecesOrder; }
  const std::array<std::string, kPieceCount>& alphabeticList() const { return mAlphabeticList; }
  // The pieces not yet offered in RANDOM mode.
  const std::vector<std::string>& remainingRandomPieces() const { return mListRandom; }

  // The millisecond part of the current local time by default; tests set
  // their own clock (an empty function restores the default).
  void SetMillisecondClock(std::function<int()> clock);

 private:
  friend class Singleton<Puzzle>;
  Puzzle();

  PUZZLE_PIECES_ORDER mPuzzlePiecesOrder = PUZZLE_PIECES_ORDER::ALPHABETIC;
  int mIdx = 0;
  std::array<std::string, kPieceCount> mAlphabeticList;
  std::array<std::string, kPieceCount> mMnemonicList;
  std::vector<std::string> mListRandom;
  std::function<int()> mMillisecondClock;
};
