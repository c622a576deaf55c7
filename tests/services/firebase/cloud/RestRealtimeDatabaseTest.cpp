// The cloud database over REST against the local server: the queries the
// embedded store answers give the same children in the same order (also
// from a server that ignores the query parameters), writes go out as the
// game orders a record, refusals and outages come back as database errors,
// and requests are tried a bounded number of times.

#include <gtest/gtest.h>

#include <sstream>

#include "services/firebase/cloud/CloudTestSupport.h"
#include "services/firebase/database/DatabaseError.h"
#include "services/firebase/database/QueryCases.h"
#include "services/firebase/database/RestRealtimeDatabase.h"

namespace {

using cloudtest::CloudTest;
using services::DatabaseErrorCode;
using services::DatabaseValue;

// Drives the REST database against a local server and checks both ends: the value or error the
// caller gets, and the requests, bodies and nodes the server holds afterwards. Tests that need a
// player call SignInAndOpenDatabase before using auth, uid or database; the others open a database
// with a null auth. Server switches, expired tokens and a stopped server bring about the failures,
// and request counts are taken as differences because earlier calls may already be in the list.
std::string Joined(const std::vector<std::string>& keys) {
  std::ostringstream text;
  for (std::size_t i = 0; i < keys.size(); ++i) text << (i ? " " : "") << keys[i];
  return text.str();
}

// The parameter becomes the server's ignoreQueryParameters switch. With true the whole node comes
// back, so the client has to filter, order and limit it by itself.
class RestDatabaseQueries : public CloudTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RestDatabaseQueries, SelectTheSameChildrenInTheSameOrderAsTheEmbeddedStore) {
  server->switches().useRules = false;  // the boards of the cases are not leaderboards
  server->switches().ignoreQueryParameters = GetParam();
  server->SetNode("all_scores", DatabaseValue::parse(dbtest::kScores));
  server->SetNode("players", DatabaseValue::parse(dbtest::kLevels));
  // No sign-in is made here: the null auth goes together with the rules switched off above.
  database = std::make_unique<services::RestRealtimeDatabase>(cloudtest::DatabaseOptions(*server, nullptr));
  // An ASSERT inside the lambda returns from the lambda only, so a failed read skips the remaining
  // cases of that board while the other board is still checked.
  const auto check = [&](const services::DatabaseReference& node, const std::vector<dbtest::Case>& cases) {
    for (const dbtest::Case& c : cases) {
      const auto result = dbtest::ReadNow(c.build(node));
      ASSERT_TRUE(result.IsCompleted()) << c.name << ": " << result.error;
      EXPECT_EQ(Joined(dbtest::ChildKeys(result.value)), c.expected) << c.name;
      // The count runs as a query of its own and must agree with the number of children just read,
      // so counting cannot drift from reading.
      const auto counted = dbtest::CountNow(c.build(node));
      ASSERT_TRUE(counted.IsCompleted()) << c.name;
      EXPECT_EQ(counted.value, static_cast<std::int64_t>(dbtest::ChildKeys(result.value).size())) << c.name;
    }
  };
  check(database->GetReference("all_scores"), dbtest::ScoreCases());
  check(database->GetReference("players"), dbtest::LevelCases());
}

// The generator turns the bool into a word, so a failing test's name tells which server behaviour
// it ran with.
INSTANTIATE_TEST_SUITE_P(ServerHonouringOrIgnoringParameters, RestDatabaseQueries, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Ignoring" : "Honouring"; });

TEST_F(CloudTest, QueriesAskTheServerWithTheDocumentedParameters) {
  database = std::make_unique<services::RestRealtimeDatabase>(cloudtest::DatabaseOptions(*server, nullptr));
  const services::DatabaseReference scores = database->GetReference("all_scores");
  // Texts are sent as JSON, so they keep their quotes as %22 and "u 1" becomes %22u%201%22, while
  // numbers and true go bare. The slash in data/level is encoded too. A limit without an order is
  // sent with orderBy $key, and a plain node gets no parameters at all.
  const struct {
    services::Query query;
    const char* address;  // after the database's address
  } cases[] = {
      {scores, "/all_scores.json"},
      {scores.OrderByChild("score").EndAt(100).LimitToLast(20),
       "/all_scores.json?orderBy=%22score%22&endAt=100&limitToLast=20"},
      {scores.OrderByChild("score").StartAt(5).LimitToFirst(5),
       "/all_scores.json?orderBy=%22score%22&startAt=5&limitToFirst=5"},
      {scores.OrderByChild("user_id").EqualTo("u 1"), "/all_scores.json?orderBy=%22user_id%22&equalTo=%22u%201%22"},
      {scores.OrderByChild("data/level").StartAt(true), "/all_scores.json?orderBy=%22data%2Flevel%22&startAt=true"},
      {scores.LimitToLast(2), "/all_scores.json?orderBy=%22%24key%22&limitToLast=2"},
  };
  // Only the address is built and compared; no read is made.
  for (const auto& c : cases) EXPECT_EQ(database->QueryAddress(c.query.Shape()), server->DatabaseUrl() + c.address);
}

TEST_F(CloudTest, ARecordIsSentWithTheGamesMembersFirstAndInItsOrder) {
  SignInAndOpenDatabase();
  auto options = cloudtest::DatabaseOptions(*server, auth.get());
  // The list also names "data", which the record below lacks; the expected body shows that such a
  // name is left out, not sent as null.
  options.memberOrder = {"user_id", "username", "score", "gem1", "gem2", "gem3", "timestamp", "user_photo_url", "data"};
  database = std::make_unique<services::RestRealtimeDatabase>(options);
  const DatabaseValue record = {
      {"user_id", uid}, {"username", "Asha"},       {"score", 40},         {"gem1", 2}, {"gem2", 0},
      {"gem3", 1},      {"timestamp", 63752831940}, {"user_photo_url", ""}};
  ASSERT_TRUE(dbtest::WriteNow(database->GetReference("all_scores/" + uid), record).IsCompleted());
  // Compares the raw text, because comparing parsed values would not notice a different member
  // order. The timestamp 63752831940 does not fit in 32 bits and must still come out as a plain
  // integer.
  EXPECT_EQ(server->LastWriteBody(), "{\"user_id\":\"" + uid +
                                         "\",\"username\":\"Asha\",\"score\":40,\"gem1\":2,\"gem2\":0,\"gem3\":1,"
                                         "\"timestamp\":63752831940,\"user_photo_url\":\"\"}");
  EXPECT_EQ(server->Node("all_scores/" + uid), record);
  EXPECT_EQ(server->Requests().back(), "PUT /db/all_scores/" + uid + ".json?print=silent");
}

TEST_F(CloudTest, RemovingANodeSendsADelete) {
  SignInAndOpenDatabase();
  const DatabaseValue record = {{"user_id", uid}, {"username", "Asha"}, {"score", 4},     {"gem1", 2},
                                {"gem2", 0},      {"gem3", 1},          {"timestamp", 9}, {"user_photo_url", ""}};
  // The node is placed on the server directly, so the later null check proves a removal and not
  // merely that nothing was there.
  server->SetNode("all_scores/" + uid, record);
  ASSERT_TRUE(dbtest::WriteNow(database->GetReference("all_scores/" + uid), nullptr).IsCompleted());
  EXPECT_TRUE(server->Node("all_scores/" + uid).is_null());
  EXPECT_EQ(server->Requests().back(), "DELETE /db/all_scores/" + uid + ".json?print=silent");
}

TEST_F(CloudTest, AWriteTheRulesRefuseFailsAsPermissionDenied) {
  SignInAndOpenDatabase();
  // The user_id agrees with the key in the path, so the record is consistent in itself; what
  // differs is the signed-in player.
  const DatabaseValue record = {{"user_id", "someone-else"},
                                {"username", "Asha"},
                                {"score", 4},
                                {"gem1", 2},
                                {"gem2", 0},
                                {"gem3", 1},
                                {"timestamp", 9},
                                {"user_photo_url", ""}};
  const auto written = dbtest::WriteNow(database->GetReference("all_scores/someone-else"), record);
  ASSERT_TRUE(written.IsFaulted());
  EXPECT_EQ(written.errorCode, static_cast<int>(DatabaseErrorCode::PermissionDenied));
  EXPECT_EQ(written.error, "Permission denied");
  EXPECT_TRUE(server->Node("all_scores/someone-else").is_null());
}

TEST_F(CloudTest, AnExpiredTokenIsRenewedOnceAndTheRequestTriedAgain) {
  SignInAndOpenDatabase();
  // This read shows that the token works before it is expired, so the renewal below can be put
  // down to the expiry.
  ASSERT_TRUE(dbtest::ReadNow(database->GetReference("all_scores")).IsCompleted());
  server->ExpireAllTokens();
  const auto read = dbtest::ReadNow(database->GetReference("all_scores").OrderByChild("score").LimitToLast(3));
  EXPECT_TRUE(read.IsCompleted()) << read.error;
  EXPECT_EQ(server->Refreshes(), 1);
  // The renewed token serves the next requests without another renewal.
  EXPECT_TRUE(dbtest::ReadNow(database->GetReference("all_scores")).IsCompleted());
  EXPECT_EQ(server->Refreshes(), 1);
}

TEST_F(CloudTest, AServerErrorIsTriedTheConfiguredNumberOfTimes) {
  SignInAndOpenDatabase();
  server->switches().failStatus = 503;
  // Signing in may already have added requests, so only the difference from here on counts.
  const std::size_t before = server->Requests().size();
  const auto read = dbtest::ReadNow(database->GetReference("all_scores"));
  ASSERT_TRUE(read.IsFaulted());
  EXPECT_EQ(read.errorCode, static_cast<int>(DatabaseErrorCode::Unavailable));
  // One read makes three requests: the first try and two repeats.
  EXPECT_EQ(server->Requests().size() - before, 3u);
  // A refusal is final at once: no second try.
  server->switches().failStatus = 400;
  // The baseline is taken again because the list now also holds the three tries from above.
  const std::size_t refusedBefore = server->Requests().size();
  EXPECT_TRUE(dbtest::ReadNow(database->GetReference("all_scores")).IsFaulted());
  EXPECT_EQ(server->Requests().size() - refusedBefore, 1u);
}

TEST_F(CloudTest, AQueryWithoutAnIndexInTheRulesIsRefusedByTheServer) {
  SignInAndOpenDatabase();
  // The limit query by score goes through under the same rules in the token test; only the
  // ordering member makes this one fail.
  const auto read = dbtest::ReadNow(database->GetReference("all_scores").OrderByChild("username").LimitToFirst(2));
  ASSERT_TRUE(read.IsFaulted());
  EXPECT_EQ(read.errorCode, static_cast<int>(DatabaseErrorCode::OperationFailed));
  // Looks for part of the message, so the rest of the server's wording may vary.
  EXPECT_NE(read.error.find("Index not defined"), std::string::npos) << read.error;
}

TEST_F(CloudTest, AServerThatIsDownFailsAsUnavailableWithOneClearLogLine) {
  SignInAndOpenDatabase();
  server->Stop();
  for (int i = 0; i < 2; ++i) {
    const auto read = dbtest::ReadNow(database->GetReference("all_scores"));
    ASSERT_TRUE(read.IsFaulted());
    EXPECT_EQ(read.errorCode, static_cast<int>(DatabaseErrorCode::Unavailable));
  }
  // Two reads have failed by now, but the outage is logged once and not for every read or try.
  EXPECT_EQ(mLog.sink().CountContaining("cannot be reached"), 1);
  EXPECT_TRUE(mLog.Contains("the leaderboard stays offline until it answers"));
  server->Start();
  // The same database object is used after the restart, so recovery must not need a new one or
  // another sign-in call.
  EXPECT_TRUE(dbtest::ReadNow(database->GetReference("all_scores")).IsCompleted());
  EXPECT_TRUE(mLog.Contains("answers again"));
}

TEST_F(CloudTest, NoLogLineShowsATokenOrTheKey) {
  SignInAndOpenDatabase();
  server->ExpireAllTokens();
  // The results are ignored: this read and the one after Stop are there to make the renewal and
  // the outage write their log lines.
  dbtest::ReadNow(database->GetReference("all_scores"));
  server->Stop();
  dbtest::ReadNow(database->GetReference("all_scores"));
  // Goes through every collected line, since a token could appear by itself or inside a logged
  // request address, which the search for "auth=" would find.
  for (const std::string& line : mLog.sink().Lines()) {
    EXPECT_EQ(line.find("SECRET-"), std::string::npos) << line;
    EXPECT_EQ(line.find(cloudtest::LocalFirebaseServer::kApiKey), std::string::npos) << line;
    EXPECT_EQ(line.find("auth="), std::string::npos) << line;
  }
}

}  // namespace
