#pragma once
// In-app review: ask the store for a review flow, then launch it; the store
// decides whether the player actually sees a rating card, and says nothing
// about what the player did. Completions reach the caller on the main
// thread.

#include <string>

#include "services/Task.h"

namespace services {

// A review flow handed out by RequestReviewFlow, good for one launch.
struct ReviewInfo {
  std::string flowId;
};

class ReviewManager {
 public:
  virtual ~ReviewManager() = default;

  virtual void RequestReviewFlow(TaskCallback<ReviewInfo> done) = 0;
  virtual void LaunchReviewFlow(const ReviewInfo& flow, TaskCallback<NoValue> done) = 0;

  // The instance the game talks to: the one installed by the application
  // (not owned), or else an embedded one that opens no page.
  static ReviewManager& DefaultInstance();
  static void SetDefaultInstance(ReviewManager* instance);
};

}  // namespace services
