#pragma once
// The game's table of stored settings: every declaration the features make
// of a key in "settings.json" (engine::StoredSetting, in the folder that
// owns it) and the stored progress of every achievement (its row of
// GameAchievementTable). The ones the game counts with have a range: the
// achievement rules' reported steps and unlocked flags, the first-time
// flags, the sound choices and the puzzle times. A settings.json edited by
// hand (or written by another program) can hold anything; a reported-steps
// count of -2147483648 would overflow the next step count, a negative best
// time could never be beaten. The ranges are applied once at start, before
// the game reads any of them.

#include <string>
#include <variant>
#include <vector>

#include "engine/StoredSetting.h"

namespace engine {
class Settings;
}

namespace app {

using AnyStoredSetting = std::variant<const engine::StoredSetting<int>*, const engine::StoredSetting<float>*,
                                      const engine::StoredSetting<std::string>*>;

// Every stored setting of the game, each once.
std::vector<AnyStoredSetting> GameStoredSettings();
const char* KeyOf(const AnyStoredSetting& setting);

// Brings every stored setting that has a range and lies outside it into it
// (each change logged, see Settings::ClampInt). Returns how many were changed.
int ClampStoredSettings(engine::Settings& settings);

}  // namespace app
