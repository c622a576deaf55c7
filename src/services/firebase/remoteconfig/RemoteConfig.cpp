#include "services/firebase/remoteconfig/RemoteConfig.h"

#include "services/firebase/remoteconfig/EmbeddedRemoteConfig.h"

namespace services {
namespace {

RemoteConfig*& InstalledInstance() {
  static RemoteConfig* installed = nullptr;
  return installed;
}

}  // namespace

RemoteConfig& RemoteConfig::DefaultInstance() {
  if (RemoteConfig* installed = InstalledInstance()) return *installed;
  static EmbeddedRemoteConfig withoutAddress{RemoteConfigSettings{}};
  return withoutAddress;
}

void RemoteConfig::SetDefaultInstance(RemoteConfig* instance) { InstalledInstance() = instance; }

}  // namespace services
