#include "services/firebase/remoteconfig/RemoteConfigSettings.h"

#include "engine/Config.h"

namespace services {

void DefineRemoteConfigSettings(engine::Config& config) {
  config.DefineString("remote_config_address", "",
                      "Where the remote ad rules are fetched from: a file path, file:// or http(s):// address; "
                      "empty: the in-app defaults apply");
}

RemoteConfigSettings RemoteConfigSettings::FromConfig(const engine::Config& config) {
  return {config.GetString("remote_config_address")};
}

}  // namespace services
