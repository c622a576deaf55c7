#pragma once
// The desktop's in-app review: there is no rating card to show over the
// game, so launching the flow opens the game's page in the store, where a
// rating is left (StoreListing). A flow is handed out once per request; a launched flow
// cannot be launched again. "review_available" off makes every request
// fail, as a store that offers no review does.

#include <set>
#include <string>

#include "services/review/ReviewManager.h"

namespace engine {
class Config;
}

namespace services {

struct ReviewSettings {
  bool available = true;

  static ReviewSettings FromConfig(const engine::Config& config);
};

// "review_available".
void DefineReviewSettings(engine::Config& config);

class StoreLinkReviewManager : public ReviewManager {
 public:
  explicit StoreLinkReviewManager(ReviewSettings settings) : mSettings(std::move(settings)) {}

  void RequestReviewFlow(TaskCallback<ReviewInfo> done) override;
  void LaunchReviewFlow(const ReviewInfo& flow, TaskCallback<NoValue> done) override;

 private:
  ReviewSettings mSettings;
  int mNextFlow = 1;
  std::set<std::string> mOpenFlows;  // handed out and not yet launched
};

}  // namespace services
