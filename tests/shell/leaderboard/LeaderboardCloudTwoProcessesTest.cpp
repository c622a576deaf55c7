// Two game processes on one cloud database: each signs in to its own
// account, posts its record through its own board, and sees the other's
// record enter its live top list. A post the rules refuse is logged as the
// leaderboard logs a failed post.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Http.h"
#include "services/firebase/cloud/CloudTestSupport.h"
#include "shell/leaderboard/LeaderboardFixture.h"

namespace {

using leaderboardtest::kNow;

// One player's game: its own engine, account, database connection and board.
class CloudPlayer {
 public:
  CloudPlayer(int port, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    auto authOptions = cloudtest::AuthOptions(port);
    authOptions.http = &http;
    auth = std::make_unique<services::RestFirebaseAuth>(authOptions, folder);
    auth->SignInAnonymouslyAsync([this](const auto& r) { uid = r.IsCompleted() ? r.value.userId : "failed"; });
    RunFramesUntil([&] { return !uid.empty(); });
    auto databaseOptions = cloudtest::DatabaseOptions(port, auth.get());
    databaseOptions.http = &http;
    database = std::make_unique<services::RestRealtimeDatabase>(databaseOptions);
    engine.world().RegisterScene("Board", [&](engine::Scene& scene) {
      board = &scene.CreateGameObject("LeaderboardController").AddComponent<LeaderboardController>();
      board->SetDatabase(database.get());
      board->SetFirebaseApp(&firebaseApp);
      board->SetClock([] { return kNow; });
    });
    engine.world().LoadSceneNow("Board");
  }
  ~CloudPlayer() {
    engine.world().Shutdown();
    database.reset();
    auth.reset();
  }
  template <class Condition>
  bool RunFramesUntil(Condition done) {
    return leaderboardtest::RunEngineFramesUntil(engine, done);
  }
  bool Post(std::int64_t score) {
    std::optional<bool> written;
    board->AddScore(leaderboardtest::Post(uid, score), [&](const auto& r) { written = r.IsCompleted(); });
    return RunFramesUntil([&] { return written.has_value(); }) && *written;
  }
  bool Shows(const std::string& other) {
    return RunFramesUntil([&] {
      for (const UserScore& record : board->TopScores())
        if (record.UserID == other) return true;
      return false;
    });
  }

  engine::HeadlessBackend backend;
  engine::Engine engine{backend};
  services::EmbeddedFirebaseApp firebaseApp{services::FirebaseAppSettings{}};
  // Its own HTTP client: the shared one's workers, started by an earlier
  // test of this process, do not exist in a forked process.
  engine::Http http;
  std::unique_ptr<services::RestFirebaseAuth> auth;
  std::unique_ptr<services::RestRealtimeDatabase> database;
  LeaderboardController* board = nullptr;
  std::string uid;
};

bool WriteLine(int fd, const std::string& text) {
  const std::string line = text + "\n";
  return ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}
std::string ReadLine(int fd) {
  std::string line;
  char c = 0;
  while (::read(fd, &c, 1) == 1 && c != '\n') line.push_back(c);
  return line;
}

TEST(LeaderboardCloud, TwoProcessesSeeEachOthersScoresLive) {
  engine::Log::SetStderrEnabled(false);
  leaderboardtest::TempFolder folder;
  int toChild[2], toParent[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(toParent), 0);
  // Fork while only this thread runs; the server starts afterwards and the
  // other process learns its port through the pipe.
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    // The other process: no test framework here, only its exit status.
    ::close(toChild[1]);
    ::close(toParent[0]);
    int status = 1;
    {
      const int port = std::atoi(ReadLine(toChild[0]).c_str());
      CloudPlayer player(port, folder.Path() / "other");
      WriteLine(toParent[1], player.uid);
      const std::string parentUid = ReadLine(toChild[0]);  // once the parent watches
      const bool posted = player.Post(700);
      const bool sawParent = player.Shows(parentUid);
      status = posted ? (sawParent ? 0 : 3) : 2;
    }
    ::_exit(status);
  }
  ::close(toChild[0]);
  ::close(toParent[1]);
  cloudtest::LocalFirebaseServer server;
  ASSERT_TRUE(WriteLine(toChild[1], std::to_string(server.Port())));
  {
    CloudPlayer player(server.Port(), folder.Path() / "this");
    ASSERT_TRUE(player.RunFramesUntil([&] { return player.board->isWatchingNewScores(); }));
    const std::string otherUid = ReadLine(toParent[0]);
    ASSERT_FALSE(otherUid.empty());
    ASSERT_TRUE(WriteLine(toChild[1], player.uid));
    EXPECT_TRUE(player.Shows(otherUid)) << "the other process's post never arrived";
    EXPECT_TRUE(player.Post(800));
    int status = -1;
    // The other process keeps watching until our post arrives there.
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process: status " << status;
  }
  engine::Log::SetStderrEnabled(true);
}

TEST(LeaderboardCloud, APostTheRulesRefuseIsLoggedAsAFailedPost) {
  engine::Log::SetStderrEnabled(false);
  engine::ScopedLogCapture log;
  cloudtest::LocalFirebaseServer server;
  leaderboardtest::TempFolder folder;
  {
    CloudPlayer player(server.Port(), folder.Path());
    std::optional<services::TaskResult<std::optional<UserScore>>> result;
    player.board->AddScore(leaderboardtest::Post("someone-else", 500), [&](const auto& r) { result = r; });
    ASSERT_TRUE(player.RunFramesUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->IsFaulted());
    EXPECT_TRUE(log.HasLine("Exception adding score: PermissionDenied: Permission denied"));
    EXPECT_FALSE(log.Contains("User score added"));
    EXPECT_TRUE(server.Node("all_scores/someone-else").is_null());
  }
  engine::Log::SetStderrEnabled(true);
}

}  // namespace
