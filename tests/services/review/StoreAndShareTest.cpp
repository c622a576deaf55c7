// The store page, the desktop's review flow and its share sheet.

#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "services/review/StoreLinkReviewManager.h"
#include "services/review/StoreListing.h"
#include "services/share/ClipboardShareSheet.h"

namespace services {
namespace {

// The application, store listing, main-thread queue and log switch are reached through static
// calls and outlive a test, so the fixture sets them up before each test and puts them back
// afterwards.
class StoreAndShareTest : public ::testing::Test {
 protected:
  StoreAndShareTest() {
    engine::Log::SetStderrEnabled(false);
    engine::Application::Reset();
    // With launching off, opening the store page starts no browser; the tests read the address
    // from LastOpenedURL instead.
    engine::Application::SetUrlLaunchEnabled(false);
  }
  ~StoreAndShareTest() override {
    StoreListing::Reset();
    // A test may have installed a writer that captures its own local variables, which are gone by
    // now.
    engine::Application::SetClipboardWriter(nullptr);
    engine::Application::Reset();
    // Callbacks left in the queue are dropped, not run, because they may refer to locals of the
    // finished test.
    engine::MainThreadDispatcher::Instance().Discard();
    engine::Log::SetStderrEnabled(true);
  }
  // Answers from the review manager wait in the dispatcher's queue until a test calls this, which
  // lets a test look at the state before and after delivery.
  static void RunMainThreadWork() { engine::MainThreadDispatcher::Instance().RunPending(); }
  engine::ScopedLogCapture log;
};

TEST_F(StoreAndShareTest, OnlyAPackageIdCanNameTheStorePage) {
  // The id ends up in the query of the page address, so a character with a meaning there must be
  // refused: "com.example&id=other" would add a second id parameter.
  const struct {
    std::string id;
    bool accepted;
  } cases[] = {
      {"com.trivora.indiamap", true},
      {"org.example.map_game2", true},
      {"", false},
      {"com.example/../../evil", false},
      {"com.example&id=other", false},
      {"com.example game", false},
      {".leading.dot", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Without this, a refused id would be checked against the id accepted in the row before, not
    // against the default.
    StoreListing::Reset();
    EXPECT_EQ(StoreListing::SetPackageId(c.id), c.accepted);
    EXPECT_EQ(StoreListing::PageUrl(), "https://play.google.com/store/apps/details?id=" +
                                           (c.accepted ? c.id : std::string(StoreListing::kDefaultPackageId)));
    // The captured log is not cleared between rows, so accepted ids must stay above the refused
    // ones: after the first refusal its line remains in the log.
    EXPECT_EQ(log.Contains("is not a package id"), !c.accepted);
  }
}

TEST_F(StoreAndShareTest, AReviewFlowOpensTheStorePageOnceAndAnUnavailableStoreGivesNone) {
  StoreLinkReviewManager review({.available = true});
  TaskResult<ReviewInfo> flow;
  bool answered = false;
  review.RequestReviewFlow([&](const TaskResult<ReviewInfo>& r) {
    flow = r;
    answered = true;
  });
  EXPECT_FALSE(answered) << "the answer comes on the main thread, later";
  RunMainThreadWork();
  ASSERT_TRUE(answered);
  ASSERT_TRUE(flow.IsCompleted());

  std::vector<TaskStatus> launches;
  const auto noteLaunch = [&](const TaskResult<NoValue>& r) { launches.push_back(r.status); };
  review.LaunchReviewFlow(flow.value, noteLaunch);
  review.LaunchReviewFlow(flow.value, noteLaunch);  // a flow is good for one launch
  review.LaunchReviewFlow(ReviewInfo{"made-up"}, noteLaunch);
  RunMainThreadWork();
  // One result for each launch, in call order: the first use completes, the second use of the same
  // flow and the invented one fail.
  EXPECT_EQ(launches, (std::vector<TaskStatus>{TaskStatus::Completed, TaskStatus::Faulted, TaskStatus::Faulted}));
  EXPECT_EQ(engine::Application::LastOpenedURL(), StoreListing::PageUrl());

  StoreLinkReviewManager none({.available = false});
  TaskResult<ReviewInfo> refused;
  none.RequestReviewFlow([&](const TaskResult<ReviewInfo>& r) { refused = r; });
  RunMainThreadWork();
  EXPECT_TRUE(refused.IsFaulted());
}

TEST_F(StoreAndShareTest, TheShareSheetPutsSubjectAndTextOnTheClipboard) {
  // The blank line is a separator, so it appears only when subject and text are both present.
  const struct {
    std::string subject, text, clipboard;
  } cases[] = {
      {"Trivora", "Find the states of India.", "Trivora\n\nFind the states of India."},
      {"", "Only a text", "Only a text"},
      {"Only a subject", "", "Only a subject"},
  };
  for (const auto& c : cases) EXPECT_EQ(ClipboardShareSheet::ClipboardText(c.subject, c.text), c.clipboard);

  std::string desktopClipboard;
  // Returning true reports that the text reached the clipboard, which selects the success line in
  // the log.
  engine::Application::SetClipboardWriter([&](const std::string& text) {
    desktopClipboard = text;
    return true;
  });
  ClipboardShareSheet sheet;
  sheet.Share("Trivora", "Find the states of India.");
  EXPECT_EQ(desktopClipboard, "Trivora\n\nFind the states of India.");
  EXPECT_TRUE(log.Contains("on the clipboard"));

  // Headless there is no clipboard: the player is not told it worked.
  engine::Application::SetClipboardWriter(nullptr);
  // Drops the lines of the first share, so the message checked below comes from the second one.
  log.sink().Clear();
  sheet.Share("Trivora", "again");
  // The text is still recorded when no writer is installed.
  EXPECT_EQ(engine::Application::LastCopiedText(), "Trivora\n\nagain");
  EXPECT_TRUE(log.Contains("no clipboard"));
}

}  // namespace
}  // namespace services
