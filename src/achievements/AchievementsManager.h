#pragma once
// The achievement registry, a component of the game scene that lives for the
// whole run. It appends one line per game event to the achievement logs in
// the data folder (AchievementLogFile) and keeps the rules that registered;
// a check pass (each time the main menu shows) lets every rule check itself
// against the logs. The logs belong to the installation: every player
// profile on the device adds to the same files.
//
//   event                        log                    line
//   LOGGED_IN                    "LOGIN_DATA"           time stamp
//   ROUND_STARTED                "ROUND_STARTED_DATA"   time stamp
//   SHOW_CORRECT_ANSWER          "ANSWER_USED_DATA"     time stamp
//   GEM_USED                     "GEM_USED_DATA"        time stamp
//   RIGHT_ANSWER_GIVEN_BY_USER   "CORRECT_ANSWER_DATA"  RightAnswerData
//   WRONG_ANSWER, FRIEND_ADDED   -                      nothing
//   HINT_REQUESTED               "HINT_REQUESTED_DATA"  time stamp
//   ROUND_ENDED                  "ROUND_ENDED_DATA"     RoundEndedData
//
// The bus is synchronous, so a line is on disk before the raiser goes on.
// A record event without its payload is logged as an error and writes
// nothing; a rule that fails during a check pass is logged and the pass
// goes on with the next rule, so the main menu always shows. Main thread.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "achievements/Achievement.h"
#include "achievements/AchievementConstants.h"
#include "achievements/AchievementRecordLog.h"
#include "achievements/RightAnswerData.h"
#include "achievements/RoundEndedData.h"
#include "core/GameEvents.h"
#include "engine/Component.h"
#include "engine/SingleInstance.h"

class AchievementsManager : public engine::Component {
 public:
  static constexpr const char* TAG = "AchievementsManager:";

  // The registry; AchievementsManagerException "Instance not yet initialized"
  // when none exists.
  static AchievementsManager& getInstance();
  // The registry, or nullptr when none exists (callers that may run without one).
  static AchievementsManager* existing() { return engine::SingleInstance<AchievementsManager>::Placed(); }

  AchievementsManager();
  ~AchievementsManager() override;

  // A null rule raises ArgumentNullException ("achievement"). Registering
  // twice keeps the first place; removing an unknown rule does nothing.
  void RegisterAchievement(Achievement* achievement);
  void DeRegisterAchievement(Achievement* achievement);
  const std::vector<Achievement*>& achievements() const { return mAchievementsList; }

  // Every registered rule checks itself, in registration order. When the
  // record logs hold more than one slice not yet read (a menu shown before
  // the read-ahead has finished), the pass waits: it reads one slice now,
  // the frames after it read a slice each, and the pass runs in the frame
  // after the one that read the last of them. Asking again while it waits
  // changes nothing: one pass runs.
  void CheckForAchievements();
  bool PassWaiting() const { return mPassWaiting; }

  // The record logs as every rule of a pass reads them: each is read once,
  // and later passes read only the lines added since. From the first frame
  // on, the registry reads them ahead in slices of `kReadAheadBytes` a
  // frame, so that the first menu visit finds them read and no frame
  // holds the whole read.
  static constexpr std::uintmax_t kReadAheadBytes = 1024 * 1024;
  bool LogsReadAhead() const { return mLogsReadAhead; }
  AchievementRecordLog<RoundEndedData>& RoundEndedLog() { return mRoundEndedLog; }
  AchievementRecordLog<RightAnswerData>& RightAnswerLog() { return mRightAnswerLog; }

  // Appends the compact JSON of `data` and a line feed to `filename` in the
  // data folder. An empty name raises ArgumentNullException ("filename"), a
  // null `data` one naming "data".
  void AppendToFile(const std::string& filename, const nlohmann::ordered_json& data);

  // The listeners, one per subscribed event. The two record listeners hear
  // only raises that carry the event's data.
  void LoggedInListener();
  void RoundStartedListener();
  void AnswerUsedListener();
  void GemUsedListener();
  void RightAnswerListener(const GameEvents::RightAnswerGivenByUser& answer);
  void WrongAnswerListener();
  void FriendAddedListener();
  void HintRequestedListener();
  void RoundEndedListener(const GameEvents::RoundEnded& round);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void AppendTimeStamp(const char* fileName);
  // One slice of the record logs, the round log first; true when both are
  // then up to date with their files.
  bool ReadSlice();
  void RunPass();

  std::vector<Achievement*> mAchievementsList;  // not owned: the rules are components of the scene
  RightAnswerData mRightAnswerData;
  RoundEndedData mRoundEndedData;
  AchievementRecordLog<RoundEndedData> mRoundEndedLog{AchievementConstants::RoundEndedFileName};
  AchievementRecordLog<RightAnswerData> mRightAnswerLog{AchievementConstants::RightAnswerFileName};
  GameEvents::Listeners mListeners;  // in the order of the table above
  bool mLogsReadAhead = false;
  bool mPassWaiting = false;
  bool mLogsUpToDate = false;  // after the last slice read
};
