#pragma once
// The question the embedded Play Games sign-in asks once, on the first
// sign-in with a prompt: the name to play under. The game's user interface
// implements it; until it does, ConfiguredPlayerNamePrompt answers.

#include <functional>
#include <optional>
#include <string>

namespace services {

class PlayerNamePrompt {
 public:
  // Called once, on the main thread, with the name, or none when the player
  // declined.
  using Answer = std::function<void(std::optional<std::string> name)>;

  virtual ~PlayerNamePrompt() = default;
  // Main thread. May answer at once or in a later frame.
  virtual void AskPlayerName(Answer answer) = 0;
};

}  // namespace services
