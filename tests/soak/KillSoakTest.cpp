// The game killed with SIGKILL at random moments while it plays and writes
// — in rounds, on score screens, at puzzle best times, at settings changes
// and board writes — over and over on the same data folder. After every
// kill the folder must be sound (every store parses, every achievement log
// line is a record but a cut last one, the database passes SQLite's
// integrity check), and what the player was shown before the kill must
// come back at the next start.
//
// The child is `trivora --headless --autoplay`, which prints what it shows
// and what it is about to spend; each child plays its own seed, printed on
// failure so that a child's game can be replayed.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/autoplay/DataFolderCheck.h"
#include "app/autoplay/Progress.h"
#include "soak/GameProcess.h"

namespace {

constexpr int kWorkers = 2;           // one child per core of the CI machine
constexpr int kKillsPerWorker = 150;  // 300 kills in all
// How long a child lives before the kill, how many changes of its progress
// it shows first (the kill then lands among the writes that follow a
// change), or how long after the end of a round it dies.
constexpr int kLongestLifeMilliseconds = 1200;
constexpr int kMostChangesBeforeKill = 40;
constexpr int kAfterRoundMilliseconds = 400;
enum Aim { kAfterATime, kAfterSomeChanges, kAfterARound };

std::string Executable() { return std::string(TRIVORA_BINARY_DIR) + "/trivora"; }

// The lowest progress the player may find at the next start: what was last
// shown, less what the game was then about to spend. While a round is on,
// its end may already have moved the level by one.
class AcknowledgedProgress {
 public:
  void Read(const std::string& line) {
    if (line.rfind("autoplay: shown ", 0) == 0) {
      if (const std::optional<app::Progress> shown = app::Progress::FromLine(line)) {
        mFloor = *shown;
        mLevel = shown->level;
        mKnown = true;
      }
    } else if (line.rfind("autoplay: spends coins=", 0) == 0) {
      mFloor.coins = std::max(0, mFloor.coins - std::atoi(line.c_str() + 23));
    } else if (line.rfind("autoplay: spends gem=", 0) == 0) {
      const int level = std::atoi(line.c_str() + 21);
      if (level >= 0 && level < 3) --mFloor.gems[static_cast<size_t>(level)];
    } else if (line == "autoplay: round starts") {
      mRoundOn = true;
    } else if (line == "autoplay: round over") {
      mRoundOn = false;
    }
  }
  // At the next start: empty when nothing shown was lost, else what was.
  std::string Lost(const app::Progress& loaded) const {
    if (!mKnown) return "";
    std::string lost;
    if (loaded.coins < mFloor.coins) lost += " coins";
    for (size_t level = 0; level < 3; ++level)
      if (loaded.gems[level] < mFloor.gems[level]) lost += " gems of level " + std::to_string(level);
    if (loaded.bestSeconds > mFloor.bestSeconds) lost += " best time";
    const int moved = loaded.level - mLevel;
    if (moved != 0 && !(mRoundOn && (moved == 1 || moved == -1))) lost += " level";
    if (lost.empty()) return "";
    return "lost" + lost + ": shown " + mFloor.Text() + (mRoundOn ? " (in a round)" : "") + ", loaded " + loaded.Text();
  }
  // A new start is a new floor: the child announces what it loaded.
  void Started(const app::Progress& loaded) {
    mFloor = loaded;
    mLevel = loaded.level;
    mKnown = true;
    mRoundOn = false;
  }

 private:
  app::Progress mFloor;
  int mLevel = 0;
  bool mKnown = false;
  bool mRoundOn = false;
};

// Where a kill landed, by the child's last word before it.
enum Moment { kStartingUp, kInARound, kBetweenRounds, kMoments };
const char* const kMomentNames[kMoments] = {"starting up", "in a round", "on score screens and puzzles"};

struct WorkerReport {
  int kills = 0;
  int killsAt[kMoments] = {};
  int startsChecked = 0;  // children that lived to say what they loaded
  std::vector<std::string> faults;
};

WorkerReport KillRepeatedly(int worker, std::uint32_t baseSeed, const std::filesystem::path& folder) {
  WorkerReport report;
  std::mt19937 random(baseSeed + static_cast<std::uint32_t>(worker));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  app::DataFolderCheck check;
  AcknowledgedProgress acknowledged;
  for (int cycle = 0; cycle < kKillsPerWorker && report.faults.size() < 5; ++cycle) {
    const std::uint32_t seed = baseSeed + static_cast<std::uint32_t>(worker * 100000 + cycle);
    const std::string who = "worker " + std::to_string(worker) + ", kill " + std::to_string(cycle + 1) + " (seed " +
                            std::to_string(seed) + ")";
    GameProcess child({Executable(), "--headless", "--autoplay", "100000", "--seed", std::to_string(seed),
                       "--data-dir", folder.string()});
    // Three ways to choose the moment: after a random time, after a random
    // number of shown changes (among the writes that follow one), or a
    // little after a round is over (the puzzle, its best time, the next
    // menu's settings).
    const Aim aim = static_cast<Aim>(cycle % 3);
    bool byTime = aim == kAfterATime;
    auto killAt = std::chrono::steady_clock::now() +
                  std::chrono::milliseconds(std::uniform_int_distribution<int>(10, kLongestLifeMilliseconds)(random));
    const auto afterRound =
        std::chrono::milliseconds(std::uniform_int_distribution<int>(0, kAfterRoundMilliseconds)(random));
    const int changesBeforeKill = std::uniform_int_distribution<int>(1, kMostChangesBeforeKill)(random);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool loadedSeen = false;
    int changes = 0;
    Moment moment = kStartingUp;
    auto take = [&](const std::string& line) {
      if (line.rfind("autoplay: FAULT", 0) == 0) report.faults.push_back(who + ": the game found " + line);
      if (!loadedSeen && line.rfind("autoplay: loaded ", 0) == 0) {
        loadedSeen = true;
        if (const std::optional<app::Progress> loaded = app::Progress::FromLine(line)) {
          const std::string lost = acknowledged.Lost(*loaded);
          if (!lost.empty()) report.faults.push_back(who + ": " + lost);
          acknowledged.Started(*loaded);
          ++report.startsChecked;
        }
        return;
      }
      if (line.rfind("autoplay: shown ", 0) == 0) ++changes;
      if (line == "autoplay: round starts") moment = kInARound;
      if (line == "autoplay: round over") {
        moment = kBetweenRounds;
        if (aim == kAfterARound && !byTime) {
          byTime = true;
          killAt = std::chrono::steady_clock::now() + afterRound;
        }
      }
      acknowledged.Read(line);
    };
    for (;;) {
      const auto now = std::chrono::steady_clock::now();
      if (byTime ? now >= killAt : aim == kAfterSomeChanges && changes >= changesBeforeKill) break;
      if (now >= giveUp) break;
      const std::optional<std::string> line = child.ReadLine(byTime ? killAt : giveUp);
      if (line) {
        take(*line);
        continue;
      }
      int status = 0;
      if (child.ExitedByItself(status)) {
        report.faults.push_back(who + ": the game ended by itself with status " + std::to_string(status));
        break;
      }
    }
    child.Kill();
    ++report.kills;
    // What the child wrote before it died was shown before the kill.
    for (const std::string& line : child.RemainingLines()) take(line);
    ++report.killsAt[moment];

    for (const std::string& fault : check.Faults(folder)) report.faults.push_back(who + ": " + fault);
    // The line a kill cut stays in its log; later kills may not add more.
    check.toleratedLogLines = app::DataFolderCheck::CutLogLines(folder);
  }
  return report;
}

TEST(KillSoakTest, EveryKillLeavesSoundFilesAndKeepsWhatThePlayerWasShown) {
  ASSERT_TRUE(std::filesystem::exists(Executable())) << Executable();
  const std::uint32_t baseSeed = static_cast<std::uint32_t>(::testing::UnitTest::GetInstance()->random_seed()) * 7919u +
                                 static_cast<std::uint32_t>(std::random_device{}() % 1000);
  std::vector<WorkerReport> reports(kWorkers);
  std::vector<std::thread> workers;
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("trivora-kill-soak-" + std::to_string(baseSeed));
  for (int worker = 0; worker < kWorkers; ++worker)
    workers.emplace_back([&, worker] {
      reports[static_cast<size_t>(worker)] =
          KillRepeatedly(worker, baseSeed, root / ("device-" + std::to_string(worker)));
    });
  for (std::thread& thread : workers) thread.join();

  int kills = 0, starts = 0;
  int killsAt[kMoments] = {};
  for (const WorkerReport& report : reports) {
    kills += report.kills;
    starts += report.startsChecked;
    for (int moment = 0; moment < kMoments; ++moment) killsAt[moment] += report.killsAt[moment];
    for (const std::string& fault : report.faults) ADD_FAILURE() << fault;
  }
  std::cout << "[ soak ] " << kills << " kills, " << starts << " starts checked (seeds from " << baseSeed << "); killed";
  for (int moment = 0; moment < kMoments; ++moment) std::cout << " " << kMomentNames[moment] << ": " << killsAt[moment];
  std::cout << "\n";
  EXPECT_GE(kills, 300);
  // Most children live to their first screen: a start that always dies
  // early would check nothing.
  EXPECT_GE(starts, kills / 2);
  std::filesystem::remove_all(root);
}

}  // namespace
