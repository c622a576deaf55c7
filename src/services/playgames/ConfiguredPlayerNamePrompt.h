#pragma once
// The player-name prompt the embedded Play Games uses until the game's user
// interface installs its own.

#include <string>
#include <utility>

#include "services/playgames/PlayerNamePrompt.h"

namespace services {

// Answers with the configured name ("playgames_player_name"), or "Player"
// when none is configured, at once.
class ConfiguredPlayerNamePrompt : public PlayerNamePrompt {
 public:
  static constexpr const char* kDefaultName = "Player";

  explicit ConfiguredPlayerNamePrompt(std::string configuredName) : mName(std::move(configuredName)) {}
  void AskPlayerName(Answer answer) override { answer(mName.empty() ? std::string(kDefaultName) : mName); }

 private:
  const std::string mName;
};

}  // namespace services
