// The leaderboard's own cases, run from one table on the embedded SQLite
// database and on the cloud database over REST (a local server with the
// deployed rules, the player signed in to a cloud account), so that the
// two adapters are held to the same behaviour.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "services/firebase/auth/RestFirebaseAuth.h"
#include "services/firebase/cloud/CloudTestSupport.h"
#include "shell/leaderboard/LeaderboardFixture.h"

namespace {

using leaderboardtest::kNow;
using leaderboardtest::Record;
using leaderboardtest::UserIds;
using services::DatabaseValue;

// The first test parameter. SetUp picks the database by it, and the suite's name generator turns
// it into the prefix of the test name.
enum class Adapter { Sqlite, Rest };

// A board on either adapter: seeding writes as an administrator (straight
// into the file or the server), posts go through the component as the game
// makes them, for the signed-in player `me`.
class BoardOnAdapter : public ::testing::TestWithParam<std::tuple<Adapter, int>> {
 public:  // the table of cases below drives the board through these
  BoardOnAdapter() { engine::Log::SetStderrEnabled(false); }
  ~BoardOnAdapter() override { engine::Log::SetStderrEnabled(true); }

  void SetUp() override {
    // The dispatcher is shared by the whole process, so a callback left over from an earlier test
    // must not run in this one.
    engine::MainThreadDispatcher::Instance().Discard();
    if (std::get<0>(GetParam()) == Adapter::Sqlite) {
      // There is no sign-in on this adapter, so a fixed id will do. The server stays null, and
      // Seed and Stored take that as the sign to go through the database itself.
      me = "me";
      database = leaderboardtest::OpenDatabase(folder.Path() / "board.sqlite");
      return;
    }
    server = std::make_unique<cloudtest::LocalFirebaseServer>();
    auth = std::make_unique<services::RestFirebaseAuth>(cloudtest::AuthOptions(*server), folder.Path());
    bool signedIn = false;
    auth->SignInAnonymouslyAsync([&](const services::TaskResult<services::FirebaseUser>& r) {
      signedIn = r.IsCompleted();
      me = r.value.userId;
    });
    // The user id doubles as the sign that the callback has run, and the flag checked next tells
    // whether the sign-in succeeded.
    ASSERT_TRUE(dbtest::PumpUntil([&] { return !me.empty(); }));
    ASSERT_TRUE(signedIn);
    database = std::make_unique<services::RestRealtimeDatabase>(cloudtest::DatabaseOptions(*server, auth.get()));
  }
  // The order matters: the board holds a plain pointer to the database, and the REST database one
  // to the sign-in, which in turn was set up against the server. Each is therefore released before
  // what it uses, and callbacks still queued at the end are dropped, not run.
  void TearDown() override {
    engine.world().Shutdown();
    database.reset();
    auth.reset();
    server.reset();
    engine::MainThreadDispatcher::Instance().Discard();
  }

  // Goes around the component on both adapters. The server's node is set directly, while the
  // SQLite write is asynchronous and is pumped until its result is in, so the value is stored when
  // this returns.
  void Seed(const std::string& path, const DatabaseValue& value) {
    if (server) {
      server->SetNode(path, value);
      return;
    }
    std::optional<services::TaskResult<services::NoValue>> result;
    database->GetReference(path).SetValueAsync(value, [&](const auto& r) { result = r; });
    ASSERT_TRUE(dbtest::PumpUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(result->IsCompleted()) << result->error;
  }
  // Writes the whole node at once, replacing what was under it; player uN gets 10 * N points.
  void SeedPlayers(int count) {
    DatabaseValue all = DatabaseValue::object();
    for (int i = 1; i <= count; ++i) all["u" + std::to_string(i)] = Record("u" + std::to_string(i), 10 * i);
    Seed("all_scores", all);
  }
  // Uses EXPECT because an ASSERT cannot return from a function that has a result. If the wait
  // runs out, the caller gets an empty value.
  DatabaseValue Stored(const std::string& path) {
    if (server) return server->Node(path);
    std::optional<services::TaskResult<services::DataSnapshot>> result;
    database->GetReference(path).GetValueAsync([&](const auto& r) { result = r; });
    EXPECT_TRUE(dbtest::PumpUntil([&] { return result.has_value(); }));
    return result ? result->value.Value() : DatabaseValue();
  }
  UserScore Mine(std::int64_t score) {
    // Needs the namespace, since the member function Post would hide the helper of the same name.
    UserScore post = leaderboardtest::Post(me, score);
    post.Username = "Me";
    return post;
  }

  void StartBoard() {
    services::FirebaseAppSettings settings;
    firebaseApp = std::make_unique<services::EmbeddedFirebaseApp>(settings);
    engine.world().RegisterScene("Board", [&](engine::Scene& scene) {
      board = &scene.CreateGameObject("LeaderboardController").AddComponent<LeaderboardController>();
      // Kept disabled until the database, the clock and the handlers are in place, so that
      // start-up uses them and no early event is missed.
      board->SetEnabled(false);
      board->SetDatabase(database.get());
      board->SetFirebaseApp(firebaseApp.get());
      board->SetClock([] { return kNow; });
      board->TopScoresUpdated.Add(
          [this](LeaderboardController&, const TopScoreArgs& args) { topScores.push_back(args); });
      board->UserRankUpdated.Add(
          [this](LeaderboardController&, const UserRankArgs& args) { ranks.push_back(args.Rank); });
      board->InBetweenScoresUpdated.Add(
          [this](LeaderboardController&, const InBetweenScoresArgs& args) { inBetween.push_back(args); });
      board->UserScoreUpdated.Add(
          [this](LeaderboardController&, const UserScoreArgs& args) { userScores.push_back(args); });
      board->SetEnabled(true);
    });
    engine.world().LoadSceneNow("Board");
    // Both conditions are needed: one list has been reported and no top-list read is still
    // running. After this the cases may use topScores.back().
    ASSERT_TRUE(RunFramesUntil([&] { return !topScores.empty() && !board->isGettingTopScores(); }));
  }
  template <class Condition>
  bool RunFramesUntil(Condition done) {
    return leaderboardtest::RunEngineFramesUntil(engine, done);
  }
  // Returns only once the write was answered. False means either a failed write or a wait that ran
  // out, and the order of the two operands keeps an empty optional from being read.
  bool Post(const UserScore& score) {
    std::optional<bool> written;
    board->AddScore(score, [&](const auto& r) { written = r.IsCompleted(); });
    return RunFramesUntil([&] { return written.has_value(); }) && *written;
  }

  engine::ScopedLogCapture log;
  engine::HeadlessBackend backend;
  // Takes the backend by reference, so the backend has to be declared before it.
  engine::Engine engine{backend};
  leaderboardtest::TempFolder folder;
  std::unique_ptr<cloudtest::LocalFirebaseServer> server;
  std::unique_ptr<services::RestFirebaseAuth> auth;
  // Held through the interface, so that one set of cases can run on either adapter.
  std::unique_ptr<services::RealtimeDatabase> database;
  std::unique_ptr<services::EmbeddedFirebaseApp> firebaseApp;
  LeaderboardController* board = nullptr;
  std::string me;
  std::vector<TopScoreArgs> topScores;
  std::vector<std::int64_t> ranks;
  std::vector<InBetweenScoresArgs> inBetween;
  std::vector<UserScoreArgs> userScores;
};

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores only. The function gets the fixture itself and therefore reaches just its public
// members.
struct BoardCase {
  const char* name;
  std::function<void(BoardOnAdapter&)> run;
};

// Built on the first call and then shared by the parameter range, the name generator and the test
// body, so an index means the same case in all three.
const std::vector<BoardCase>& Cases() {
  static const std::vector<BoardCase> cases = {
      {"TwoPostsOfOnePlayerLeaveOneRecordHoldingTheSecond",
       [](BoardOnAdapter& t) {
         t.StartBoard();
         ASSERT_TRUE(t.Post(t.Mine(40)));
         // The second post is lower on purpose: 25 has to replace 40, which shows that the last
         // post counts and not the best one.
         ASSERT_TRUE(t.Post(t.Mine(25)));
         const DatabaseValue board = t.Stored("all_scores");
         ASSERT_EQ(board.size(), 1u);
         EXPECT_EQ(board[t.me]["score"], 25);
         EXPECT_EQ(board[t.me]["username"], "Me");
       }},
      {"TwentyFivePlayersShowTheBestTwentyAndABetterPostPushesOutTheTwentieth",
       [](BoardOnAdapter& t) {
         t.SeedPlayers(25);  // 10 .. 250
         t.StartBoard();
         // Of the scores 10 to 250 the best twenty run from u25 with 250 down to u6 with 60.
         ASSERT_EQ(t.topScores.back().TopScores.size(), 20u);
         EXPECT_EQ(t.topScores.back().TopScores.back().UserID, "u6");
         // 65 lies between u6 with 60 and u7 with 70, so the player takes the twentieth place,
         // index 19, and u6 drops out while u7 stays at index 18.
         ASSERT_TRUE(t.Post(t.Mine(65)));
         ASSERT_TRUE(t.RunFramesUntil(
             [&] { return !t.board->TopScores().empty() && t.board->TopScores()[19].UserID == t.me; }));
         EXPECT_EQ(t.board->TopScores().size(), 20u);
         EXPECT_EQ(t.board->TopScores()[18].UserID, "u7");
       }},
      {"ARecordLackingItsPictureIsInNoList",
       [](BoardOnAdapter& t) {
         t.SeedPlayers(3);
         // With 1000 points this record would lead both lists if it were accepted.
         DatabaseValue bare = Record("bare", 1000);
         bare.erase("user_photo_url");
         t.Seed("all_scores/bare", bare);
         t.StartBoard();
         EXPECT_EQ(UserIds(t.topScores.back().TopScores), (std::vector<std::string>{"u3", "u2", "u1"}));
         // Asks for scores below 2000, a range that includes the 1000 of the bare record, so only
         // the lacking picture can keep it out.
         t.board->GetUserScoresBetween(2000, 1, 1, 0);
         ASSERT_TRUE(t.RunFramesUntil([&] { return !t.inBetween.empty(); }));
         EXPECT_EQ(UserIds(t.inBetween.back().InBetweenScores), (std::vector<std::string>{"u3", "u2", "u1"}));
       }},
      {"RankCountsTheRecordsAtOrAboveTheScore",
       [](BoardOnAdapter& t) {
         t.SeedPlayers(10);
         t.StartBoard();
         // 95 is reached only by the record with 100, giving rank 1; 50 is reached by 50 to 100,
         // giving 6; 0 is reached by all ten.
         for (const auto& [coins, rank] :
              std::vector<std::pair<int, std::int64_t>>{{100, 1}, {95, 1}, {50, 6}, {0, 10}}) {
           t.ranks.clear();
           // The signed-in player has no record in this case, so the rank comes from the score
           // passed in and not from a stored one.
           t.board->GetCurrentUserRank(t.me, coins);
           ASSERT_TRUE(t.RunFramesUntil([&] { return !t.ranks.empty(); })) << coins;
           EXPECT_EQ(t.ranks[0], rank) << coins;
         }
       }},
      {"RankWithNoRecordAtOrAboveKeepsThePreviousRank",
       [](BoardOnAdapter& t) {
         t.SeedPlayers(3);
         t.StartBoard();
         t.board->GetCurrentUserRank(t.me, 20);
         ASSERT_TRUE(t.RunFramesUntil([&] { return !t.ranks.empty(); }));
         t.board->GetCurrentUserRank(t.me, 1000);
         // No rank event comes for this request, so the log line is what shows that the answer was
         // handled. The rank kept is 2, from the records with 20 and 30.
         ASSERT_TRUE(t.RunFramesUntil([&] { return t.log.HasLine("Error: GetCurrentUserRank, No children found"); }));
         EXPECT_EQ(t.board->userRank(), 2);
       }},
      {"InBetweenScoresAreTheFiveJustBelowOrJustAboveHighestFirst",
       [](BoardOnAdapter& t) {
         t.SeedPlayers(12);
         t.StartBoard();
         // The rank went from 8 to 5, an improvement, so the five scores just below 75 are wanted:
         // 70 down to 30.
         t.board->GetUserScoresBetween(75, 8, 5, 0);
         ASSERT_TRUE(t.RunFramesUntil([&] { return t.inBetween.size() == 1; }));
         EXPECT_EQ(UserIds(t.inBetween[0].InBetweenScores), (std::vector<std::string>{"u7", "u6", "u5", "u4", "u3"}));
         // The rank fell from 4 to 6, so the list goes upwards from 70: the scores 70 to 110,
         // still ordered highest first.
         t.board->GetUserScoresBetween(70, 4, 6, 0);
         ASSERT_TRUE(t.RunFramesUntil([&] { return t.inBetween.size() == 2; }));
         EXPECT_EQ(UserIds(t.inBetween[1].InBetweenScores), (std::vector<std::string>{"u11", "u10", "u9", "u8", "u7"}));
       }},
      {"AUserScoreIsFoundByTheUserIdOrReportedMissing",
       [](BoardOnAdapter& t) {
         t.SeedPlayers(4);
         t.StartBoard();
         t.board->GetUserScore("u3");
         ASSERT_TRUE(t.RunFramesUntil([&] { return t.userScores.size() == 1; }));
         ASSERT_TRUE(t.userScores[0].Score);
         EXPECT_EQ(t.userScores[0].Score->Score, 30);
         t.board->GetUserScore("nobody");
         // The answers are not cleared between the two requests, so the second one is recognised
         // by the size reaching 2.
         ASSERT_TRUE(t.RunFramesUntil([&] { return t.userScores.size() == 2; }));
         EXPECT_FALSE(t.userScores[1].Score);
         EXPECT_EQ(t.userScores[1].Message, "No scores for User nobody");
       }},
      {"AnotherPlayersNewRecordEntersTheLiveTopList",
       [](BoardOnAdapter& t) {
         t.SeedPlayers(3);
         t.StartBoard();
         // Written behind the component's back after its first list was loaded, so it can enter
         // the list only through the board's watch on the database.
         t.Seed("all_scores/remote", Record("remote", 5000));
         ASSERT_TRUE(t.RunFramesUntil(
             [&] { return !t.board->TopScores().empty() && t.board->TopScores().front().UserID == "remote"; }));
         EXPECT_EQ(UserIds(t.board->TopScores()), (std::vector<std::string>{"remote", "u3", "u2", "u1"}));
       }},
  };
  return cases;
}

TEST_P(BoardOnAdapter, BehavesAsTheLeaderboardExpects) {
  // The second parameter is an index into the table. The trace below adds the case's name to
  // failures reported from inside its function.
  const BoardCase& c = Cases()[static_cast<std::size_t>(std::get<1>(GetParam()))];
  SCOPED_TRACE(c.name);
  c.run(*this);
}

// Each case is combined with each adapter, and the name generator gives names such as
// Sqlite_RankCountsTheRecordsAtOrAboveTheScore, so a failure shows which adapter departs from the
// other.
INSTANTIATE_TEST_SUITE_P(LeaderboardCases, BoardOnAdapter,
                         ::testing::Combine(::testing::Values(Adapter::Sqlite, Adapter::Rest),
                                            ::testing::Range(0, static_cast<int>(Cases().size()))),
                         [](const ::testing::TestParamInfo<std::tuple<Adapter, int>>& info) {
                           return std::string(std::get<0>(info.param) == Adapter::Sqlite ? "Sqlite_" : "Rest_") +
                                  Cases()[static_cast<std::size_t>(std::get<1>(info.param))].name;
                         });

}  // namespace
