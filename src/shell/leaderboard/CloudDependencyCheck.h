#pragma once
// The cloud services' dependency check, shared by everything in one engine
// that needs the cloud (the game controller at start-up, the leaderboard):
// the first request starts the check, requests made while it runs are
// answered with its result, later ones get the stored status at once.
// One per engine (engine::Engine::System<CloudDependencyCheck>()), so each
// test's engine checks afresh. Main thread only.

#include <functional>
#include <optional>
#include <vector>

#include "engine/EngineSystem.h"
#include "services/firebase/app/DependencyStatus.h"

namespace services {
class FirebaseApp;
}

class CloudDependencyCheck : public engine::EngineSystem {
 public:
  using StatusCallback = std::function<void(services::DependencyStatus)>;

  // `app`: the check to run; none: the installed default instance.
  void RequestStatus(StatusCallback answer, services::FirebaseApp* app = nullptr);
  std::optional<services::DependencyStatus> storedStatus() const { return mStatus; }

  void OnFrame(engine::FramePhase) override {}

 private:
  void Finish(services::DependencyStatus status);

  std::optional<services::DependencyStatus> mStatus;
  bool mChecking = false;
  std::vector<StatusCallback> mWaiting;
};
