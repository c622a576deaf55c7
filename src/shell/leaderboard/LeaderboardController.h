#pragma once
// The shared leaderboard client, a component of the game scene: writes a
// player's record, keeps a live list of the best records, looks up one
// player's record, counts a player's rank and fetches the records just
// around a score. Database answers reach the main thread through the
// dispatcher; the component only stores them and sets a flag, and each
// frame raises at most one event, in a fixed order (score added, rank,
// in-between, user score, top scores), so handlers never see a list while
// it is being rebuilt.
//
// Created disabled with the scene; the game controller sets the database,
// adds its handlers and enables it. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "services/Task.h"
#include "services/firebase/app/DependencyStatus.h"
#include "services/firebase/auth/FirebaseUser.h"
#include "services/firebase/database/DatabaseReference.h"
#include "shell/leaderboard/LeaderboardEvent.h"
#include "shell/leaderboard/LeaderboardEventArgs.h"
#include "shell/leaderboard/LeaderboardTime.h"
#include "shell/leaderboard/TopScoreRanking.h"
#include "shell/leaderboard/UserScore.h"

namespace services {
class FirebaseApp;
class RealtimeDatabase;
}  // namespace services

class LeaderboardController : public engine::Component {
 public:
  static constexpr int kInBetweenScoresToRetrieve = 5;

  // Settings of the board (set before the component is enabled).
  std::string AllScoreDataPathInternal = "all_scores";
  int ScoresToRetrieveInternal = 20;   // size of the top list
  std::int64_t EndTimeInternal = 0;    // window end, seconds since year 1; <= 0: now
  std::int64_t IntervalInternal = -1;  // window length in seconds; <= 0: unlimited
  bool LowestFirstInternal = false;    // false: the best records are the highest scores

  // Events, raised with this component as sender.
  LeaderboardEvent<UserScoreArgs> ScoreAdded;
  LeaderboardEvent<UserScoreArgs> UserScoreUpdated;
  LeaderboardEvent<TopScoreArgs> TopScoresUpdated;
  LeaderboardEvent<InBetweenScoresArgs> InBetweenScoresUpdated;
  LeaderboardEvent<UserRankArgs> UserRankUpdated;
  LeaderboardEvent<NoEventArgs> FirebaseInitialized;  // once the database reference is taken

  LeaderboardController();
  ~LeaderboardController() override;

  // The database the board lives in (not owned; it outlives the
  // component). Without one every query fails as unavailable.
  void SetDatabase(services::RealtimeDatabase* database) { mDatabase = database; }
  // The dependency check to ask at start; none: the installed default.
  void SetFirebaseApp(services::FirebaseApp* app) { mFirebaseApp = app; }
  // The clock of the time window (tests); default: UTC now.
  void SetClock(LeaderboardClock clock) { mClock = std::move(clock); }
  // The game's signed-in user, set before its queries; not read here.
  void SetFirebaseUser(std::optional<services::FirebaseUser> user) { mFirebaseUser = std::move(user); }
  const std::optional<services::FirebaseUser>& firebaseUser() const { return mFirebaseUser; }

  // Writes the player's record under "all_scores"/UserID, replacing any
  // earlier one; waits (without blocking the frame) until the database
  // reference is taken. `done`: Completed with the record, or Faulted with
  // the database's error and no record.
  void AddScore(UserScore score, services::TaskCallback<std::optional<UserScore>> done = {});
  // Reads the record stored under `userId` (a record there that names
  // another player is ignored). Answer: a UserScoreUpdated event. Before
  // initialisation one request waits and is made again once initialised;
  // further ones are dropped.
  void GetUserScore(const std::string& userId);
  // Answer: a UserRankUpdated event with the number of records whose
  // "score" is at least `currScore`.
  void GetCurrentUserRank(const std::string& userId, int currScore);
  // Answer: an InBetweenScoresUpdated event with up to five valid records,
  // highest score first: below `userscore` when prevRank >= currRank,
  // otherwise from `userscore` - 1 up. `order` is only logged.
  void GetUserScoresBetween(std::int64_t userscore, std::int64_t prevRank, std::int64_t currRank, int order);
  // Fetches the top list again (done on enable and after initialisation).
  void RefreshScores();

  // Read-only state for the game and for tests.
  const std::vector<UserScore>& TopScores() const { return mTopScores; }
  const std::optional<std::vector<UserScore>>& ScoresBetween() const { return mScoresBetween; }
  std::int64_t userRank() const { return mUserRank; }
  bool isInitialized() const { return initialized; }
  bool isGettingTopScores() const { return gettingTopScores; }
  bool isGettingUserScore() const { return gettingUserScore; }
  bool isAddingUserScore() const { return addingUserScore; }
  bool isUserScoreCallQueued() const { return getUserScoreCallQueued; }
  bool isWatchingNewScores() const { return mNewScoreListener != 0; }
  // The time window as the queries use it now.
  LeaderboardWindow CurrentWindow() const;

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Dependency check and the per-frame step.
  void OnDependencyStatus(services::DependencyStatus status);
  void Initialize();
  void RaiseDueEvent();

  // The top list (LeaderboardControllerTopScores.cpp).
  void GetInitialTopScores(std::int64_t batchEnd, std::uint64_t generation);
  void OnTopScoresBatch(const services::TaskResult<services::DataSnapshot>& result, std::uint64_t generation);
  void SetTopScores();
  void StopWatchingNewScores();
  void OnNewScoreChild(const services::DataSnapshot& child);
  void OnScoreChildRemoved(const services::DataSnapshot& child);
  std::int64_t WorstPossibleBatchEnd() const;

  // One-off queries (LeaderboardControllerQueries.cpp).
  void RequestUserScore(const std::string& userId);
  void OnUserScoreResult(const services::TaskResult<services::DataSnapshot>& result, const std::string& userId,
                         const LeaderboardWindow& window);
  void OnRankResult(const services::TaskResult<std::int64_t>& result);
  void OnInBetweenResult(const services::TaskResult<services::DataSnapshot>& result);
  void WriteScore(const UserScore& score, services::TaskCallback<std::optional<UserScore>> done);

  services::DatabaseReference ScoresReference() const;
  TopScoreRanking Ranking() const { return TopScoreRanking{LowestFirstInternal}; }
  // Wraps a main-thread completion so that it does nothing once this
  // component is gone.
  template <class T>
  services::TaskCallback<T> WhileAlive(std::function<void(const services::TaskResult<T>&)> handle);

  services::RealtimeDatabase* mDatabase = nullptr;
  services::FirebaseApp* mFirebaseApp = nullptr;
  LeaderboardClock mClock = UtcSecondsSinceYear1Now;

  bool readyToInitialize = false;  // the cloud services reported ready
  bool initialized = false;        // the database reference is taken
  bool gettingTopScores = false;
  bool gettingUserScore = false;
  bool addingUserScore = false;
  bool getUserScoreCallQueued = false;
  bool refreshScores = false;  // fetch the top list on the next frame
  bool sendScoreAddedEvent = false;
  bool sendUserScoreEvent = false;
  bool sendUpdateTopScoresEvent = false;
  bool sendRankUpdatedEvent = false;
  bool sendInBetweenScoresUpdatedEvent = false;

  std::optional<services::DatabaseReference> dbref;     // root of the database
  std::optional<services::Query> currentNewScoreQuery;  // watches for records entering the top list
  services::ListenerId mNewScoreListener = 0;
  std::map<std::string, UserScore> userScores;  // best record per player while the top list is built
  std::uint64_t mTopScoresGeneration = 0;       // answers of an older fetch are dropped
  std::vector<UserScore> mTopScores;
  std::optional<std::vector<UserScore>> mScoresBetween;
  // The score-added and user-score events each keep their own payload, so
  // that both arriving in one frame report what each of them found.
  UserScoreArgs mScoreAddedArgs;
  UserScoreArgs userScoreArgs;
  std::int64_t mUserRank = 0;
  std::optional<services::FirebaseUser> mFirebaseUser;

  std::shared_ptr<int> mLifetime = std::make_shared<int>(0);  // watched by pending completions
};

template <class T>
services::TaskCallback<T> LeaderboardController::WhileAlive(
    std::function<void(const services::TaskResult<T>&)> handle) {
  return [alive = std::weak_ptr<int>(mLifetime), handle = std::move(handle)](const services::TaskResult<T>& result) {
    if (alive.lock()) handle(result);
  };
}
