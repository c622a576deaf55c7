#include "achievements/AchievementsManager.h"

#include <algorithm>
#include <exception>

#include "achievements/AchievementConstants.h"
#include "achievements/AchievementLogFile.h"
#include "achievements/AchievementsManagerException.h"
#include "core/ArgumentNullException.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/WallClock.h"

using Event = EventManager::_events;

AchievementsManager::~AchievementsManager() {
  if (instance == this) instance = nullptr;
}

AchievementsManager& AchievementsManager::getInstance() {
  if (!instance) throw AchievementsManagerException("Instance not yet initialized");
  return *instance;
}

void AchievementsManager::Awake() {
  if (instance && instance != this) {
    // The first registry keeps the logs and the rules for the whole run.
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  instance = this;
  engine::GameObject::DontDestroyOnLoad(&gameObject());
}

std::vector<AchievementsManager::Subscription> AchievementsManager::Subscriptions() {
  using M = AchievementsManager;
  return {
      {Event::LOGGED_IN, {this, &M::LoggedInListener}},
      {Event::ROUND_STARTED, {this, &M::RoundStartedListener}},
      {Event::SHOW_CORRECT_ANSWER, {this, &M::AnswerUsedListener}},
      {Event::GEM_USED, {this, &M::GemUsedListener}},
      {Event::RIGHT_ANSWER_GIVEN_BY_USER, {this, &M::RightAnswerListener}},
      {Event::WRONG_ANSWER, {this, &M::WrongAnswerListener}},
      {Event::FRIEND_ADDED, {this, &M::FriendAddedListener}},
      {Event::HINT_REQUESTED, {this, &M::HintRequestedListener}},
      {Event::ROUND_ENDED, {this, &M::RoundEndedListener}},
  };
}

void AchievementsManager::OnEnable() {
  if (instance != this) return;  // a copy on its way out
  for (const Subscription& s : Subscriptions()) EventManager::StartListening(EventManager::getEventName(s.event), s.listener);
  mSubscribed = true;
}

void AchievementsManager::OnDisable() {
  if (!mSubscribed) return;
  mSubscribed = false;
  if (!EventManager::exists()) return;
  for (const Subscription& s : Subscriptions()) EventManager::StopListening(EventManager::getEventName(s.event), s.listener);
}

bool AchievementsManager::ReadSlice() {
  if (!mRoundEndedLog.RefreshSome(kReadAheadBytes)) return false;
  return mRightAnswerLog.RefreshSome(kReadAheadBytes);
}

void AchievementsManager::Update() {
  if (instance != this) return;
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
  if (mLogsUpToDate) mLogsReadAhead = true;
}

void AchievementsManager::OnDestroy() {
  mAchievementsList.clear();
  mPassWaiting = false;
  if (instance == this) instance = nullptr;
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
  if (instance == this) {
    if (mPassWaiting) return;  // the frames are reading the logs for it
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

void AchievementsManager::AppendToFile(const std::string& filename, const nlohmann::ordered_json& data) {
  if (filename.empty()) throw ArgumentNullException("filename");
  if (data.is_null()) throw ArgumentNullException("data");
  // Compact, and text escaped as JSON: a line break in a question stays "\n".
  AchievementLogFile::AppendLine(filename, data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AchievementsManager::AppendTimeStamp(const char* fileName) {
  AchievementLogFile::AppendLine(fileName, AchievementLogFile::TimeStamp(engine::WallClock::Now()));
}

void AchievementsManager::LoggedInListener(EventManager::EventParam*) {
  AppendTimeStamp(AchievementConstants::LoggedInFileName);
}

void AchievementsManager::RoundStartedListener(EventManager::EventParam*) {
  AppendTimeStamp(AchievementConstants::RoundStartedFileName);
}

void AchievementsManager::AnswerUsedListener(EventManager::EventParam*) {
  AppendTimeStamp(AchievementConstants::AnswerUsedFileName);
}

void AchievementsManager::GemUsedListener(EventManager::EventParam*) {
  AppendTimeStamp(AchievementConstants::GemUsedFileName);
}

void AchievementsManager::HintRequestedListener(EventManager::EventParam*) {
  AppendTimeStamp(AchievementConstants::HintRequestedFileName);
}

void AchievementsManager::WrongAnswerListener(EventManager::EventParam*) {}

void AchievementsManager::FriendAddedListener(EventManager::EventParam*) {}

void AchievementsManager::RightAnswerListener(EventManager::EventParam* param) {
  if (!param) {
    engine::Log::Error(std::string(TAG) + "RightAnswerListener: " + ArgumentNullException("obj").what());
    return;
  }
  mRightAnswerData.mCorrectAns = param->paramStr;
  mRightAnswerData.mQuestion = param->paramStr2;
  mRightAnswerData.mGrade = static_cast<Question::grade>(param->paramInt2);
  mRightAnswerData.mLabel = param->label;
  mRightAnswerData.mType = param->type;
  AppendToFile(AchievementConstants::RightAnswerFileName, mRightAnswerData.ToJson());
}

void AchievementsManager::RoundEndedListener(EventManager::EventParam* param) {
  if (!param) {
    engine::Log::Error(std::string(TAG) + "RoundEndedListener: " + ArgumentNullException("obj").what());
    return;
  }
  mRoundEndedData.mDateTime = engine::WallClock::Now();
  mRoundEndedData.mNumOfCorrectAns = param->paramInt;
  mRoundEndedData.mGrade = static_cast<Question::grade>(param->paramInt2);
  mRoundEndedData.mLivesRemaining = param->paramInt3;
  mRoundEndedData.mHintsUsedCount = param->paramInt4;
  mRoundEndedData.mAnswerUsedCount = param->paramInt5;
  mRoundEndedData.mTimeRemaining = param->paramFloat;
  AppendToFile(AchievementConstants::RoundEndedFileName, mRoundEndedData.ToJson());
}
