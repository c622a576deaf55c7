// The leaderboard's life: the dependency check at start, taking the
// database reference, and the per-frame step that raises one due event.

#include "shell/leaderboard/LeaderboardController.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/firebase/database/RealtimeDatabase.h"
#include "shell/leaderboard/CloudDependencyCheck.h"

LeaderboardController::LeaderboardController() = default;

// May follow OnDisable or OnDestroy: a repeated stop does nothing, as the first one zeroes the
// listener id.
LeaderboardController::~LeaderboardController() { StopWatchingNewScores(); }

void LeaderboardController::Start() {
  engine::Log::Info("LeaderboardController Start");
  mTopScores.clear();
  engine::Engine::Current().System<CloudDependencyCheck>().RequestStatus(
      [alive = std::weak_ptr<int>(mLifetime), this](services::DependencyStatus status) {
        // The check belongs to the engine and can answer after this component is gone; mLifetime
        // has then expired and `this` is not touched.
        if (alive.lock()) OnDependencyStatus(status);
      },
      mFirebaseApp);
}

void LeaderboardController::OnDependencyStatus(services::DependencyStatus status) {
  if (status == services::DependencyStatus::Available) {
    engine::Log::Info("LeaderBoardController Firebase database ready.");
    // Only a flag: the next Update takes the reference, so FirebaseInitialized is raised from the
    // frame step, not inside the check's callback.
    readyToInitialize = true;
  } else {
    engine::Log::Error("LeaderBoardController Could not resolve all Firebase dependencies: " +
                       services::DependencyStatusName(status));
  }
}

void LeaderboardController::OnEnable() {
  engine::Log::Info("LeaderboardController OnEnable");
  // Returns without fetching until initialised. On a later enable, the fetch ends in SetTopScores,
  // which restores the listener OnDisable removed.
  RefreshScores();
}

void LeaderboardController::OnDisable() {
  engine::Log::Info("LeaderboardController OnDisable");
  StopWatchingNewScores();
}

void LeaderboardController::OnDestroy() { StopWatchingNewScores(); }

// Does one step per frame: with Initialize in frame 1, the fetch starts in frame 2 and frame 3 is
// the earliest for any flagged event.
void LeaderboardController::Update() {
  if (!initialized) {
    if (readyToInitialize) Initialize();
    return;
  }
  if (refreshScores) {
    RefreshScores();
    refreshScores = false;
    return;
  }
  RaiseDueEvent();
}

void LeaderboardController::Initialize() {
  dbref = mDatabase ? mDatabase->RootReference() : services::DatabaseReference();
  engine::Log::Info("Leaderboard dbref:" + dbref->ToString());
  refreshScores = true;
  initialized = true;
  readyToInitialize = false;
  // Raised last, so a handler calling GetUserScore finds `initialized` set and its request goes
  // out at once.
  FirebaseInitialized.Raise(*this, NoEventArgs{});
}

// One event per frame; a flag is cleared even when nobody handles its event.
void LeaderboardController::RaiseDueEvent() {
  // Each flag is cleared before its Raise, so one set again by a handler survives. With rank and
  // top scores both due, rank goes first and top scores wait for a later frame.
  if (sendScoreAddedEvent) {
    sendScoreAddedEvent = false;
    ScoreAdded.Raise(*this, mScoreAddedArgs);
  } else if (sendRankUpdatedEvent) {
    sendRankUpdatedEvent = false;
    UserRankUpdated.Raise(*this, UserRankArgs{mUserRank});
  } else if (sendInBetweenScoresUpdatedEvent) {
    sendInBetweenScoresUpdatedEvent = false;
    InBetweenScoresUpdated.Raise(*this, InBetweenScoresArgs{mScoresBetween.value_or(std::vector<UserScore>{})});
  } else if (sendUserScoreEvent) {
    sendUserScoreEvent = false;
    UserScoreUpdated.Raise(*this, userScoreArgs);
  } else if (sendUpdateTopScoresEvent) {
    sendUpdateTopScoresEvent = false;
    engine::Log::Info("LeaderBoard sendUpdateTopScoreEvent");
    // Computed when the event is raised; with an open end time it can end later than the window
    // that filtered the list.
    const LeaderboardWindow window = CurrentWindow();
    TopScoresUpdated.Raise(*this, TopScoreArgs{window.startSeconds, window.endSeconds, mTopScores});
  }
}

LeaderboardWindow LeaderboardController::CurrentWindow() const {
  return LeaderboardWindow::Compute(EndTimeInternal, IntervalInternal, mClock());
}

services::DatabaseReference LeaderboardController::ScoresReference() const {
  // The rank and in-between queries do not check `initialized`, so before Initialize they run on a
  // default reference instead of an empty optional.
  return dbref ? dbref->Child(AllScoreDataPathInternal) : services::DatabaseReference();
}
