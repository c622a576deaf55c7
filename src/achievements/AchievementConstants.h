#pragma once
// The achievement logs: whole file names (no extension), directly in the
// data folder. WRONG_ANSWER_DATA and FRIEND_ADDED_DATA are never written.

struct AchievementConstants {
  static constexpr const char* LoggedInFileName = "LOGIN_DATA";
  static constexpr const char* RoundStartedFileName = "ROUND_STARTED_DATA";
  static constexpr const char* RightAnswerFileName = "CORRECT_ANSWER_DATA";
  static constexpr const char* GemUsedFileName = "GEM_USED_DATA";
  static constexpr const char* WrongAnswerFileName = "WRONG_ANSWER_DATA";
  static constexpr const char* FriendAddedFileName = "FRIEND_ADDED_DATA";
  static constexpr const char* HintRequestedFileName = "HINT_REQUESTED_DATA";
  static constexpr const char* AnswerUsedFileName = "ANSWER_USED_DATA";
  static constexpr const char* RoundEndedFileName = "ROUND_ENDED_DATA";
};
