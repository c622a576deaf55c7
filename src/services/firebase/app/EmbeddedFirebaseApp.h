#pragma once
// The dependency check on this machine: nothing needs fixing, so it reports
// the configured status (Available unless a failure is configured). Like
// the phone's check it never answers within the call: the result arrives on
// the main thread at the start of the next frame.

#include "services/firebase/app/FirebaseApp.h"
#include "services/firebase/app/FirebaseAppSettings.h"

namespace services {

class EmbeddedFirebaseApp : public FirebaseApp {
 public:
  explicit EmbeddedFirebaseApp(FirebaseAppSettings settings) : mSettings(settings) {}

  void CheckAndFixDependenciesAsync(TaskCallback<DependencyStatus> done) override;

 private:
  const FirebaseAppSettings mSettings;
};

}  // namespace services
