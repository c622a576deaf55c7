#pragma once
// The stored settings of the game's shell: the first sign-in's flag and the
// mark of the last leaderboard record that landed.

#include <string>

#include "engine/StoredSetting.h"

struct ShellStoredSettings {
  // 0 until the first sign-in has been completed, then 1.
  static constexpr engine::StoredSetting<int> kFirstSignin{"FIRST_SIGNIN", 0, {0, 1}};
  // The user id and time stamp of the player's last record the leaderboard
  // showed as landed; empty before any.
  static constexpr engine::StoredSetting<std::string> kLastLandedRecord{"LAST_LANDED_RECORD", ""};
};
