/*
 * Supplies the default PlayGames through engine::SingleInstance, with a factory for the embedded
 * one, and lets the application put its own in place.
 */
#include "services/playgames/PlayGames.h"

#include <memory>

#include "engine/DataFolder.h"
#include "engine/SingleInstance.h"
#include "services/LocalServerAuthCodes.h"
#include "services/playgames/EmbeddedPlayGames.h"

namespace services {

PlayGames& PlayGames::DefaultInstance() {
  return engine::SingleInstance<PlayGames>::Get([] {
    // Default settings hold no achievement definitions, so this instance accepts every achievement
    // id.
    return std::make_unique<EmbeddedPlayGames>(PlayGamesSettings{}, engine::DataFolder::Path(),
                                               LocalServerAuthCodes::Shared());
  });
}

void PlayGames::SetDefaultInstance(PlayGames* instance) { engine::SingleInstance<PlayGames>::PutInPlace(instance); }

}  // namespace services
