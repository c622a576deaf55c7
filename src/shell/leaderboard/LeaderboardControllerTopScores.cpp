// The top list: fetched in batches of the best records until it holds
// enough players, then kept current by a live query over the records at or
// above its last entry.

#include <limits>

#include "engine/Log.h"
#include "shell/leaderboard/LeaderboardController.h"

namespace {

constexpr std::int64_t kLargestScore = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kSmallestScore = std::numeric_limits<std::int64_t>::min();

}  // namespace

void LeaderboardController::RefreshScores() {
  engine::Log::Info("LeaderboardController RefreshScores");
  if (!initialized) return;
  // A new fetch starts from nothing: a player who left the board must not
  // come back from the last build, and an answer of an older fetch that is
  // still on its way is dropped.
  ++mTopScoresGeneration;
  userScores.clear();
  GetInitialTopScores(LowestFirstInternal ? kSmallestScore : kLargestScore, mTopScoresGeneration);
}

void LeaderboardController::GetInitialTopScores(std::int64_t batchEnd, std::uint64_t generation) {
  engine::Log::Info("LeaderboardController GetInitialTopScores");
  gettingTopScores = true;
  const services::Query ordered = ScoresReference().OrderByChild(UserScore::kScoreMember);
  const services::Query batch = LowestFirstInternal ? ordered.StartAt(batchEnd).LimitToFirst(ScoresToRetrieveInternal)
                                                    : ordered.EndAt(batchEnd).LimitToLast(ScoresToRetrieveInternal);
  batch.GetValueAsync(WhileAlive<services::DataSnapshot>(
      [this, generation](const services::TaskResult<services::DataSnapshot>& result) {
        OnTopScoresBatch(result, generation);
      }));
}

void LeaderboardController::OnTopScoresBatch(const services::TaskResult<services::DataSnapshot>& result,
                                             std::uint64_t generation) {
  if (generation != mTopScoresGeneration) return;  // a newer fetch has started
  if (!result.IsCompleted()) {
    engine::Log::Error("LeaderboardController GetInitialTopScores error");
    if (result.IsFaulted()) engine::Log::Error("LeaderboardController GetInitialTopScores error: " + result.error);
    SetTopScores();
    return;
  }
  const std::vector<services::DataSnapshot> children = result.value.Children();
  if (children.empty()) {
    SetTopScores();
    return;
  }
  const LeaderboardWindow window = CurrentWindow();
  std::vector<UserScore> batch;  // valid records in the window, best first
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    const auto record = UserScore::CreateScoreFromRecord(*child);
    if (record && window.Contains(record->Timestamp)) batch.push_back(*record);
  }
  const TopScoreRanking ranking = Ranking();
  for (const UserScore& record : batch) {
    ranking.KeepBestOfPlayer(userScores, record);
    if (static_cast<int>(userScores.size()) >= ScoresToRetrieveInternal) {
      SetTopScores();
      return;
    }
  }
  // A short batch was the end of the board: nothing lies beyond it.
  if (static_cast<int>(children.size()) < ScoresToRetrieveInternal) {
    SetTopScores();
    return;
  }
  // The next batch starts just past the worst record seen. When the whole
  // batch was unusable, past the worst score the database ordered by.
  std::optional<std::int64_t> worst;
  if (!batch.empty()) {
    worst = batch.back().Score;
  } else {
    const services::DataSnapshot edge = LowestFirstInternal ? children.back() : children.front();
    const services::DataSnapshot score = edge.Child(UserScore::kScoreMember);
    if (score.Value().is_number_integer()) worst = score.Value().get<std::int64_t>();
  }
  // The players found so far are shown while the next batch is on its way.
  SetTopScores();
  if (worst && *worst != WorstPossibleBatchEnd())
    GetInitialTopScores(LowestFirstInternal ? *worst + 1 : *worst - 1, generation);
}

std::int64_t LeaderboardController::WorstPossibleBatchEnd() const {
  return LowestFirstInternal ? kLargestScore : kSmallestScore;
}

void LeaderboardController::SetTopScores() {
  engine::Log::Info("LeaderBoardController SetTopScores");
  mTopScores.clear();
  StopWatchingNewScores();
  mTopScores = Ranking().BestFirst(userScores);

  services::Query watched = ScoresReference().OrderByChild(UserScore::kScoreMember);
  if (!mTopScores.empty()) {
    const std::int64_t last = mTopScores.back().Score;
    watched = LowestFirstInternal ? watched.EndAt(last) : watched.StartAt(last);
  }
  currentNewScoreQuery = watched;
  const std::weak_ptr<int> alive = mLifetime;
  services::ChildListener listener;
  listener.onChildAdded = [this, alive](const services::ChildEvent& event) {
    if (alive.lock()) OnNewScoreChild(event.snapshot);
  };
  listener.onChildChanged = listener.onChildAdded;
  listener.onChildRemoved = [this, alive](const services::ChildEvent& event) {
    if (alive.lock()) OnScoreChildRemoved(event.snapshot);
  };
  listener.onCancelled = [this, alive](int, const std::string& message) {
    if (!alive.lock()) return;
    engine::Log::Error("LeaderboardController new score query cancelled: " + message);
    mNewScoreListener = 0;
  };
  mNewScoreListener = watched.AddChildListener(std::move(listener));

  gettingTopScores = false;
  sendUpdateTopScoresEvent = true;
}

void LeaderboardController::StopWatchingNewScores() {
  if (currentNewScoreQuery && mNewScoreListener != 0) currentNewScoreQuery->RemoveChildListener(mNewScoreListener);
  mNewScoreListener = 0;
}

void LeaderboardController::OnNewScoreChild(const services::DataSnapshot& child) {
  if (!child.Exists()) return;  // vanished between the write and the event
  const auto record = UserScore::CreateScoreFromRecord(child);
  if (!record) return;
  for (const UserScore& shown : mTopScores) {
    if (shown == *record) return;
  }
  if (EndTimeInternal > 0 || IntervalInternal > 0) {
    const LeaderboardWindow window = CurrentWindow();
    if (!window.Contains(record->Timestamp)) return;
  }
  const TopScoreRanking ranking = Ranking();
  for (auto shown = mTopScores.begin(); shown != mTopScores.end(); ++shown) {
    if (!shown->IsSamePlayer(*record)) continue;
    if (!ranking.IsBetter(*record, *shown)) return;  // the player's shown record stays
    mTopScores.erase(shown);
    break;
  }
  mTopScores.push_back(*record);
  ranking.SortBestFirst(mTopScores);
  if (static_cast<int>(mTopScores.size()) > ScoresToRetrieveInternal) mTopScores.resize(ScoresToRetrieveInternal);
  sendUpdateTopScoresEvent = true;
}

void LeaderboardController::OnScoreChildRemoved(const services::DataSnapshot& child) {
  if (!child.Exists()) return;
  const auto record = UserScore::CreateScoreFromRecord(child);
  if (!record) return;
  for (auto shown = mTopScores.begin(); shown != mTopScores.end(); ++shown) {
    if (*shown != *record) continue;
    mTopScores.erase(shown);
    RefreshScores();
    return;
  }
}
