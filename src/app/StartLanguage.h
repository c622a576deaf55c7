#pragma once
// "language" in the configuration starts the game in that language. It
// becomes the player's stored choice, which the question bank, the menus
// and the language button all read at start, so they agree; the player can
// still switch in the game. An empty name keeps the stored choice.

#include <string>

namespace app {

// "English" or "Hindi". Returns false, with a warning, for any other name
// (the stored choice stays).
bool ApplyStartLanguage(const std::string& language);

}  // namespace app
