#pragma once
// A row of letter tiles on the scrambled-text canvas
// ("ScrambledTextContainerTop", "ScrambledTextContainerBottom"). The row's
// direct children are the tiles "Button (1)", "Button (2)", ... each with a
// text on it or below it; Button (1) shows the first letter.
//
// Filling the row hides every tile, then shows one tile per letter in order;
// letters beyond the last tile are not shown, tiles beyond the last letter
// stay hidden; the tiles shown stand centred in the row. Hindi tiles hold Krutidev codes and are drawn in the Hindi
// display font; the tile gets its own font back when English follows.
//
// The round's setScrambledText (quiz/QuizRound.cpp) shows the bottom row and fills it:
//   const Scrambler::Tiles tiles = Scrambler::ScrambleAnswer(answerText);
//   ScrambledTextContainer::setTextInContainer(Scrambler::TilesForDisplay(tiles, hindi),
//                                              mScrambledTxtBottomContainer, hindi);

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/Component.h"
#include "quiz/Scrambler.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ScrambledTextContainer : public engine::Component {
 public:
  // The tile's name for letter position i (from 0): "Button (" + (i + 1) + ")".
  static std::string TileName(int index);

  // Fills the row `container` (its ScrambledTextContainer is added on first
  // use). A missing container raises ArgumentNullException naming
  // "container". `krutidevFont`: the tiles hold Krutidev codes.
  static void setTextInContainer(const Scrambler::Tiles& tiles, engine::GameObject* container, bool krutidevFont);

  // Fills this row (logs "setTextInContainer:" + the tiles run together).
  void setTextInContainer(const Scrambler::Tiles& tiles, bool krutidevFont);

  // How many tiles the row has (direct children named as tiles).
  int tileCount() const;

 private:
  void UseFont(engine::Text& text, bool krutidev);
  // Places the first `shown` tiles side by side about the row's middle.
  void CentreShownTiles(int shown);

  float mPitch = 0;  // from one tile's middle to the next, as the row was built

  // The font each tile text had before Hindi switched it (empty while not switched).
  std::unordered_map<engine::Text*, std::optional<std::string>> mLatinFontOf;
};
