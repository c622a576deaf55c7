/*
 * Treats a review flow as a ticket: a request issues a numbered id and keeps it in the open set,
 * and a launch must use up that id before the store page opens. Refusals and successes both go
 * through CompleteOnMainThread, so a caller handles them in one callback.
 */
#include "services/review/StoreLinkReviewManager.h"

#include <memory>

#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/Log.h"
#include "engine/SingleInstance.h"
#include "services/review/StoreListing.h"

namespace services {

namespace {

constexpr const char* kAvailable = "review_available";
constexpr int kNoReviewError = 1;
constexpr int kInvalidFlowError = 2;

}  // namespace

ReviewManager& ReviewManager::DefaultInstance() {
  return engine::SingleInstance<ReviewManager>::Get(
      [] { return std::make_unique<StoreLinkReviewManager>(ReviewSettings{}); });
}

void ReviewManager::SetDefaultInstance(ReviewManager* instance) {
  engine::SingleInstance<ReviewManager>::PutInPlace(instance);
}

void DefineReviewSettings(engine::Config& config) {
  config.DefineBool(kAvailable, true, "Whether the store offers an in-app review (off: every review request fails)");
}

ReviewSettings ReviewSettings::FromConfig(const engine::Config& config) { return {config.GetBool(kAvailable)}; }

void StoreLinkReviewManager::RequestReviewFlow(TaskCallback<ReviewInfo> done) {
  if (!mSettings.available) {
    CompleteOnMainThread(std::move(done), TaskResult<ReviewInfo>::Failure(kNoReviewError, "no review on this store"));
    return;
  }
  // Counting up from 1 gives "review-flow-1", then "review-flow-2", so one manager does not issue
  // the same id twice in a run.
  ReviewInfo flow{"review-flow-" + std::to_string(mNextFlow++)};
  // The id has to be stored before flow is moved from in the completion below.
  mOpenFlows.insert(flow.flowId);
  CompleteOnMainThread(std::move(done), TaskResult<ReviewInfo>::Success(std::move(flow)));
}

void StoreLinkReviewManager::LaunchReviewFlow(const ReviewInfo& flow, TaskCallback<NoValue> done) {
  // Erasing is both check and use: 0 removed means the id was not issued here or was already
  // launched, so no page opens.
  if (mOpenFlows.erase(flow.flowId) == 0) {
    CompleteOnMainThread(std::move(done), TaskResult<NoValue>::Failure(kInvalidFlowError, "not a flow of this store"));
    return;
  }
  engine::Application::OpenURL(StoreListing::PageUrl());
  engine::Log::Info("ReviewManager: review flow " + flow.flowId + " launched");
  CompleteOnMainThread(std::move(done), TaskResult<NoValue>::Success({}));
}

}  // namespace services
