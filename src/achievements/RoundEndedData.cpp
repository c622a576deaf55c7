/*
 * Writes a finished round as a JSON object and rebuilds it from a line of text. FromJson looks for
 * the exact layout of ToJson first, then for a flat object with its members in another order or
 * with blanks, and leaves the rest to FromJsonTree. The three paths follow the same type and range
 * rules, so a new member has to be added to each of them.
 */
#include "achievements/RoundEndedData.h"

#include "achievements/RecordJson.h"

nlohmann::ordered_json RoundEndedData::ToJson() const {
  nlohmann::ordered_json object;
  object["mNumOfCorrectAns"] = mNumOfCorrectAns;
  object["mGrade"] = static_cast<int>(mGrade);
  object["mLivesRemaining"] = mLivesRemaining;
  object["mHintsUsedCount"] = mHintsUsedCount;
  object["mAnswerUsedCount"] = mAnswerUsedCount;
  // Widening the float directly would write 61.3f as 61.29999923706055. Through its shortest text
  // it goes out as 61.3, which reads back to the same float.
  object["mTimeRemaining"] = record_json::ShortestDecimal(mTimeRemaining);
  object["mIsLevelIncreased"] = mIsLevelIncreased;
  object["mIsLevelDecreased"] = mIsLevelDecreased;
  return object;
}

std::optional<RoundEndedData> RoundEndedData::FromJsonTree(const std::string& line) {
  const nlohmann::json object = record_json::ParseObject(line);
  // ParseObject gives a null value both for text that does not parse and for JSON that is not an
  // object, so one test covers both.
  if (!object.is_object()) return std::nullopt;
  RoundEndedData data;
  using record_json::Read;
  if (!Read(object, "mNumOfCorrectAns", data.mNumOfCorrectAns) || !Read(object, "mGrade", data.mGrade) ||
      !Read(object, "mLivesRemaining", data.mLivesRemaining) ||
      !Read(object, "mHintsUsedCount", data.mHintsUsedCount) ||
      !Read(object, "mAnswerUsedCount", data.mAnswerUsedCount) ||
      !Read(object, "mTimeRemaining", data.mTimeRemaining) ||
      !Read(object, "mIsLevelIncreased", data.mIsLevelIncreased) ||
      !Read(object, "mIsLevelDecreased", data.mIsLevelDecreased))
    return std::nullopt;
  return data;
}

std::optional<RoundEndedData> RoundEndedData::FromJson(std::string_view line) {
  using record_json::ReadMember;
  thread_local std::vector<record_json::FlatMember> members;
  // The line as ToJson writes it: each member in its place.
  static constexpr std::string_view kKeys[] = {"mNumOfCorrectAns", "mGrade",           "mLivesRemaining",
                                               "mHintsUsedCount",  "mAnswerUsedCount", "mTimeRemaining",
                                               "mIsLevelIncreased", "mIsLevelDecreased"};
  // The indexes below follow kKeys, so the two must change together. If ToJson's order differs,
  // its lines drop to the slower flat scan.
  if (record_json::ScanCompactObject(line, kKeys, std::size(kKeys), members)) {
    RoundEndedData data;
    if (ReadMember(members[0], data.mNumOfCorrectAns) && ReadMember(members[1], data.mGrade) &&
        ReadMember(members[2], data.mLivesRemaining) && ReadMember(members[3], data.mHintsUsedCount) &&
        ReadMember(members[4], data.mAnswerUsedCount) && ReadMember(members[5], data.mTimeRemaining) &&
        ReadMember(members[6], data.mIsLevelIncreased) && ReadMember(members[7], data.mIsLevelDecreased))
      return data;
    // No second attempt here: the slower readers would meet the same wrong type and refuse it too.
    return std::nullopt;
  }
  if (!record_json::ScanFlatObject(line, members)) return FromJsonTree(std::string(line));
  RoundEndedData data;
  for (const record_json::FlatMember& member : members) {
    const std::string_view key = member.key;
    bool ok = true;
    // A key that matches no branch leaves ok true, so extra members are ignored, as they are in
    // FromJsonTree.
    if (key == "mNumOfCorrectAns") ok = ReadMember(member, data.mNumOfCorrectAns);
    else if (key == "mGrade") ok = ReadMember(member, data.mGrade);
    else if (key == "mLivesRemaining") ok = ReadMember(member, data.mLivesRemaining);
    else if (key == "mHintsUsedCount") ok = ReadMember(member, data.mHintsUsedCount);
    else if (key == "mAnswerUsedCount") ok = ReadMember(member, data.mAnswerUsedCount);
    else if (key == "mTimeRemaining") ok = ReadMember(member, data.mTimeRemaining);
    else if (key == "mIsLevelIncreased") ok = ReadMember(member, data.mIsLevelIncreased);
    else if (key == "mIsLevelDecreased") ok = ReadMember(member, data.mIsLevelDecreased);
    if (!ok) return std::nullopt;
  }
  return data;
}
