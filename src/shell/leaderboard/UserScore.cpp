/*
 * Converts between database children and UserScore records. Reading goes through TextMember and
 * IntegerMember, which give none for an absent or map-valued member; one none among the required
 * members refuses the whole record with a warning. Writing builds a single ordered JSON text, and
 * ToDictionary parses its value back from that text, so the logged and the stored members come
 * from the same source.
 */
#include "shell/leaderboard/UserScore.h"

#include <charconv>

#include "engine/Log.h"

namespace {

constexpr const char* kInvalidRecordWarning = "Invalid record format-- in UserScore.CreateScoreFromRecord.";
constexpr const char* kNullRecordWarning = "Null DataSnapshot record in UserScore.CreateScoreFromRecord.";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A member that holds text (or a leaf written as a number): maps are not text.
std::optional<std::string> TextMember(const services::DataSnapshot& record, const char* member) {
  const services::DataSnapshot child = record.Child(member);
  if (!child.Exists() || child.Value().is_object()) return std::nullopt;
  return child.ValueText();
}

// Works on the member's text, not its JSON type, so a score stored as the text "120" reads as 120.
std::optional<std::int64_t> IntegerMember(const services::DataSnapshot& record, const char* member) {
  const services::DataSnapshot child = record.Child(member);
  if (!child.Exists() || child.Value().is_object()) return std::nullopt;
  return ParseRecordInteger(child.ValueText());
}

}  // namespace

std::optional<std::int64_t> ParseRecordInteger(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // from_chars takes a leading minus but not a plus, so a plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "12.5" stops at the dot with value 12 and gives none, as does
  // a number too large for 64 bits.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<UserScore> UserScore::CreateScoreFromRecord(const services::DataSnapshot& record) {
  if (!record.Exists()) {
    engine::Log::Warning(kNullRecordWarning);
    return std::nullopt;
  }
  const auto userId = TextMember(record, kUserIdMember);
  const auto picture = TextMember(record, kUserPicMember);
  const auto score = IntegerMember(record, kScoreMember);
  const auto gem1 = IntegerMember(record, kGem1Member);
  const auto gem2 = IntegerMember(record, kGem2Member);
  const auto gem3 = IntegerMember(record, kGem3Member);
  const auto timestamp = IntegerMember(record, kTimestampMember);
  // Tests presence, not value: a score of 0 or an empty user id text passes.
  if (!userId || !picture || !score || !gem1 || !gem2 || !gem3 || !timestamp) {
    engine::Log::Warning(kInvalidRecordWarning);
    return std::nullopt;
  }
  UserScore parsed;
  parsed.UserID = *userId;
  parsed.UserPic = *picture;
  parsed.Score = *score;
  parsed.Gem1Score = *gem1;
  parsed.Gem2Score = *gem2;
  parsed.Gem3Score = *gem3;
  parsed.Timestamp = *timestamp;
  // The name is optional: a record without one is shown with an empty name.
  parsed.Username = TextMember(record, kUsernameMember).value_or("");
  const services::DataSnapshot data = record.Child(kOtherDataMember);
  // Without children OtherData stays empty and the record is still valid.
  if (data.HasChildren()) {
    for (const services::DataSnapshot& entry : data.Children()) parsed.OtherData.emplace(entry.Key(), entry.Value());
  }
  return parsed;
}

services::DatabaseValue UserScore::ToDictionary() const { return services::DatabaseValue::parse(ToDictionaryText()); }

std::string UserScore::ToDictionaryText() const {
  nlohmann::ordered_json members;
  members[kUserIdMember] = UserID;
  members[kUsernameMember] = Username;
  members[kScoreMember] = Score;
  members[kGem1Member] = Gem1Score;
  members[kGem2Member] = Gem2Score;
  members[kGem3Member] = Gem3Score;
  members[kTimestampMember] = Timestamp;
  members[kUserPicMember] = UserPic;
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  // Going through text carries each value over to the ordered JSON type; the keys follow the
  // sorted order of OtherData.
  for (const auto& [key, value] : OtherData) data[key] = nlohmann::ordered_json::parse(value.dump());
  members[kOtherDataMember] = std::move(data);
  // Compact output. Bytes that are not valid UTF-8, in a username for example, become the
  // replacement character; the default handler would throw here instead.
  return members.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
