#pragma once
// The cloud services' common start-up step: checking (and, on a phone,
// fixing) what the cloud libraries need before any of them is used. The
// check reports later, on the main thread, with a DependencyStatus; the
// game starts the remote rules and the messaging handlers only when it
// reports Available.

#include "services/Task.h"
#include "services/firebase/app/DependencyStatus.h"

namespace services {

class FirebaseApp {
 public:
  virtual ~FirebaseApp() = default;

  // Main thread. The result's value is the status; the task itself always
  // completes (a failed check is a status, not a fault).
  virtual void CheckAndFixDependenciesAsync(TaskCallback<DependencyStatus> done) = 0;

  // The instance the game talks to: the one installed by the application
  // (not owned), or else an embedded one that reports Available.
  static FirebaseApp& DefaultInstance();
  static void SetDefaultInstance(FirebaseApp* instance);
};

}  // namespace services
