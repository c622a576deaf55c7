#pragma once
// Deployment settings of the remote configuration:
//   "remote_config_address"  where the published document is fetched from:
//                            a file path, a file:// address or an http(s)://
//                            address; empty: nothing is published, so every
//                            fetch succeeds with no values and the in-app
//                            defaults apply.

#include <string>

namespace engine {
class Config;
}

namespace services {

void DefineRemoteConfigSettings(engine::Config& config);

struct RemoteConfigSettings {
  std::string address;

  static RemoteConfigSettings FromConfig(const engine::Config& config);
};

}  // namespace services
