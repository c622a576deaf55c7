// Two game processes on one database file: a record posted by one enters
// the other's live top list.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "shell/leaderboard/LeaderboardFixture.h"

using leaderboardtest::LeaderboardTest;

namespace {

// The other process: its own engine, database connection and board; posts
// one record and exits 0 once the post is written.
[[noreturn]] void PostFromAnotherProcess(const std::filesystem::path& file, int startSignal) {
  char go = 0;
  const bool started = ::read(startSignal, &go, 1) == 1;
  int status = 1;
  if (started) {
    engine::HeadlessBackend backend;
    engine::Engine engine(backend);
    auto database = leaderboardtest::OpenDatabase(file);
    LeaderboardController* board = nullptr;
    engine.world().RegisterScene("Other", [&](engine::Scene& scene) {
      board = &scene.CreateGameObject("LeaderboardController").AddComponent<LeaderboardController>();
      board->SetDatabase(database.get());
      board->SetClock([] { return leaderboardtest::kNow; });
    });
    engine.world().LoadSceneNow("Other");
    bool written = false;
    board->AddScore(leaderboardtest::Post("remote", 5000),
                    [&](const services::TaskResult<std::optional<UserScore>>& r) { written = r.IsCompleted(); });
    const auto deadline = std::chrono::steady_clock::now() + leaderboardtest::kWaitLimit;
    while (!written && std::chrono::steady_clock::now() < deadline) engine.RunFrame();
    engine.world().Shutdown();
    status = written ? 0 : 2;
  }
  ::_exit(status);  // no test framework teardown in the child
}

}  // namespace

TEST_F(LeaderboardTest, ARecordPostedByAnotherProcessEntersTheLiveTopList) {
  SeedPlayers(3);
  database.reset();  // fork while only this thread runs
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    ::close(pipeEnds[1]);
    PostFromAnotherProcess(file, pipeEnds[0]);
  }
  ::close(pipeEnds[0]);

  StartBoardAndWaitForTopList();
  EXPECT_EQ(leaderboardtest::UserIds(board->TopScores()), (std::vector<std::string>{"u3", "u2", "u1"}));
  ASSERT_EQ(::write(pipeEnds[1], "g", 1), 1);
  ::close(pipeEnds[1]);

  const bool entered =
      RunFramesUntil([&] { return !board->TopScores().empty() && board->TopScores().front().UserID == "remote"; });
  int status = -1;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process could not post";
  ASSERT_TRUE(entered);
  EXPECT_EQ(topScores.back().TopScores.front().Score, 5000);
}
