#pragma once
// What a player has earned, as the game shows it: coins, the three kinds of
// gem, the level and the best puzzle time. Autoplay prints it whenever it
// changes on screen ("autoplay: shown coins=12 gems=1,0,0 level=1 best=83.25")
// and once after every start ("autoplay: loaded ..."), so that whoever runs
// the game can tell what was acknowledged before a crash and what came back.

#include <array>
#include <optional>
#include <string>

namespace app {

struct Progress {
  int coins = 0;
  std::array<int, 3> gems{0, 0, 0};  // BEGINNER, MEDIUM, EXPERT
  int level = 0;                     // Player::Level
  float bestSeconds = 0;             // the stored best puzzle time; CONSTANTS::kNoBestTime: none yet

  bool operator==(const Progress&) const = default;

  // "coins=12 gems=1,0,0 level=1 best=83.25"
  std::string Text() const;
  // The fields of Text(), read back from anywhere in `line`; none when the
  // line does not hold all of them.
  static std::optional<Progress> FromLine(const std::string& line);
};

}  // namespace app
