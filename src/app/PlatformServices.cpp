/*
 * Builds the game's service objects from the configuration and publishes them as the default
 * instances that the rest of the game looks up. Settings pass through three steps: they are
 * defined on an empty Config, the file is loaded, and then they are either applied to the game's
 * static settings or read by the PlatformServices constructor. That constructor owns what it makes
 * and hands out raw pointers, which the destructor withdraws before the objects go.
 */
#include "app/PlatformServices.h"

#include "achievements/GameAchievementIds.h"
#include "ads/AdSettings.h"
#include "content/ContentSettings.h"
#include "engine/AtomicFile.h"
#include "engine/Config.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "services/LocalServerAuthCodes.h"
#include "services/firebase/analytics/AnalyticsSettings.h"
#include "services/firebase/analytics/EmbeddedAnalytics.h"
#include "services/firebase/app/EmbeddedFirebaseApp.h"
#include "services/firebase/app/FirebaseAppSettings.h"
#include "services/firebase/auth/AuthSettings.h"
#include "services/firebase/auth/EmbeddedFirebaseAuth.h"
#include "services/firebase/database/RealtimeDatabase.h"
#include "services/firebase/database/RealtimeDatabaseSettings.h"
#include "services/firebase/messaging/EmbeddedCloudMessaging.h"
#include "services/firebase/messaging/MessagingSettings.h"
#include "services/firebase/remoteconfig/EmbeddedRemoteConfig.h"
#include "services/firebase/remoteconfig/RemoteConfigSettings.h"
#include "services/firebase/rest/CloudSettings.h"
#include "services/mobileads/HouseAdFrameDriver.h"
#include "services/mobileads/HouseAdNetwork.h"
#include "services/mobileads/MobileAdsSettings.h"
#include "services/playgames/EmbeddedPlayGames.h"
#include "services/playgames/PlayGamesSettings.h"
#include "services/review/StoreLinkReviewManager.h"
#include "services/review/StoreListing.h"
#include "services/share/ClipboardShareSheet.h"
#include "shell/leaderboard/UserScore.h"
#include "signin/SigninSettings.h"

namespace app {

// Has to run before Config::Load, as main does it. Each module defines its own keys, so a new
// module with settings needs a line here as well.
void DefineAllSettings(engine::Config& config) {
  engine::DefineEngineSettings(config);
  services::DefineFirebaseAppSettings(config);
  services::DefineMessagingSettings(config);
  services::DefineAnalyticsSettings(config);
  services::DefineAuthSettings(config);
  services::DefinePlayGamesSettings(config);
  services::GameAchievementIds::DefineSettings(config);
  services::DefineRemoteConfigSettings(config);
  services::DefineMobileAdsSettings(config);
  services::DefineRealtimeDatabaseSettings(config);
  services::DefineCloudSettings(config);
  services::DefineReviewSettings(config);
  services::DefineStoreListingSettings(config);
  DefineContentSettings(config);
  DefineAdSettings(config);
  DefineSigninSettings(config);
}

namespace {
// Returns a reference to the pointer, so the constructor and destructor can assign through it
// while Current() only reads. It is null until a PlatformServices has been made.
PlatformServices*& CurrentServices() {
  static PlatformServices* current = nullptr;
  return current;
}
}  // namespace

PlatformServices* PlatformServices::Current() { return CurrentServices(); }

// These four groups live in static settings and need no PlatformServices; the other services read
// theirs through FromConfig or a Create function in the constructor below.
void ApplyGameSettings(const engine::Config& config) {
  ContentSettings::ApplyConfig(config);
  AdSettings::ApplyConfig(config);
  SigninSettings::ApplyConfig(config);
  services::StoreListing::ApplyConfig(config);
}

// Works in three stages: clean the data folder, make the services in the order their dependencies
// ask for, then publish them.
PlatformServices::PlatformServices(const engine::Config& config) {
  // Messaging, analytics, Play Games and auth all get this one path, so a DataFolder override has
  // to be set before the constructor runs.
  const auto data = engine::DataFolder::Path();
  // What a kill in the middle of a write left behind, before anyone reads.
  engine::AtomicFile::RemoveStrayTemporaryFiles(data);
  mFirebaseApp = std::make_unique<services::EmbeddedFirebaseApp>(services::FirebaseAppSettings::FromConfig(config));
  mMessaging = std::make_unique<services::EmbeddedCloudMessaging>(services::MessagingSettings::FromConfig(config), data);
  mAnalytics = std::make_unique<services::EmbeddedAnalytics>(services::AnalyticsSettings::FromConfig(config), data);
  // Play Games and auth both take this object by dereferencing the pointer, so it has to exist
  // before either is made.
  mAuthCodes = std::make_unique<services::LocalServerAuthCodes>();
  // The game's achievements with their configured ids are what Play Games defines.
  mPlayGames = std::make_unique<services::EmbeddedPlayGames>(
      services::PlayGamesSettings::FromConfig(config, services::GameAchievementIds::ApplyConfig(config)), data,
      *mAuthCodes);
  // Passed to CreateFirebaseAuth and then to CreateRealtimeDatabase, which is why auth is made
  // before the database. The database is also declared after auth and so is destroyed first.
  services::IdTokenSource* tokens = nullptr;
  mAuth = services::CreateFirebaseAuth(config, data, *mAuthCodes, tokens);
  mRemoteConfig = std::make_unique<services::EmbeddedRemoteConfig>(services::RemoteConfigSettings::FromConfig(config));
  mHouseAds = std::make_unique<services::HouseAdNetwork>(services::HouseAdSettings::FromConfig(config));
  // A leaderboard record's members go out in the order the game writes them.
  mDatabase = services::CreateRealtimeDatabase(
      config, tokens,
      {UserScore::kUserIdMember, UserScore::kUsernameMember, UserScore::kScoreMember, UserScore::kGem1Member,
       UserScore::kGem2Member, UserScore::kGem3Member, UserScore::kTimestampMember, UserScore::kUserPicMember,
       UserScore::kOtherDataMember});
  mReview = std::make_unique<services::StoreLinkReviewManager>(services::ReviewSettings::FromConfig(config));
  mShare = std::make_unique<services::ClipboardShareSheet>();

  // Publishing waits until every service exists: if making one throws, the destructor does not
  // run, and no default instance may be left pointing at a destroyed member. The members keep the
  // ownership; the setters get plain pointers.
  services::FirebaseApp::SetDefaultInstance(mFirebaseApp.get());
  services::CloudMessaging::SetDefaultInstance(mMessaging.get());
  services::Analytics::SetDefaultInstance(mAnalytics.get());
  services::PlayGames::SetDefaultInstance(mPlayGames.get());
  services::FirebaseAuth::SetDefaultInstance(mAuth.get());
  services::RemoteConfig::SetDefaultInstance(mRemoteConfig.get());
  services::MobileAds::SetDefaultInstance(mHouseAds.get());
  services::ReviewManager::SetDefaultInstance(mReview.get());
  services::ShareSheet::SetDefaultInstance(mShare.get());
  CurrentServices() = this;
  // House ads load and count down frame by frame.
  if (engine::Engine::HasCurrent()) engine::Engine::Current().System<services::HouseAdFrameDriver>().Drive(mHouseAds.get());
}

// The body runs while all members are still alive, so the shared pointers are cleared first and
// the objects destroyed afterwards, in reverse order of declaration. The callers shut the world
// down before this, because the scene still uses the services.
PlatformServices::~PlatformServices() {
  if (CurrentServices() == this) CurrentServices() = nullptr;
  // The driver was given a raw pointer to the house ads and has to let go of it before they are
  // destroyed.
  if (engine::Engine::HasCurrent()) engine::Engine::Current().System<services::HouseAdFrameDriver>().Drive(nullptr);
  // Unlike the check on CurrentServices, these calls do not ask whose instance is installed. One
  // PlatformServices therefore has to be gone before the next is made, as the autoplay's restart
  // does it.
  services::ShareSheet::SetDefaultInstance(nullptr);
  services::ReviewManager::SetDefaultInstance(nullptr);
  services::MobileAds::SetDefaultInstance(nullptr);
  services::RemoteConfig::SetDefaultInstance(nullptr);
  services::FirebaseAuth::SetDefaultInstance(nullptr);
  services::PlayGames::SetDefaultInstance(nullptr);
  services::Analytics::SetDefaultInstance(nullptr);
  services::CloudMessaging::SetDefaultInstance(nullptr);
  services::FirebaseApp::SetDefaultInstance(nullptr);
}

}  // namespace app
