#pragma once
// The ranges of the stored settings whose values the game counts with: the
// achievement rules' reported steps and unlocked flags, the first-time
// flags and the puzzle times. A settings.json edited by hand (or written by
// another program) can hold anything; a reported-steps count of -2147483648
// would overflow the next step count, a negative best time could never be
// beaten. Applied once at start, before the game reads any of them.

namespace engine {
class Settings;
}

namespace app {

// Brings every listed setting that lies outside its range into it (each
// change logged, see Settings::ClampInt). Returns how many were changed.
int ClampStoredSettings(engine::Settings& settings);

}  // namespace app
