#pragma once
// One player's record on the shared leaderboard, stored as a child of
// "all_scores" keyed by the player's user id. Plain data: reading a database
// child into a record (and refusing malformed ones) and turning a record
// into the member map that is written back.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "services/firebase/database/DataSnapshot.h"
#include "services/firebase/database/DatabaseValue.h"

struct UserScore {
  // Database member names; a record is written with them in this order.
  static constexpr const char* kUserIdMember = "user_id";
  static constexpr const char* kUsernameMember = "username";
  static constexpr const char* kScoreMember = "score";
  static constexpr const char* kGem1Member = "gem1";
  static constexpr const char* kGem2Member = "gem2";
  static constexpr const char* kGem3Member = "gem3";
  static constexpr const char* kTimestampMember = "timestamp";
  static constexpr const char* kUserPicMember = "user_photo_url";
  static constexpr const char* kOtherDataMember = "data";

  std::string UserID;
  std::string Username;
  std::string UserPic;     // picture address
  std::int64_t Score = 0;  // gold coins
  std::int64_t Gem1Score = 0;
  std::int64_t Gem2Score = 0;
  std::int64_t Gem3Score = 0;
  std::int64_t Timestamp = 0;                                // time of posting, whole seconds since the start of year 1
  std::map<std::string, services::DatabaseValue> OtherData;  // not used by the game

  // A valid record, or none with a warning: the child must exist and have
  // "user_id", "score", "timestamp", "gem1", "gem2", "gem3" and
  // "user_photo_url". A text member that is a map, or a number member whose
  // text is not a 64-bit integer, makes the record invalid too: such a
  // record would otherwise sort among the numbers in one query and among the
  // texts in another.
  static std::optional<UserScore> CreateScoreFromRecord(const services::DataSnapshot& record);

  // The members as written to the database (a map, which keeps no order).
  services::DatabaseValue ToDictionary() const;
  // The same members as JSON text in the order they are sent, for the log.
  std::string ToDictionaryText() const;

  // Both records belong to the same player.
  bool IsSamePlayer(const UserScore& other) const { return UserID == other.UserID; }
  // Every field equal (the live list ignores a record it already shows).
  bool operator==(const UserScore&) const = default;
};

// The text of a member parsed as a 64-bit integer (surrounding blanks and a
// leading sign allowed); none when it is not one.
std::optional<std::int64_t> ParseRecordInteger(std::string_view text);
