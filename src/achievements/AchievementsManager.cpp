/*
 * Writes game events to the logs and runs the registered rules against what the logs hold. The
 * listeners append lines; ReadSlice brings the two record logs back into memory piece by piece,
 * driven by Update and by CheckForAchievements. Three flags link those two: a check that finds too
 * much unread leaves a waiting pass, which Update runs once the reading is done. Awake has to put
 * the instance in place first, because OnEnable and Update do nothing on a component that is not
 * the placed one.
 */
#include "achievements/AchievementsManager.h"

#include <algorithm>
#include <exception>

#include "achievements/AchievementConstants.h"
#include "achievements/AchievementLogFile.h"
#include "achievements/AchievementsManagerException.h"
#include "core/ArgumentNullException.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SingleInstance.h"
#include "engine/WallClock.h"

// Repeats the withdrawal of OnDestroy for a registry that is deleted without it, so that
// existing() does not hand out a dead pointer.
AchievementsManager::~AchievementsManager() { engine::SingleInstance<AchievementsManager>::Withdraw(this); }

AchievementsManager& AchievementsManager::getInstance() {
  AchievementsManager* const instance = engine::SingleInstance<AchievementsManager>::Placed();
  if (!instance) throw AchievementsManagerException("Instance not yet initialized");
  return *instance;
}

void AchievementsManager::Awake() {
  if (const AchievementsManager* first = engine::SingleInstance<AchievementsManager>::Placed();
      first && first != this) {
    // The first registry keeps the logs and the rules for the whole run.
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  engine::SingleInstance<AchievementsManager>::PutInPlace(this);
  engine::GameObject::DontDestroyOnLoad(&gameObject());
}

AchievementsManager::AchievementsManager() {
  using M = AchievementsManager;
  // This only builds the table; events are heard from OnEnable to OnDisable. The two entries
  // without an event name are told apart by the payload type their listener takes.
  mListeners.On<GameEvents::LoggedIn>(this, &M::LoggedInListener)
      .On<GameEvents::RoundStarted>(this, &M::RoundStartedListener)
      .On<GameEvents::ShowCorrectAnswer>(this, &M::AnswerUsedListener)
      .On<GameEvents::GemUsed>(this, &M::GemUsedListener)
      .On(this, &M::RightAnswerListener)
      .On<GameEvents::WrongAnswer>(this, &M::WrongAnswerListener)
      .On<GameEvents::FriendAdded>(this, &M::FriendAddedListener)
      .On<GameEvents::HintRequested>(this, &M::HintRequestedListener)
      .On(this, &M::RoundEndedListener);
}

void AchievementsManager::OnEnable() {
  if (engine::SingleInstance<AchievementsManager>::Placed() != this) return;  // a copy on its way out
  mListeners.Start();
}

void AchievementsManager::OnDisable() { mListeners.Stop(); }

bool AchievementsManager::ReadSlice() {
  // The answer log waits until the round log is up to date. The call that finishes the round log
  // goes straight on to the answer log, so one call can read up to a slice of each.
  if (!mRoundEndedLog.RefreshSome(kReadAheadBytes)) return false;
  return mRightAnswerLog.RefreshSome(kReadAheadBytes);
}

void AchievementsManager::Update() {
  if (engine::SingleInstance<AchievementsManager>::Placed() != this) return;
  // With three slices left when a check is asked for, CheckForAchievements reads the first, the
  // next two updates read the others, and the update after those runs the pass. Lines added in
  // between are not lost, since the rules refresh the shared logs themselves.
  if (mPassWaiting && mLogsUpToDate) {
    // The frame before read the last slice; the pass has a frame of its own.
    mPassWaiting = false;
    RunPass();
    return;
  }
  // One slice a frame until both logs are read; after that, later lines are
  // left to the passes, unless a pass waits for them.
  if (mLogsReadAhead && !mPassWaiting) return;
  mLogsUpToDate = ReadSlice();
  // Never set back to false: after the first complete read, Update reads only on behalf of a
  // waiting pass.
  if (mLogsUpToDate) mLogsReadAhead = true;
}

// The rules are not deleted, only forgotten. After the withdrawal, a rule destroyed later finds no
// registry and skips its own removal.
void AchievementsManager::OnDestroy() {
  mAchievementsList.clear();
  mPassWaiting = false;
  engine::SingleInstance<AchievementsManager>::Withdraw(this);
}

void AchievementsManager::RegisterAchievement(Achievement* achievement) {
  if (!achievement) throw ArgumentNullException("achievement");
  if (std::find(mAchievementsList.begin(), mAchievementsList.end(), achievement) != mAchievementsList.end()) return;
  mAchievementsList.push_back(achievement);
}

void AchievementsManager::DeRegisterAchievement(Achievement* achievement) {
  if (!achievement) throw ArgumentNullException("achievement");
  std::erase(mAchievementsList, achievement);
}

void AchievementsManager::CheckForAchievements() {
  // Only the placed registry may put a pass off, because Update returns early on another one and
  // would never run it. Such a registry goes straight to the pass.
  if (engine::SingleInstance<AchievementsManager>::Placed() == this) {
    if (mPassWaiting) return;  // the frames are reading the logs for it
    // Needed even after the read-ahead, to take in the lines added since. When they fit in the
    // slice, the pass runs within this call.
    mLogsUpToDate = ReadSlice();
    if (!mLogsUpToDate) {
      // Reading the rest here would hold this frame of the menu for all of it.
      mPassWaiting = true;
      engine::Log::Debug(std::string(TAG) + "the check waits for the record logs to be read");
      return;
    }
    mLogsReadAhead = true;
  }
  RunPass();
}

void AchievementsManager::RunPass() {
  // A copy: a rule may leave the registry while it checks.
  const std::vector<Achievement*> rules = mAchievementsList;
  for (Achievement* rule : rules) {
    try {
      rule->CheckAchievement();
    } catch (const std::exception& error) {
      engine::Log::Error(std::string(TAG) + "a rule failed its check: " + error.what());
    }
  }
}

// Both arguments are checked before the file is touched. Invalid UTF-8 in a text is replaced
// instead of making the dump throw, so a bad byte does not cost the whole record.
void AchievementsManager::AppendToFile(const std::string& filename, const nlohmann::ordered_json& data) {
  if (filename.empty()) throw ArgumentNullException("filename");
  if (data.is_null()) throw ArgumentNullException("data");
  // Compact, and text escaped as JSON: a line break in a question stays "\n".
  AchievementLogFile::AppendLine(filename, data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AchievementsManager::AppendTimeStamp(const char* fileName) {
  AchievementLogFile::AppendLine(fileName, AchievementLogFile::TimeStamp(engine::WallClock::Now()));
}

void AchievementsManager::LoggedInListener() {
  AppendTimeStamp(AchievementConstants::LoggedInFileName);
}

void AchievementsManager::RoundStartedListener() {
  AppendTimeStamp(AchievementConstants::RoundStartedFileName);
}

void AchievementsManager::AnswerUsedListener() {
  AppendTimeStamp(AchievementConstants::AnswerUsedFileName);
}

void AchievementsManager::GemUsedListener() {
  AppendTimeStamp(AchievementConstants::GemUsedFileName);
}

void AchievementsManager::HintRequestedListener() {
  AppendTimeStamp(AchievementConstants::HintRequestedFileName);
}

void AchievementsManager::WrongAnswerListener() {}

void AchievementsManager::FriendAddedListener() {}

// The record is a member reused for each answer. A field added to it must be set here too, or it
// would carry over the value of the answer before.
void AchievementsManager::RightAnswerListener(const GameEvents::RightAnswerGivenByUser& answer) {
  mRightAnswerData.mCorrectAns = answer.answer;
  mRightAnswerData.mQuestion = answer.question;
  mRightAnswerData.mGrade = static_cast<Question::grade>(answer.grade);
  mRightAnswerData.mLabel = answer.label;
  mRightAnswerData.mType = answer.type;
  AppendToFile(AchievementConstants::RightAnswerFileName, mRightAnswerData.ToJson());
}

void AchievementsManager::RoundEndedListener(const GameEvents::RoundEnded& round) {
  // The event brings no time of its own here; the stamp is the moment the listener runs. As with
  // the answers, each field of the reused record has to be set anew.
  mRoundEndedData.mDateTime = engine::WallClock::Now();
  mRoundEndedData.mNumOfCorrectAns = round.score;
  mRoundEndedData.mGrade = static_cast<Question::grade>(round.level);
  mRoundEndedData.mLivesRemaining = round.lives;
  mRoundEndedData.mHintsUsedCount = round.hints;
  mRoundEndedData.mAnswerUsedCount = round.reveals;
  mRoundEndedData.mTimeRemaining = round.secondsLeft;
  AppendToFile(AchievementConstants::RoundEndedFileName, mRoundEndedData.ToJson());
}
