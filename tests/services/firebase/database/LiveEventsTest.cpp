// Live child events on a watched query: from this service's writes, from a
// second service on the same file (another game process), and none after
// the listener was removed.

#include <gtest/gtest.h>

#include "services/firebase/database/DatabaseTestSupport.h"

using services::DatabaseValue;

namespace {

// Every test starts from the same stored board, u1 10, u2 20 and u3 5, so by score the order is
// u3, u1, u2. The members build on one another from top to bottom: file needs folder, database
// needs file, scores needs database. Keep that order; it also destroys the service before its
// folder.
class RealtimeDatabaseLiveEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dbtest::WriteNow(scores, DatabaseValue::parse(R"({"u1": {"score": 10}, "u2": {"score": 20},
                                          "u3": {"score": 5}})"))
                    .IsCompleted());
  }
  services::DatabaseReference Score(const std::string& user) { return scores.Child(user).Child("score"); }

  dbtest::QuietLog log;
  dbtest::TempFolder folder;
  std::filesystem::path file = folder.Path() / "board.sqlite";
  std::unique_ptr<services::SqliteRealtimeDatabase> database = dbtest::OpenDatabase(file);
  services::DatabaseReference scores = database->GetReference("all_scores");
  dbtest::EventJournal journal;
};

}  // namespace

TEST_F(RealtimeDatabaseLiveEvents, CurrentChildrenArriveFirstAsAddedInQueryOrder) {
  // The range includes its start: u1 with exactly 10 is in and u3 with 5 is out, so two lines are
  // the full answer.
  const auto id = scores.OrderByChild("score").StartAt(10).AddChildListener(journal.Listener());
  EXPECT_NE(id, 0u);
  ASSERT_TRUE(journal.WaitForLines(2));
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"added u1 after ", "added u2 after u1"}));
}

TEST_F(RealtimeDatabaseLiveEvents, OwnWritesRaiseAddedChangedAndRemoved) {
  scores.OrderByChild("score").StartAt(10).AddChildListener(journal.Listener());
  ASSERT_TRUE(journal.WaitForLines(2));
  journal.lines.clear();

  struct Step {
    const char* name;
    services::DatabaseReference target;
    DatabaseValue value;
    std::vector<std::string> events;
  };
  // The steps build on each other, so their order matters. The range grows from u1 10, u2 20 to u1
  // 10, u4 15, u2 20; u4 then becomes 16 and keeps its place, u2 drops to 1 and leaves, and u3 at
  // 99 lands behind u4. Removing u1 makes u4 the first child, yet no event is expected for u4, as
  // its own value did not change.
  const Step steps[] = {
      {"a new child enters between two", scores.Child("u4"), {{"score", 15}}, {"added u4 after u1"}},
      {"a member of a child changes", Score("u4"), 16, {"changed u4 after u1"}},
      {"a child moves below the range", Score("u2"), 1, {"removed u2"}},
      {"a child rises into the range", Score("u3"), 99, {"added u3 after u4"}},
      {"a child is removed", scores.Child("u1"), nullptr, {"removed u1"}},
      {"a write outside the query", database->GetReference("settings/x"), 1, {}},
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(dbtest::WriteNow(step.target, step.value).IsCompleted()) << step.name;
    // Events of a write are posted before its completion, so they have all arrived now.
    EXPECT_EQ(journal.lines, step.events) << step.name;
    journal.lines.clear();
  }
}

TEST_F(RealtimeDatabaseLiveEvents, LimitedQueryReportsTheChildThatIsPushedOut) {
  scores.OrderByChild("score").LimitToLast(2).AddChildListener(journal.Listener());
  ASSERT_TRUE(journal.WaitForLines(2));
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"added u1 after ", "added u2 after u1"}));
  journal.lines.clear();

  // The limit holds u1 10 and u2 20. A score of 50 makes the last two u2 and u9, so one write
  // gives two events, with the Removed expected before the Added.
  ASSERT_TRUE(dbtest::WriteNow(scores.Child("u9"), {{"score", 50}}).IsCompleted());
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"removed u1", "added u9 after u2"}));
}

TEST_F(RealtimeDatabaseLiveEvents, WritesOfAnotherServiceOnTheSameFileAreNoticed) {
  scores.OrderByChild("score").StartAt(10).AddChildListener(journal.Listener());
  ASSERT_TRUE(journal.WaitForLines(2));
  journal.lines.clear();

  // Another game process: its own service, connection and worker on the same file.
  auto other = dbtest::OpenDatabase(file);
  ASSERT_TRUE(dbtest::WriteNow(other->GetReference("all_scores/remote"), {{"score", 12}}).IsCompleted());
  // Completion of the other service's write says nothing about this service's events, so the test
  // has to wait here, unlike after its own writes.
  ASSERT_TRUE(journal.WaitForLines(1));
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"added remote after u1"}));

  ASSERT_TRUE(dbtest::WriteNow(other->GetReference("all_scores/u2/score"), 25).IsCompleted());
  // The journal was not cleared, so the count includes the earlier line. The order is now u1 10,
  // remote 12, u2 25.
  ASSERT_TRUE(journal.WaitForLines(2));
  EXPECT_EQ(journal.lines.back(), "changed u2 after remote");
}

TEST_F(RealtimeDatabaseLiveEvents, RemovedListenerHearsNothingMore) {
  const auto query = scores.OrderByChild("score");
  const auto removed = query.AddChildListener(journal.Listener());
  dbtest::EventJournal stillListening;
  query.AddChildListener(stillListening.Listener());
  ASSERT_TRUE(journal.WaitForLines(3));
  ASSERT_TRUE(stillListening.WaitForLines(3));
  query.RemoveChildListener(removed);

  ASSERT_TRUE(dbtest::WriteNow(scores.Child("u5"), {{"score", 1}}).IsCompleted());
  EXPECT_EQ(stillListening.lines.size(), 4u);  // the write did raise an event ...
  EXPECT_EQ(journal.lines.size(), 3u);         // ... but not for the removed listener
}

TEST_F(RealtimeDatabaseLiveEvents, EventsAlreadyOnTheWayAreDroppedWhenTheListenerIsRemoved) {
  const auto query = scores.OrderByChild("score");
  services::ListenerId id = 0;
  int heard = 0;
  services::ChildListener listener;
  listener.onChildAdded = [&](const services::ChildEvent&) {
    ++heard;
    query.RemoveChildListener(id);  // the other two Added events were posted already
  };
  // The callback reads id through its reference, so it must not run before this assignment;
  // otherwise it would ask to remove listener 0.
  id = query.AddChildListener(listener);
  dbtest::EventJournal witness;  // added after, so its events come after the first listener's
  query.AddChildListener(witness.Listener());
  // Once the witness has its three lines, the first listener's three events have had their turn
  // too, so a count of 1 means two were dropped rather than late.
  ASSERT_TRUE(witness.WaitForLines(3));
  EXPECT_EQ(heard, 1);
}

TEST_F(RealtimeDatabaseLiveEvents, RefusedQueryCancelsTheListener) {
  const auto id = scores.OrderByChild("score").LimitToFirst(0).AddChildListener(journal.Listener());
  EXPECT_EQ(id, 0u);
  ASSERT_TRUE(dbtest::PumpUntil([&] { return !journal.cancellations.empty(); }));
  // rfind with start position 0 can match at the very beginning and nowhere else, so this tests a
  // prefix and leaves the rest of the message free.
  EXPECT_EQ(journal.cancellations.front().rfind("InvalidQuery", 0), 0u);
  EXPECT_TRUE(journal.lines.empty());
}
