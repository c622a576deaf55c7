/*
 * Keeps callers queued while a single check runs, then stores its status before answering them in
 * the order they asked.
 */
#include "shell/leaderboard/CloudDependencyCheck.h"

#include "services/firebase/app/FirebaseApp.h"

void CloudDependencyCheck::RequestStatus(StatusCallback answer, services::FirebaseApp* app) {
  if (mStatus) {
    if (answer) answer(*mStatus);
    return;
  }
  if (answer) mWaiting.push_back(std::move(answer));
  if (mChecking) return;
  mChecking = true;
  // Only the request that starts the check has its `app` used; queued and later callers share that
  // result.
  services::FirebaseApp& check = app ? *app : services::FirebaseApp::DefaultInstance();
  // The check always completes; a failed check is a status, not a fault.
  check.CheckAndFixDependenciesAsync([this](const services::TaskResult<services::DependencyStatus>& result) {
    // An unfinished check is stored too, so later requests get UnavailableOther without a new
    // check.
    Finish(result.IsCompleted() ? result.value : services::DependencyStatus::UnavailableOther);
  });
}

void CloudDependencyCheck::Finish(services::DependencyStatus status) {
  mStatus = status;
  mChecking = false;
  const auto waiting = std::move(mWaiting);
  mWaiting.clear();
  for (const StatusCallback& answer : waiting) answer(status);
}
