#pragma once
// The content of "players.json": the profiles in insertion order.

#include <vector>

#include "content/Player.h"

struct WrapperPlayersList {
  std::vector<Player> mAllPlayersList;
};
