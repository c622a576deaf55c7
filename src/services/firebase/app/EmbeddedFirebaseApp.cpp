/*
 * Logs the configured status at once and posts it to the main thread; even an unavailable status
 * travels as a Success result.
 */
#include "services/firebase/app/EmbeddedFirebaseApp.h"

#include "engine/Log.h"

namespace services {

void EmbeddedFirebaseApp::CheckAndFixDependenciesAsync(TaskCallback<DependencyStatus> done) {
  engine::Log::Info("FirebaseApp: dependency check: " + DependencyStatusName(mSettings.reportedStatus));
  CompleteOnMainThread(std::move(done), TaskResult<DependencyStatus>::Success(mSettings.reportedStatus));
}

}  // namespace services
