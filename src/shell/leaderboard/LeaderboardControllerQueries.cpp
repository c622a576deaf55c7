// The leaderboard's one-off requests: writing a record, one player's
// record, a player's rank and the records around a score. Each answer only
// stores its result and sets the flag of its event.

#include <limits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "services/firebase/database/DatabaseError.h"
#include "services/firebase/database/DatabasePath.h"
#include "shell/leaderboard/LeaderboardController.h"

namespace {

// `value` - 1 without passing below the smallest 64-bit value.
std::int64_t OneBelow(std::int64_t value) {
  return value == std::numeric_limits<std::int64_t>::min() ? value : value - 1;
}

template <class T>
std::string ReadFailure(const services::TaskResult<T>& result) {
  return services::DatabaseErrorName(result.errorCode) + ": " + result.error;
}

}  // namespace

// ---- AddScore ----

void LeaderboardController::AddScore(UserScore score, services::TaskCallback<std::optional<UserScore>> done) {
  engine::Log::Info("AddScore scoreDict:" + score.ToDictionaryText());
  addingUserScore = true;
  if (!gameObject().activeInHierarchy()) {  // no frame will ever run the wait
    engine::Log::Warning("Exception adding score: the leaderboard object is inactive");
    addingUserScore = false;
    services::CompleteOnMainThread(
        std::move(done), services::TaskResult<std::optional<UserScore>>::Failure(
                             static_cast<int>(services::DatabaseErrorCode::Unavailable), "leaderboard inactive"));
    return;
  }
  // Waits frame by frame (never blocking one) until the reference is taken.
  StartCoroutine([](LeaderboardController* self, UserScore record,
                    services::TaskCallback<std::optional<UserScore>> callback) -> engine::Routine {
    engine::Log::Info("LeaderboardController AddScore checking initialized");
    co_await engine::WaitUntil{[self] { return self->initialized; }};
    engine::Log::Info("LeaderboardController AddScore initialized==true");
    self->WriteScore(record, std::move(callback));
  }(this, std::move(score), std::move(done)));
}

void LeaderboardController::WriteScore(const UserScore& score, services::TaskCallback<std::optional<UserScore>> done) {
  if (!services::DatabasePath::IsValidKey(score.UserID)) {
    // "" would name the whole board and "a/b" another node: the write would
    // replace other players' records.
    const std::string error = "the user id \"" + score.UserID + "\" cannot key a record";
    engine::Log::Warning("Exception adding score: " + error);
    addingUserScore = false;
    services::CompleteOnMainThread(std::move(done), services::TaskResult<std::optional<UserScore>>::Failure(
                                                        static_cast<int>(services::DatabaseErrorCode::InvalidPath), error));
    return;
  }
  ScoresReference()
      .Child(score.UserID)
      .SetValueAsync(
          score.ToDictionary(),
          WhileAlive<services::NoValue>([this, score, done](const services::TaskResult<services::NoValue>& result) {
            addingUserScore = false;
            if (!result.IsCompleted()) {
              const std::string error = result.IsFaulted()
                                            ? services::DatabaseErrorName(result.errorCode) + ": " + result.error
                                            : std::string("the write did not complete");
              engine::Log::Warning("Exception adding score: " + error);
              if (done) done(services::TaskResult<std::optional<UserScore>>::Failure(result.errorCode, error));
              return;
            }
            mScoreAddedArgs = UserScoreArgs{score, {}};
            sendScoreAddedEvent = true;
            if (done) done(services::TaskResult<std::optional<UserScore>>::Success(score));
          }));
}

// ---- GetUserScore ----

void LeaderboardController::GetUserScore(const std::string& userId) {
  engine::Log::Info("GetUserScore: " + userId);
  if (userId.empty()) engine::Log::Error("GetUserScore: Empty userId");  // the request still goes on
  if (initialized && !getUserScoreCallQueued) {
    RequestUserScore(userId);
    return;
  }
  if (getUserScoreCallQueued) {
    engine::Log::Warning("Still waiting for initialization...");
    return;
  }
  engine::Log::Warning("GetUserScore called before Firebase initialized. Waiting for initialization...");
  getUserScoreCallQueued = true;
  StartCoroutine([](LeaderboardController* self, std::string id) -> engine::Routine {
    while (!self->initialized) co_await engine::NextFrame{};
    self->getUserScoreCallQueued = false;
    self->GetUserScore(id);
  }(this, userId));
}

void LeaderboardController::RequestUserScore(const std::string& userId) {
  gettingUserScore = true;
  const LeaderboardWindow window = CurrentWindow();
  // The player's record is the child stored under the player's user id; a
  // search by the "user_id" member would also find records that other
  // writers stored under their own keys.
  if (!services::DatabasePath::IsValidKey(userId)) {
    // No record can be stored under it (and "" or "a/b" would name other nodes).
    OnUserScoreResult(services::TaskResult<services::DataSnapshot>::Success(services::DataSnapshot()), userId, window);
    return;
  }
  ScoresReference().Child(userId).GetValueAsync(WhileAlive<services::DataSnapshot>(
      [this, userId, window](const services::TaskResult<services::DataSnapshot>& result) {
        OnUserScoreResult(result, userId, window);
      }));
}

void LeaderboardController::OnUserScoreResult(const services::TaskResult<services::DataSnapshot>& result,
                                              const std::string& userId, const LeaderboardWindow& window) {
  if (result.IsFaulted()) {  // no event: the game keeps what it has
    engine::Log::Error("GetUserScore task failed: " + ReadFailure(result));
    gettingUserScore = false;
    return;
  }
  if (result.IsCanceled()) {
    engine::Log::Info("GetUserScore task returning unsuccessfully");
    gettingUserScore = false;
    return;
  }
  if (!result.value.Exists()) {
    engine::Log::Info("GetUserScore task no scores for user " + userId);
    userScoreArgs = UserScoreArgs{std::nullopt, "No scores for User " + userId};
  } else {
    std::optional<UserScore> record = UserScore::CreateScoreFromRecord(result.value);
    if (record && record->UserID != userId) {
      // Each player writes only under the own user id: a record here that
      // names someone else was put there by another writer, and taking it
      // would let that writer set this player's coins and gems.
      engine::Log::Warning("GetUserScore: the record under \"" + userId + "\" names another player (\"" +
                           record->UserID + "\"); it is ignored.");
      record.reset();
    }
    if (record && !window.Contains(record->Timestamp)) record.reset();
    if (!record) {
      engine::Log::Info("GetUserScore task no scores for user within time range " + userId);
      userScoreArgs = UserScoreArgs{std::nullopt, "No scores for User " + userId + " within time range (" +
                                                      std::to_string(window.startSeconds) + " - " +
                                                      std::to_string(window.endSeconds) + ")"};
    } else {
      engine::Log::Info("GetUserScore task found scores for user:" + userId);
      userScoreArgs = UserScoreArgs{std::move(record), "Score found for User " + userId};
    }
  }
  sendUserScoreEvent = true;
  gettingUserScore = false;
}

// ---- GetCurrentUserRank ----

void LeaderboardController::GetCurrentUserRank(const std::string& userId, int currScore) {
  engine::Log::Info("GetcurrentUserRank:userId:" + userId + " currScore:" + std::to_string(currScore));
  // Only the number of records at or above the score matters: the database
  // counts them in its index instead of sending every one of them.
  ScoresReference()
      .OrderByChild(UserScore::kScoreMember)
      .StartAt(currScore)
      .GetChildrenCountAsync(WhileAlive<std::int64_t>(
          [this](const services::TaskResult<std::int64_t>& result) { OnRankResult(result); }));
}

void LeaderboardController::OnRankResult(const services::TaskResult<std::int64_t>& result) {
  if (result.IsFaulted()) {
    engine::Log::Error("GetCurrentUserRank task failed: " + ReadFailure(result));
  } else if (result.IsCanceled()) {
    engine::Log::Error("Error: GetCurrentUserRank task not completed");
  } else if (result.value <= 0) {
    engine::Log::Error("Error: GetCurrentUserRank, No children found");
  } else {
    mUserRank = result.value;
    sendRankUpdatedEvent = true;
    engine::Log::Info("GetCurrentUserRank: Rank:" + std::to_string(mUserRank));
  }
}

// ---- GetUserScoresBetween ----

void LeaderboardController::GetUserScoresBetween(std::int64_t userscore, std::int64_t prevRank, std::int64_t currRank,
                                                 int order) {
  engine::Log::Info("GetUserScoresBetween, prevRank:" + std::to_string(prevRank) +
                    " currRank:" + std::to_string(currRank) + " Order:" + std::to_string(order) +
                    " userscore:" + std::to_string(userscore));
  const services::Query ordered = ScoresReference().OrderByChild(UserScore::kScoreMember);
  const std::int64_t bound = OneBelow(userscore);
  // Rank held or improved: the players just passed, below the player's score;
  // otherwise the ones just above.
  const services::Query around = prevRank >= currRank ? ordered.EndAt(bound).LimitToLast(kInBetweenScoresToRetrieve)
                                                      : ordered.StartAt(bound).LimitToFirst(kInBetweenScoresToRetrieve);
  around.GetValueAsync(WhileAlive<services::DataSnapshot>(
      [this](const services::TaskResult<services::DataSnapshot>& result) { OnInBetweenResult(result); }));
}

void LeaderboardController::OnInBetweenResult(const services::TaskResult<services::DataSnapshot>& result) {
  if (!result.IsCompleted()) {
    engine::Log::Error("GetUserScoresBetween ran into an error " +
                       (result.IsFaulted() ? ReadFailure(result) : std::string("the read did not complete")));
    return;
  }
  if (!result.value.HasChildren()) {
    engine::Log::Info("GetUserScoresBetween returned no results, check the input start and end values or db");
    return;
  }
  engine::Log::Info("GetUserScoresBetween query, returned:" + std::to_string(result.value.ChildrenCount()) +
                    " records");
  std::vector<UserScore> between;
  const std::vector<services::DataSnapshot> children = result.value.Children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {  // highest score first
    if (auto record = UserScore::CreateScoreFromRecord(*child)) between.push_back(std::move(*record));
  }
  mScoresBetween = std::move(between);
  sendInBetweenScoresUpdatedEvent = true;
}
