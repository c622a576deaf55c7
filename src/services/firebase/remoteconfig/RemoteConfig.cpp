/*
 * Shares one SingleInstance slot between an installed service and an embedded fallback, whose
 * empty address means its fetches finish without using the HTTP client.
 */
#include "services/firebase/remoteconfig/RemoteConfig.h"

#include <memory>

#include "engine/SingleInstance.h"
#include "services/firebase/remoteconfig/EmbeddedRemoteConfig.h"

namespace services {

RemoteConfig& RemoteConfig::DefaultInstance() {
  return engine::SingleInstance<RemoteConfig>::Get(
      [] { return std::make_unique<EmbeddedRemoteConfig>(RemoteConfigSettings{}); });
}

void RemoteConfig::SetDefaultInstance(RemoteConfig* instance) {
  engine::SingleInstance<RemoteConfig>::PutInPlace(instance);
}

}  // namespace services
