// The game itself against the local server, as separate processes: a
// scripted round on a fresh device posts its score to the cloud
// leaderboard, sees another player's score arrive live, and keeps watching
// after the server was stopped and started again; a start with the server
// down leaves the game playable with a clear message.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "services/firebase/auth/CloudSession.h"
#include "services/firebase/cloud/CloudTestSupport.h"

namespace {

using cloudtest::CloudTest;
using services::DatabaseValue;

// A file that cannot be opened gives an empty string, which lets the log be polled before the
// child has created it.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One `trivora --script` run with its own data folder; its log is its stdout.
class GameProcess {
 public:
  // Only the configuration and the script are replaced; other files already in the data folder
  // stay. A second run over the same folder therefore starts as the same device.
  GameProcess(const std::filesystem::path& folder, const cloudtest::Json& config, const std::string& script)
      : mFolder(folder) {
    std::filesystem::create_directories(mFolder / "data");
    std::ofstream(mFolder / "data" / "trivora.json") << config.dump(2);
    std::ofstream(mFolder / "script.txt") << script;
  }
  // Kills and reaps a game that is still running, so a failed test leaves neither a process nor a
  // zombie behind. The check on mPid matters: kill with pid 0 would signal the test's own process
  // group.
  ~GameProcess() {
    if (mPid > 0) {
      ::kill(mPid, SIGKILL);
      ::waitpid(mPid, nullptr, 0);
    }
  }
  void Start() {
    // The paths are built before the fork because the child of a threaded process should make only
    // async-signal-safe calls until exec, and building strings allocates memory.
    const std::string binary = std::string(TRIVORA_BINARY_DIR) + "/trivora";
    const std::string data = (mFolder / "data").string();
    const std::string script = (mFolder / "script.txt").string();
    const std::string out = (mFolder / "log.txt").string();
    mPid = ::fork();
    // The child sends both output streams to the log and becomes the game. It gets as far as _exit
    // only when exec failed; it then leaves without running the test process's exit handlers, and
    // Wait returns 127.
    if (mPid == 0) {
      const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(fd, STDOUT_FILENO);
      ::dup2(fd, STDERR_FILENO);
      ::execl(binary.c_str(), binary.c_str(), "--script", script.c_str(), "--data-dir", data.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  std::string Log() const { return ReadFile(mFolder / "log.txt"); }
  // Gives up at the limit or as soon as the game has ended. In both cases the log is read once
  // more, because the text may have been written after the last look and just before the exit.
  bool WaitForLog(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(60)) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (Log().find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline || Exited()) return Log().find(text) != std::string::npos;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  // The exit status, waiting at most `limit`; -1 when it did not end.
  int Wait(std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      if (Exited()) return mStatus;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }
  std::filesystem::path DataFile(const std::string& name) const { return mFolder / "data" / name; }

 private:
  // Reaps the child once: when waitpid reports the end, the status is kept and mPid becomes 0, so
  // later calls do not ask about a pid the system may have given away. A death by signal is
  // recorded as 128 and cannot pass for success.
  bool Exited() const {
    if (mPid <= 0) return true;
    int status = 0;
    if (::waitpid(mPid, &status, WNOHANG) != mPid) return false;
    mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    mPid = 0;
    return true;
  }

  std::filesystem::path mFolder;
  // Zero means that no child is running, either not started or already reaped. It is mutable, like
  // the status, because a const call such as WaitForLog may be the one that notices the end.
  mutable pid_t mPid = 0;
  mutable int mStatus = -1;
};

// Relies on the tests folder lying beside the asset folder.
std::string QuizRoundScript() {
  return ReadFile(std::filesystem::path(TRIVORA_ASSET_DIR) / ".." / "tests" / "scripts" / "quiz_round.txt");
}

// The user id goes inside the record and has to match the key it is written under, as the database
// rules demand.
DatabaseValue RivalRecord(const std::string& uid, std::int64_t score) {
  return {{"user_id", uid}, {"username", "Rival"}, {"score", score},           {"gem1", 2},
          {"gem2", 0},      {"gem3", 0},           {"timestamp", 63752831940}, {"user_photo_url", ""}};
}

class CloudGame : public CloudTest {
 protected:
  void SetUp() override {
    CloudTest::SetUp();
    // The other player: this test process, signed in to its own cloud account.
    SignInAndOpenDatabase();
  }
  // Both posts go to the same key, so the first adds the child and the second changes it. These
  // are the two live events the script waits for.
  void PostRival(std::int64_t score) {
    const auto written = dbtest::WriteNow(database->GetReference("all_scores/" + uid), RivalRecord(uid, score));
    ASSERT_TRUE(written.IsCompleted()) << written.error;
  }
};

TEST_F(CloudGame, AScriptedRoundPostsSeesAnotherPlayerLiveAndOutlivesAServerRestart) {
  const std::string script = QuizRoundScript() +
                             "expect-log \"User score added successfully\"\n"
                             "expect-log \"live child added all_scores/" +
                             uid +
                             "\"\n"
                             "expect-log \"dropped\"\n"
                             "expect-log \"live child changed all_scores/" +
                             uid + "\"\n";
  GameProcess game(mFolder / "game", server->ConfigMembers(), script);
  game.Start();
  // The waits pace the two sides: the rival posts only after the game's own score was stored, and
  // the server stops only after the live addition was seen.
  ASSERT_TRUE(game.WaitForLog("User score added successfully")) << game.Log();
  PostRival(900);
  ASSERT_TRUE(game.WaitForLog("live child added all_scores/" + uid)) << game.Log();
  server->Stop();
  ASSERT_TRUE(game.WaitForLog("dropped")) << game.Log();
  server->Start();
  // The score differs from the 900 posted before, so there is a change to report. The game's
  // configuration was written once, so the restarted server has to answer at the same address.
  PostRival(950);
  EXPECT_EQ(game.Wait(), 0) << game.Log();

  // The game made its own account, so its id is read from the session it saved; that id is the key
  // of its record on the server.
  const auto session = services::CloudSession::Load(game.DataFile(services::CloudSession::kFileName));
  ASSERT_TRUE(session);
  const DatabaseValue posted = server->Node("all_scores/" + session->user.userId);
  ASSERT_TRUE(posted.is_object()) << "the game's record is not on the server";
  EXPECT_EQ(posted["user_id"], session->user.userId);
  EXPECT_EQ(posted["username"], "Anonymous");
  EXPECT_GT(posted["score"].get<std::int64_t>(), 0);
  EXPECT_EQ(game.Log().find("SECRET-"), std::string::npos) << "a token reached the log";
}

TEST_F(CloudGame, AStartWithTheServerDownStaysPlayableAndSaysTheLeaderboardIsOffline) {
  // A first start signs the device in; the second finds the server gone.
  GameProcess first(mFolder / "game", server->ConfigMembers(),
                    "frames 10\nclick SkipButton\nwait 30\nexpect-window MODE_SELECTION_SCREEN\n");
  first.Start();
  ASSERT_EQ(first.Wait(), 0) << first.Log();
  server->Stop();
  // The same folder as the first run, so the saved session is found and the player counts as
  // signed in although the server is gone.
  GameProcess second(mFolder / "game", server->ConfigMembers(),
                     "frames 10\nclick SkipButton\nwait 30\nexpect-window MODE_SELECTION_SCREEN\n"
                     "click PlayQuizButton\nwait 2\nexpect-window MAIN_MENU\n"
                     "expect-log \"the leaderboard stays offline until it answers\"\n");
  second.Start();
  EXPECT_EQ(second.Wait(), 0) << second.Log();
  EXPECT_NE(second.Log().find("User already signed in"), std::string::npos) << second.Log();
}

TEST_F(CloudGame, AFirstStartWithTheServerDownShowsTheSignInFailure) {
  // Stopped before the game has ever run, so there is no saved session to fall back on and the
  // game stays at the sign-in screen.
  server->Stop();
  GameProcess game(mFolder / "game", server->ConfigMembers(),
                   "frames 10\nclick SkipButton\nwait 5\nexpect-window SIGNIN_SCREEN\n"
                   "expect-log \"FirebaseAuth: the account service cannot be reached\"\n");
  game.Start();
  EXPECT_EQ(game.Wait(), 0) << game.Log();
}

}  // namespace
