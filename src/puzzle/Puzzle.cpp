/*
 * Hands out the piece names one at a time until none is left. setPuzzlePiecesOrder picks the
 * source and getNextPiece draws from it: a cursor walks the two fixed lists, while RANDOM takes
 * names out of a pool. Choosing RANDOM has to come before drawing from it, since the pool starts
 * empty.
 */
#include "puzzle/Puzzle.h"

#include <utility>

#include "engine/Random.h"
#include "engine/WallClock.h"

namespace {

// The pieces in alphabetical order of their states; "Goa_base" and
// "Jammu Kashmir" are the objects' names as the map has them.
constexpr std::array<const char*, Puzzle::kPieceCount> kPieceNames = {
    "Andhra Pradesh", "Arunachal Pradesh", "Assam",         "Bihar",      "Chhattisgarh", "Goa_base", "Gujarat",
    "Haryana",        "Himachal Pradesh",  "Jammu Kashmir", "Jharkhand",  "Karnataka",    "Kerala",   "Ladakh",
    "Madhya Pradesh", "Maharashtra",       "Manipur",       "Meghalaya",  "Mizoram",      "Nagaland", "Odisha",
    "Punjab",         "Rajasthan",         "Sikkim",        "Tamil Nadu", "Telangana",    "Tripura",  "Uttar Pradesh",
    "Uttarakhand",    "West Bengal",
};

}  // namespace

Puzzle::Puzzle() : mMillisecondClock(engine::WallClock::MillisecondOfNow) {
  for (int i = 0; i < kPieceCount; ++i) {
    mAlphabeticList[static_cast<size_t>(i)] = kPieceNames[static_cast<size_t>(i)];
    // The mnemonic order was never worked out: it is the alphabetical one.
    mMnemonicList[static_cast<size_t>(i)] = kPieceNames[static_cast<size_t>(i)];
  }
}

void Puzzle::SetMillisecondClock(std::function<int()> clock) {
  // getNextPiece calls the clock unchecked, and calling an empty std::function throws, so one is
  // never stored.
  mMillisecondClock = clock ? std::move(clock) : std::function<int()>(engine::WallClock::MillisecondOfNow);
}

void Puzzle::setPuzzlePiecesOrder(PUZZLE_PIECES_ORDER order) {
  mPuzzlePiecesOrder = order;
  mIdx = 0;
  // The pool gets copies, so emptying it leaves the alphabetical list whole for the next puzzle.
  if (order == PUZZLE_PIECES_ORDER::RANDOM) mListRandom.assign(mAlphabeticList.begin(), mAlphabeticList.end());
}

std::optional<std::string> Puzzle::getNextPiece() {
  switch (mPuzzlePiecesOrder) {
    case PUZZLE_PIECES_ORDER::ALPHABETIC:
    case PUZZLE_PIECES_ORDER::MNEMONIC: {
      const auto& list = mPuzzlePiecesOrder == PUZZLE_PIECES_ORDER::ALPHABETIC ? mAlphabeticList : mMnemonicList;
      if (mIdx >= static_cast<int>(list.size())) return std::nullopt;
      // The cursor moves on after the read: the first call gives index 0, the thirtieth index 29,
      // and the next finds 30 and returns none.
      return list[static_cast<size_t>(mIdx++)];
    }
    case PUZZLE_PIECES_ORDER::RANDOM: {
      if (mListRandom.empty()) return std::nullopt;
      engine::Random::InitState(mMillisecondClock());
      // The index is used unchecked, so the upper bound must be exclusive: 30 names left means 0
      // to 29.
      const int index = engine::Random::Range(0, static_cast<int>(mListRandom.size()));
      std::string piece = std::move(mListRandom[static_cast<size_t>(index)]);
      mListRandom.erase(mListRandom.begin() + index);
      return piece;
    }
  }
  return std::nullopt;
}
