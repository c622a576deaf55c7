// Every service's DefaultInstance() is the one single-instance pattern: an
// instance the application installs is the one the game talks to, taking it
// away brings back the embedded one, and the reset of all single instances
// forgets both.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/SingleInstance.h"
#include "services/LocalServerAuthCodes.h"
#include "services/firebase/analytics/EmbeddedAnalytics.h"
#include "services/firebase/app/EmbeddedFirebaseApp.h"
#include "services/firebase/auth/EmbeddedFirebaseAuth.h"
#include "services/firebase/messaging/EmbeddedCloudMessaging.h"
#include "services/firebase/remoteconfig/EmbeddedRemoteConfig.h"
#include "services/mobileads/HouseAdNetwork.h"
#include "services/playgames/EmbeddedPlayGames.h"
#include "services/review/StoreLinkReviewManager.h"
#include "services/share/ClipboardShareSheet.h"

namespace services {
namespace {

// What the steps saw, as text: "installed", "embedded", "the same embedded",
// "a new embedded".
struct Sighting {
  std::string installed;
  std::string afterTakingAway;
  std::string afterReset;
};

struct ServiceCase {
  const char* name;
  // Runs the steps for one service, with an installed instance made by the case.
  std::function<Sighting()> look;
};

// One service's steps: install `installed`, take it away, install it again,
// reset every single instance.
template <class Service>
Sighting Look(Service& installed) {
  Sighting seen;
  Service* const embeddedBefore = &Service::DefaultInstance();
  Service::SetDefaultInstance(&installed);
  seen.installed = &Service::DefaultInstance() == &installed ? "installed" : "embedded";
  Service::SetDefaultInstance(nullptr);
  seen.afterTakingAway = &Service::DefaultInstance() == embeddedBefore ? "the same embedded" : "another";
  Service::SetDefaultInstance(&installed);
  engine::SingleInstances::ResetAll();
  Service* const afterReset = &Service::DefaultInstance();
  seen.afterReset = afterReset == &installed ? "installed" : "a new embedded";
  return seen;
}

std::filesystem::path Folder() { return engine::DataFolder::Path(); }

const std::vector<ServiceCase>& Cases() {
  static const std::vector<ServiceCase> cases = {
      {"FirebaseApp",
       [] {
         EmbeddedFirebaseApp installed{FirebaseAppSettings{}};
         return Look<FirebaseApp>(installed);
       }},
      {"FirebaseAuth",
       [] {
         LocalServerAuthCodes codes;
         EmbeddedFirebaseAuth installed{AuthSettings{}, Folder() / "installed", codes};
         return Look<FirebaseAuth>(installed);
       }},
      {"RemoteConfig",
       [] {
         EmbeddedRemoteConfig installed{RemoteConfigSettings{}};
         return Look<RemoteConfig>(installed);
       }},
      {"CloudMessaging",
       [] {
         EmbeddedCloudMessaging installed{MessagingSettings{}, Folder() / "installed"};
         return Look<CloudMessaging>(installed);
       }},
      {"Analytics",
       [] {
         EmbeddedAnalytics installed{AnalyticsSettings{}, Folder() / "installed"};
         return Look<Analytics>(installed);
       }},
      {"ShareSheet",
       [] {
         ClipboardShareSheet installed;
         return Look<ShareSheet>(installed);
       }},
      {"ReviewManager",
       [] {
         StoreLinkReviewManager installed{ReviewSettings{}};
         return Look<ReviewManager>(installed);
       }},
      {"PlayGames",
       [] {
         LocalServerAuthCodes codes;
         EmbeddedPlayGames installed{PlayGamesSettings{}, Folder() / "installed", codes};
         return Look<PlayGames>(installed);
       }},
      {"MobileAds",
       [] {
         HouseAdNetwork installed{HouseAdSettings{}};
         return Look<MobileAds>(installed);
       }},
  };
  return cases;
}

class DefaultInstancesTest : public ::testing::TestWithParam<ServiceCase> {
 protected:
  void TearDown() override { engine::SingleInstances::ResetAll(); }
};

TEST_P(DefaultInstancesTest, InstalledThenTakenAwayThenForgottenByTheReset) {
  const Sighting seen = GetParam().look();
  EXPECT_EQ(seen.installed, "installed");
  EXPECT_EQ(seen.afterTakingAway, "the same embedded");
  EXPECT_EQ(seen.afterReset, "a new embedded");
}

INSTANTIATE_TEST_SUITE_P(Services, DefaultInstancesTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ServiceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace services
