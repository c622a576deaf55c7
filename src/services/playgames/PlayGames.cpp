#include "services/playgames/PlayGames.h"

#include "engine/DataFolder.h"
#include "services/LocalServerAuthCodes.h"
#include "services/playgames/EmbeddedPlayGames.h"

namespace services {
namespace {

PlayGames*& InstalledInstance() {
  static PlayGames* installed = nullptr;
  return installed;
}

}  // namespace

PlayGames& PlayGames::DefaultInstance() {
  if (PlayGames* installed = InstalledInstance()) return *installed;
  static EmbeddedPlayGames local{PlayGamesSettings{}, engine::DataFolder::Path(), LocalServerAuthCodes::Shared()};
  return local;
}

void PlayGames::SetDefaultInstance(PlayGames* instance) { InstalledInstance() = instance; }

}  // namespace services
