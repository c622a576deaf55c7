#pragma once
// The remote configuration the game runs with on this machine: the in-app
// defaults plus a JSON document (RemoteConfigDocument) read from the
// configured address through the engine's HTTP client, so that a file path
// and an http(s) server behave alike. With no address, a fetch succeeds
// with no values. A fetch fails when the device has no network
// (Application::InternetReachability, whatever the address: the document
// stands for the cloud service), when the transfer fails, or when the body
// is not a JSON object of keys. Every fetch goes to the address; nothing is
// kept between runs, as the game fetches once per run.
//
// Main thread only. Shutdown() (also run by the destructor) cancels the
// fetches still under way and every later call.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/firebase/remoteconfig/RemoteConfig.h"
#include "services/firebase/remoteconfig/RemoteConfigSettings.h"

namespace engine {
class Http;
}

namespace services {

class EmbeddedRemoteConfig : public RemoteConfig {
 public:
  explicit EmbeddedRemoteConfig(RemoteConfigSettings settings);
  EmbeddedRemoteConfig(RemoteConfigSettings settings, engine::Http& http);
  ~EmbeddedRemoteConfig() override;
  EmbeddedRemoteConfig(const EmbeddedRemoteConfig&) = delete;
  EmbeddedRemoteConfig& operator=(const EmbeddedRemoteConfig&) = delete;

  void SetDefaultsAsync(const RemoteConfigDefaults& defaults, TaskCallback<NoValue> done) override;
  void FetchAsync(TaskCallback<NoValue> done) override;
  void ActivateAsync(TaskCallback<bool> done) override;
  RemoteConfigValue GetValue(const std::string& key) const override;

  void Shutdown();

  // What the address is fetched as: http(s) and file addresses as they are,
  // a path as a file:// address of its absolute form; empty stays empty.
  static std::string AddressAsUrl(const std::string& address);
  // A default in the text form in which values are kept ("true", "2", "NONE").
  static std::string DefaultAsText(const RemoteConfigDefault& value);

 private:
  // Shared with the HTTP completions, which may arrive after Shutdown().
  struct State {
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> active;
    std::optional<std::map<std::string, std::string>> fetched;          // waiting for activation
    std::vector<std::pair<int, TaskCallback<NoValue>>> pendingFetches;  // by fetch number
    int nextFetchNumber = 1;
    bool shutDown = false;
  };

  static void FinishFetch(State& state, int fetchNumber, TaskResult<NoValue> result);

  const std::string mUrl;
  engine::Http& mHttp;
  std::shared_ptr<State> mState = std::make_shared<State>();
};

}  // namespace services
