// Values come back from the embedded store exactly as they were written,
// and writes replace, remove and prune nodes as the cloud service does.

#include <gtest/gtest.h>

#include "services/firebase/database/DatabaseTestSupport.h"

using services::DatabaseValue;

namespace {

class RealtimeDatabaseValues : public ::testing::Test {
 protected:
  // Reads one node through the fixture's service; an empty path means the root, and a node that is
  // not there gives null. It uses EXPECT because ASSERT cannot be used in a function that returns
  // a value.
  DatabaseValue ReadValue(std::string_view path) {
    const auto result = dbtest::ReadNow(database->GetReference(path));
    EXPECT_TRUE(result.IsCompleted()) << result.error;
    return result.value.Value();
  }

  dbtest::QuietLog log;
  dbtest::TempFolder folder;
  std::unique_ptr<services::SqliteRealtimeDatabase> database = dbtest::OpenDatabase(folder.Path() / "board.sqlite");
};

}  // namespace

TEST_F(RealtimeDatabaseValues, NumbersAndTextReadBackAsWritten) {
  struct Case {
    const char* member;
    DatabaseValue value;
    const char* text;  // DataSnapshot::ValueText
    bool integer;
  };
  // The rows are chosen to be confused easily. 123 and "123" have the same text and differ in
  // type; 5.0 must not come back as the integer 5; and the two 64-bit limits must not pass through
  // a double, which would round 9223372036854775807 up to 9223372036854775808.
  const Case cases[] = {
      {"integer", 123, "123", true},
      {"digits_as_text", "123", "123", false},
      {"fraction", 1.5, "1.5", false},
      {"whole_double", 5.0, "5.0", false},
      {"smallest", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808", true},
      {"largest", std::numeric_limits<std::int64_t>::max(), "9223372036854775807", true},
      {"flag", true, "true", false},
      {"devanagari", "\xe0\xa4\x8b\xe0\xa4\xb7\xe0\xa4\xbf", "\xe0\xa4\x8b\xe0\xa4\xb7\xe0\xa4\xbf", false},
      {"zero_text", "0", "0", false},
  };
  DatabaseValue record = DatabaseValue::object();
  for (const Case& c : cases) record[c.member] = c.value;
  ASSERT_TRUE(dbtest::WriteNow(database->GetReference("all_scores/u1"), record).IsCompleted());

  const auto result = dbtest::ReadNow(database->GetReference("all_scores/u1"));
  ASSERT_TRUE(result.IsCompleted());
  for (const Case& c : cases) {
    const services::DataSnapshot member = result.value.Child(c.member);
    EXPECT_EQ(member.Value(), c.value) << c.member;
    // Equality alone is too weak here, since the numbers 5 and 5.0 compare equal; the type check
    // tells them apart.
    EXPECT_EQ(member.Value().type(), c.value.type()) << c.member;
    EXPECT_EQ(member.Value().is_number_integer(), c.integer) << c.member;
    EXPECT_EQ(member.ValueText(), c.text) << c.member;
  }
  EXPECT_EQ(result.value.Key(), "u1");
}

TEST_F(RealtimeDatabaseValues, MapsAreWrittenMemberByMemberAndReadAsTrees) {
  const DatabaseValue record =
      DatabaseValue::parse(R"({"user_id": "u1", "score": 40, "data": {"level": 2, "seen": {"delhi": true}}})");
  ASSERT_TRUE(dbtest::WriteNow(database->GetReference("all_scores/u1"), record).IsCompleted());

  EXPECT_EQ(ReadValue("all_scores/u1"), record);
  EXPECT_EQ(ReadValue("all_scores/u1/data/seen/delhi"), DatabaseValue(true));
  EXPECT_EQ(ReadValue(""), DatabaseValue::parse(R"({"all_scores": {"u1": {"user_id": "u1", "score": 40,
            "data": {"level": 2, "seen": {"delhi": true}}}}})"));
  const auto snapshot = dbtest::ReadNow(database->GetReference("all_scores/u1")).value;
  EXPECT_TRUE(snapshot.HasChild("data/level"));
  EXPECT_FALSE(snapshot.HasChild("data/missing"));
  // The raw JSON is parsed before comparing, so spacing and the order of members in the text do
  // not matter.
  EXPECT_EQ(DatabaseValue::parse(snapshot.GetRawJsonValue()), record);
  EXPECT_EQ(dbtest::ChildKeys(snapshot), (std::vector<std::string>{"data", "score", "user_id"}));
}

TEST_F(RealtimeDatabaseValues, SetReplacesTheWholeNode) {
  const auto node = database->GetReference("all_scores/u1");
  ASSERT_TRUE(dbtest::WriteNow(node, {{"score", 10}, {"gem1", 2}}).IsCompleted());
  ASSERT_TRUE(dbtest::WriteNow(node, {{"score", 30}}).IsCompleted());
  EXPECT_EQ(ReadValue("all_scores/u1"), DatabaseValue({{"score", 30}}));

  // A leaf becomes a map when something is written below it.
  ASSERT_TRUE(dbtest::WriteNow(database->GetReference("all_scores/u1/score/best"), 31).IsCompleted());
  EXPECT_EQ(ReadValue("all_scores/u1"), DatabaseValue::parse(R"({"score": {"best": 31}})"));
}

TEST_F(RealtimeDatabaseValues, SiblingsSharingAKeyPrefixAreLeftAlone) {
  // In byte order a space and a hyphen sort before the slash, and 0 sorts right after it, so these
  // siblings lie close around anything below "u1/". A write that cleared everything beginning with
  // "u1" would take them along, and the value 9 must replace the node u1 alone.
  ASSERT_TRUE(dbtest::WriteNow(database->GetReference("all_scores"),
                               DatabaseValue::parse(R"({"u1": 1, "u1-b": 2, "u10": 3, "u1 c": 4})"))
                  .IsCompleted());
  ASSERT_TRUE(dbtest::WriteNow(database->GetReference("all_scores/u1"), 9).IsCompleted());
  EXPECT_EQ(ReadValue("all_scores"), DatabaseValue::parse(R"({"u1": 9, "u1-b": 2, "u10": 3, "u1 c": 4})"));
}

TEST_F(RealtimeDatabaseValues, RemovingTheLastChildRemovesEmptyParents) {
  ASSERT_TRUE(dbtest::WriteNow(database->GetReference("all_scores/u1"), {{"score", 1}}).IsCompleted());
  ASSERT_TRUE(dbtest::WriteNow(database->GetReference("other"), 1).IsCompleted());

  // Stays empty until the callback runs, which is what the pump below waits for. The callback
  // writes to it by reference, so it has to outlive that wait.
  std::optional<services::TaskResult<services::NoValue>> removed;
  database->GetReference("all_scores/u1/score").RemoveValueAsync([&](const auto& r) { removed = r; });
  ASSERT_TRUE(dbtest::PumpUntil([&] { return removed.has_value(); }));
  EXPECT_TRUE(removed->IsCompleted());
  // Score was the last member of u1, and u1 the last child of all_scores, so both parents go with
  // it. The pruning stops at the root, which still has another child.
  EXPECT_EQ(ReadValue(""), DatabaseValue({{"other", 1}}));
  EXPECT_FALSE(dbtest::ReadNow(database->GetReference("all_scores")).value.Exists());

  // Writing null or an empty map is a removal too.
  ASSERT_TRUE(dbtest::WriteNow(database->GetReference("other"), DatabaseValue::object()).IsCompleted());
  // That was the last node in the file, so the root itself now reads as null.
  EXPECT_TRUE(ReadValue("").is_null());
}

TEST_F(RealtimeDatabaseValues, ValuesWrittenByOneInstanceAreReadByAnotherOnTheSameFile) {
  auto second = dbtest::OpenDatabase(folder.Path() / "board.sqlite");
  ASSERT_TRUE(dbtest::WriteNow(second->GetReference("all_scores/u2"), {{"score", 7}}).IsCompleted());
  // The fixture's service was open before the second one wrote. No waiting is needed, as a read
  // started after the completed write must already see it.
  EXPECT_EQ(ReadValue("all_scores/u2/score"), DatabaseValue(7));
}
