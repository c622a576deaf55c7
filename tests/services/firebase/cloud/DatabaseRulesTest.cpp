// The deployed database rules, evaluated on sample writes: a player writes
// only the record under their own uid, with every member of a leaderboard
// record present, of the right type, within bounds, and nothing else.

#include <gtest/gtest.h>

#include "services/firebase/cloud/LocalFirebaseServer.h"
#include "services/firebase/cloud/RulesEvaluator.h"

namespace {

using cloudtest::Json;
using cloudtest::RulesEvaluator;

// With the same id as key and signed-in player, this record is accepted as it stands. The refused
// cases can therefore spoil one thing and leave the rest in order.
Json Record(const std::string& uid) {
  return {{"user_id", uid},
          {"username", "Asha"},
          {"score", 120},
          {"gem1", 2},
          {"gem2", 1},
          {"gem3", 0},
          {"timestamp", 63752831940},
          {"user_photo_url", "https://p/x.png"}};
}

// The record is taken by value, so the change is made to a copy.
Json Without(Json record, const std::string& member) {
  record.erase(member);
  return record;
}

// Replaces a member that is there, such as the score, or adds one that is not, such as "cheat".
Json With(Json record, const std::string& member, Json value) {
  record[member] = std::move(value);
  return record;
}

TEST(DatabaseRules, WritesOfLeaderboardRecords) {
  const RulesEvaluator rules = RulesEvaluator::FromFile(cloudtest::RulesFilePath());
  // A nullptr record becomes JSON null, which in the Realtime Database means removal; a player may
  // remove their own record but not another's. The "data" member is optional, since the record
  // passes with and without it, but when present it has to be a map.
  const struct {
    const char* name;
    const char* signedInAs;  // "" not signed in
    const char* key;
    Json record;
    bool allowed;
  } cases[] = {
      {"own record", "u1", "u1", Record("u1"), true},
      {"own record with extra data", "u1", "u1", With(Record("u1"), "data", {{"level", 2}}), true},
      {"own record removed", "u1", "u1", nullptr, true},
      {"another player's key", "u1", "u2", Record("u2"), false},
      {"own key, another player's id inside", "u1", "u1", Record("u2"), false},
      {"not signed in", "", "u1", Record("u1"), false},
      {"another player's record removed", "u1", "u2", nullptr, false},
      {"score missing", "u1", "u1", Without(Record("u1"), "score"), false},
      {"picture missing", "u1", "u1", Without(Record("u1"), "user_photo_url"), false},
      {"username missing", "u1", "u1", Without(Record("u1"), "username"), false},
      {"an extra member", "u1", "u1", With(Record("u1"), "cheat", true), false},
      {"negative score", "u1", "u1", With(Record("u1"), "score", -1), false},
      {"negative gems", "u1", "u1", With(Record("u1"), "gem2", -5), false},
      {"score beyond the bound", "u1", "u1", With(Record("u1"), "score", 1000000001), false},
      {"score as text", "u1", "u1", With(Record("u1"), "score", "120"), false},
      {"user id as a number", "u1", "u1", With(Record("u1"), "user_id", 7), false},
      {"a name too long", "u1", "u1", With(Record("u1"), "username", std::string(101, 'a')), false},
      {"data that is not a map", "u1", "u1", With(Record("u1"), "data", "x"), false},
  };
  // The path is given as segments, so the key "u1" stands for all_scores/u1.
  for (const auto& c : cases)
    EXPECT_EQ(rules.CanWrite({"all_scores", c.key}, c.signedInAs, c.record), c.allowed) << c.name;
}

TEST(DatabaseRules, ReadsNeedASignedInPlayerAndWritesStayInsideTheBoard) {
  const RulesEvaluator rules = RulesEvaluator::FromFile(cloudtest::RulesFilePath());
  EXPECT_TRUE(rules.CanRead({"all_scores"}, "u1"));
  EXPECT_FALSE(rules.CanRead({"all_scores"}, ""));
  // The empty path is the root. Being allowed to read the board does not open what lies above it.
  EXPECT_FALSE(rules.CanRead({}, "u1"));
  // Refused although the only record inside is the player's own and valid: the permission belongs
  // to the single record and does not reach up to the whole board.
  EXPECT_FALSE(rules.CanWrite({"all_scores"}, "u1", {{"u1", Record("u1")}}));
  EXPECT_FALSE(rules.CanWrite({"elsewhere"}, "u1", 1));
}

TEST(DatabaseRules, TheLeaderboardsOrderingsHaveAnIndex) {
  const RulesEvaluator rules = RulesEvaluator::FromFile(cloudtest::RulesFilePath());
  // The vectors are compared in order, so score has to come before user_id in what the evaluator
  // returns.
  EXPECT_EQ(rules.IndexesAt({"all_scores"}), (std::vector<std::string>{"score", "user_id"}));
}

TEST(DatabaseRules, AnExpressionBeyondTheKnownOnesIsAnErrorNotAnAnswer) {
  // The rules are built outside the expectation, so they must load without complaint. The error
  // has to come when the expression is evaluated, as a false answer would look like an ordinary
  // refusal.
  const RulesEvaluator rules(Json{{"rules", {{".read", "root.child('x').exists()"}}}});
  EXPECT_THROW(rules.CanRead({}, "u1"), std::runtime_error);
}

}  // namespace
