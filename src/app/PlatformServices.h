#pragma once
// The platform services the game runs on: the embedded defaults of every
// service, made from the configuration and installed as the instances the
// game reaches. Made once at start-up, before the first scene; gone (and
// every worker joined) before the engine stops.

#include <memory>

namespace engine {
class Config;
}

namespace services {
class Analytics;
class CloudMessaging;
class FirebaseApp;
class FirebaseAuth;
class HouseAdNetwork;
class LocalServerAuthCodes;
class PlayGames;
class RealtimeDatabase;
class RemoteConfig;
class ReviewManager;
class ShareSheet;
}  // namespace services

namespace app {

// Every setting of the configuration file: the engine's, each service's and
// the game's own (question addresses, ad deployment).
void DefineAllSettings(engine::Config& config);
// Hands the game's own settings to the game after the file is loaded.
void ApplyGameSettings(const engine::Config& config);

class PlatformServices {
 public:
  explicit PlatformServices(const engine::Config& config);
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  services::RealtimeDatabase* database() const { return mDatabase.get(); }
  // The services of the running game, while they exist (the scene's wiring
  // hands them to the components that need them); nullptr otherwise.
  static PlatformServices* Current();
  services::HouseAdNetwork& houseAds() const { return *mHouseAds; }

 private:
  std::unique_ptr<services::FirebaseApp> mFirebaseApp;
  std::unique_ptr<services::CloudMessaging> mMessaging;
  std::unique_ptr<services::Analytics> mAnalytics;
  std::unique_ptr<services::LocalServerAuthCodes> mAuthCodes;
  std::unique_ptr<services::PlayGames> mPlayGames;  // hands out the codes that auth redeems
                                                    // from mAuthCodes, so both go before it
  std::unique_ptr<services::FirebaseAuth> mAuth;
  std::unique_ptr<services::RemoteConfig> mRemoteConfig;
  std::unique_ptr<services::HouseAdNetwork> mHouseAds;
  std::unique_ptr<services::RealtimeDatabase> mDatabase;
  std::unique_ptr<services::ReviewManager> mReview;
  std::unique_ptr<services::ShareSheet> mShare;
};

}  // namespace app
