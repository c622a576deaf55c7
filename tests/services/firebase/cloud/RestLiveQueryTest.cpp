// Live queries over the REST event stream: the current children first, then
// puts and patches as child events; keep-alive changes nothing; a stream cut
// in the middle of an event, a revoked sign-in and a cancel all come back
// without raising a child twice; a stream the rules keep refusing is
// reported as cancelled.

#include <gtest/gtest.h>

#include "services/firebase/cloud/CloudTestSupport.h"

namespace {

using cloudtest::CloudTest;
using services::DatabaseValue;

// Seeds three scored children on a local server, opens a listener on a top-two query and compares
// the lines the journal collects with the exact events and order expected. Data is changed only
// after the first two lines have arrived and a stream is open, so a change reaches the listener as
// a live event and not as part of the first snapshot. The helpers and the test bodies share the
// fixture's journal, listener id and server.
DatabaseValue Record(const std::string& uid, std::int64_t score) {
  return {{"user_id", uid}, {"username", "P " + uid}, {"score", score},      {"gem1", 0}, {"gem2", 0},
          {"gem3", 0},      {"timestamp", 100},       {"user_photo_url", ""}};
}

class RestLiveQuery : public CloudTest {
 protected:
  // The base SetUp comes first because the next line already uses server. Scores 10, 20 and 30 put
  // b and c in the top two and leave a below them.
  void SetUp() override {
    CloudTest::SetUp();
    server->SetNode("all_scores", {{"a", Record("a", 10)}, {"b", Record("b", 20)}, {"c", Record("c", 30)}});
    SignInAndOpenDatabase();
  }
  // An ASSERT leaves only this helper, not the calling test; the caller's own wait for lines then
  // stops the test.
  void Watch(const services::Query& query) {
    id = query.AddChildListener(journal.Listener());
    ASSERT_NE(id, 0u);
  }
  // Waits for exactly this many streams, so an old stream still open beside a new one does not
  // count as success.
  bool WaitForStreams(int count) {
    return PumpUntil([&] { return server->OpenStreams() == count; });
  }
  services::Query TopTwo() { return database->GetReference("all_scores").OrderByChild("score").LimitToLast(2); }

  dbtest::EventJournal journal;
  services::ListenerId id = 0;
};

TEST_F(RestLiveQuery, CurrentChildrenArriveFirstThenChangesAsTheyHappen) {
  Watch(TopTwo());
  ASSERT_TRUE(journal.WaitForLines(2));
  // A line names the sibling that precedes the child in query order; nothing after "after " means
  // the child is first.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"added b after ", "added c after b"}));
  ASSERT_TRUE(WaitForStreams(1));
  server->SetNode("all_scores/d", Record("d", 25));  // enters, b leaves the top two
  ASSERT_TRUE(journal.WaitForLines(4));
  // The scores are now 20, 25 and 30, so the limit keeps d and c. The removal is raised first,
  // which leaves d without a predecessor.
  EXPECT_EQ(std::vector<std::string>(journal.lines.begin() + 2, journal.lines.end()),
            (std::vector<std::string>{"removed b", "added d after "}));
  server->SetNode("all_scores/c/score", 31);
  ASSERT_TRUE(journal.WaitForLines(5));
  EXPECT_EQ(journal.lines.back(), "changed c after d");
}

TEST_F(RestLiveQuery, AServerIgnoringTheQueryStillYieldsOnlyTheQuerysChildren) {
  server->switches().ignoreQueryParameters = true;  // the stream sends the whole node
  Watch(TopTwo());
  ASSERT_TRUE(journal.WaitForLines(2));
  ASSERT_TRUE(WaitForStreams(1));
  server->SetNode("all_scores/z", Record("z", 1));  // far below the top two: nothing to tell
  server->SetNode("all_scores/c/score", 33);        // a marker that comes after it
  // Silence cannot be waited for, so the wait is for the marker's line; a line for z would make
  // the exact list differ.
  ASSERT_TRUE(journal.WaitForLines(3));
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"added b after ", "added c after b", "changed c after b"}));
}

TEST_F(RestLiveQuery, PatchEventsAreAppliedLikePuts) {
  server->switches().changesAsPatch = true;
  Watch(TopTwo());
  ASSERT_TRUE(journal.WaitForLines(2));
  ASSERT_TRUE(WaitForStreams(1));
  server->SetNode("all_scores/e", Record("e", 99));
  ASSERT_TRUE(journal.WaitForLines(4));
  // 99 is above c's 30, so e is placed after c and b with 20 drops out.
  EXPECT_EQ(std::vector<std::string>(journal.lines.begin() + 2, journal.lines.end()),
            (std::vector<std::string>{"removed b", "added e after c"}));
}

TEST_F(RestLiveQuery, KeepAliveChangesNothing) {
  Watch(TopTwo());
  ASSERT_TRUE(journal.WaitForLines(2));
  ASSERT_TRUE(WaitForStreams(1));
  // The blank line completes the event. Taking its null for the node's value would show up as
  // extra lines for b and c, which the size check would catch.
  server->SendOnStreams("event: keep-alive\ndata: null\n\n");
  server->SetNode("all_scores/c/score", 32);  // a marker that comes after it
  ASSERT_TRUE(journal.WaitForLines(3));
  EXPECT_EQ(journal.lines.back(), "changed c after b");
  EXPECT_EQ(journal.lines.size(), 3u);
}

TEST_F(RestLiveQuery, AStreamCutMidEventReconnectsWithoutRaisingKnownChildrenAgain) {
  Watch(TopTwo());
  ASSERT_TRUE(journal.WaitForLines(2));
  ASSERT_TRUE(WaitForStreams(1));
  // The text stops inside a JSON name and has no closing blank line, so /zz must never reach the
  // journal.
  server->DropStreams("event: put\ndata: {\"path\":\"/zz\",\"da");
  // While it is away, c changes; the resynchronising put tells only that.
  server->SetNode("all_scores/c/score", 35);
  ASSERT_TRUE(journal.WaitForLines(3));
  ASSERT_TRUE(WaitForStreams(1));
  server->SetNode("all_scores/f", Record("f", 50));
  ASSERT_TRUE(journal.WaitForLines(5));
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"added b after ", "added c after b", "changed c after b",
                                                     "removed b", "added f after c"}));
  EXPECT_TRUE(mLog.Contains("dropped"));
  EXPECT_TRUE(journal.cancellations.empty());
}

TEST_F(RestLiveQuery, ARevokedSignInIsRenewedAndTheQueryWatchedAgain) {
  Watch(TopTwo());
  ASSERT_TRUE(journal.WaitForLines(2));
  ASSERT_TRUE(WaitForStreams(1));
  server->ExpireAllTokens();
  // The stream count alone could still include the stream opened with the old token, so the
  // refresh has to be seen as well.
  ASSERT_TRUE(PumpUntil([&] { return server->Refreshes() == 1 && server->OpenStreams() == 1; }));
  server->SetNode("all_scores/c/score", 40);
  ASSERT_TRUE(journal.WaitForLines(3));
  EXPECT_EQ(journal.lines.back(), "changed c after b");
  EXPECT_EQ(server->Refreshes(), 1);
}

TEST_F(RestLiveQuery, AServerStoppedAndStartedAgainIsWatchedAgain) {
  Watch(TopTwo());
  ASSERT_TRUE(journal.WaitForLines(2));
  ASSERT_TRUE(WaitForStreams(1));
  server->Stop();
  server->Start();
  ASSERT_TRUE(WaitForStreams(1));
  server->SetNode("all_scores/g", Record("g", 70));
  ASSERT_TRUE(journal.WaitForLines(4));
  EXPECT_EQ(std::vector<std::string>(journal.lines.begin() + 2, journal.lines.end()),
            (std::vector<std::string>{"removed b", "added g after c"}));
}

TEST_F(RestLiveQuery, AStreamCancelledOverAndOverIsReportedCancelled) {
  Watch(TopTwo());
  ASSERT_TRUE(journal.WaitForLines(2));
  for (int i = 0; i < 3; ++i) {
    // Each round needs an open stream to cancel. A client that gives up before the third round
    // fails here, and i tells which round it was.
    ASSERT_TRUE(WaitForStreams(1)) << i;
    server->CancelStreams();
    ASSERT_TRUE(PumpUntil([&] { return server->OpenStreams() == 0 || !journal.cancellations.empty(); }));
  }
  ASSERT_TRUE(PumpUntil([&] { return !journal.cancellations.empty(); }));
  EXPECT_EQ(journal.cancellations[0], "PermissionDenied: Permission denied");
}

TEST_F(RestLiveQuery, NoEventAfterTheListenerWasRemoved) {
  Watch(TopTwo());
  ASSERT_TRUE(journal.WaitForLines(2));
  ASSERT_TRUE(WaitForStreams(1));
  // The query is built anew, so removal has to work from the id and not from the object that added
  // the listener.
  TopTwo().RemoveChildListener(id);
  server->SetNode("all_scores/h", Record("h", 80));
  ASSERT_TRUE(PumpUntil([&] { return server->OpenStreams() == 0; }));
  // Runs whatever is still queued for the main thread, so a late event would be in the journal
  // before its size is checked.
  engine::MainThreadDispatcher::Instance().RunPending();
  EXPECT_EQ(journal.lines.size(), 2u);
}

}  // namespace
