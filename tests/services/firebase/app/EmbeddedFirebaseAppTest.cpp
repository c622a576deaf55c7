/*
 * Checks the path from a configured status name to the status the app reports. The answer travels
 * through the main-thread dispatcher, so a test must run the pending work before it looks at the
 * arrival.
 */
#include <gtest/gtest.h>

#include "engine/Config.h"
#include "services/firebase/ServiceTestSupport.h"
#include "services/firebase/app/EmbeddedFirebaseApp.h"

namespace services {
namespace {

using testing::Arrival;

class EmbeddedFirebaseAppTest : public testing::ServiceTest {
 protected:
  static FirebaseAppSettings Configured(const std::string& status) {
    engine::Config config;
    // Defines the settings with their defaults first; the status is then set over the default.
    DefineFirebaseAppSettings(config);
    config.SetString("firebase_dependency_status", status);
    return FirebaseAppSettings::FromConfig(config);
  }
};

TEST_F(EmbeddedFirebaseAppTest, ReportsAvailableOnTheMainThreadAfterTheCallNotDuringIt) {
  engine::Config config;
  DefineFirebaseAppSettings(config);
  EmbeddedFirebaseApp app{FirebaseAppSettings::FromConfig(config)};
  Arrival<DependencyStatus> arrival;
  app.CheckAndFixDependenciesAsync(arrival.Callback());
  // The callback must wait for the dispatcher, so the caller can finish its own set-up before the
  // answer comes.
  EXPECT_FALSE(arrival.Arrived());
  engine::MainThreadDispatcher::Instance().RunPending();
  ASSERT_EQ(arrival.calls, 1);
  EXPECT_EQ(arrival.thread, mMainThread);
  ASSERT_TRUE(arrival.result->IsCompleted());
  EXPECT_EQ(arrival.result->value, DependencyStatus::Available);
}

TEST_F(EmbeddedFirebaseAppTest, ReportsTheConfiguredFailure) {
  const struct {
    const char* configured;
    DependencyStatus reported;
  } cases[] = {
      {"UnavailableMissing", DependencyStatus::UnavailableMissing},
      {"UnavailableUpdateRequired", DependencyStatus::UnavailableUpdateRequired},
      {"UnavailableOther", DependencyStatus::UnavailableOther},
      {"available", DependencyStatus::UnavailableOther},  // names are exact
      {"broken", DependencyStatus::UnavailableOther},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.configured);
    EmbeddedFirebaseApp app{Configured(c.configured)};
    // A new arrival for each case, so Await cannot be satisfied by the previous case's answer.
    Arrival<DependencyStatus> arrival;
    app.CheckAndFixDependenciesAsync(arrival.Callback());
    Await(arrival);
    EXPECT_EQ(arrival.result->value, c.reported);
  }
  // An unknown name is reported as UnavailableOther, and the log line keeps the misspelt setting
  // visible.
  EXPECT_TRUE(mLog.Contains("unknown firebase_dependency_status \"broken\""));
}

TEST(DependencyStatusTest, EveryNameReadsBackAsItsStatus) {
  // Relies on the statuses being numbered from 0 without gaps and UnavailableOther being last; a
  // status added after it would go unchecked.
  for (int value = 0; value <= static_cast<int>(DependencyStatus::UnavailableOther); ++value) {
    const auto status = static_cast<DependencyStatus>(value);
    EXPECT_EQ(DependencyStatusFromName(DependencyStatusName(status)), status) << value;
  }
  EXPECT_EQ(DependencyStatusName(DependencyStatus::Available), "Available");
  EXPECT_FALSE(DependencyStatusFromName(""));
}

}  // namespace
}  // namespace services
