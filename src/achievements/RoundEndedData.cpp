#include "achievements/RoundEndedData.h"

#include "achievements/RecordJson.h"

nlohmann::ordered_json RoundEndedData::ToJson() const {
  nlohmann::ordered_json object;
  object["mNumOfCorrectAns"] = mNumOfCorrectAns;
  object["mGrade"] = static_cast<int>(mGrade);
  object["mLivesRemaining"] = mLivesRemaining;
  object["mHintsUsedCount"] = mHintsUsedCount;
  object["mAnswerUsedCount"] = mAnswerUsedCount;
  object["mTimeRemaining"] = record_json::ShortestDecimal(mTimeRemaining);
  object["mIsLevelIncreased"] = mIsLevelIncreased;
  object["mIsLevelDecreased"] = mIsLevelDecreased;
  return object;
}

std::optional<RoundEndedData> RoundEndedData::FromJsonTree(const std::string& line) {
  const nlohmann::json object = record_json::ParseObject(line);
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

std::optional<RoundEndedData> RoundEndedData::FromJson(const std::string& line) {
  thread_local std::vector<record_json::FlatMember> members;
  if (!record_json::ScanFlatObject(line, members)) return FromJsonTree(line);
  RoundEndedData data;
  using record_json::ReadMember;
  for (const record_json::FlatMember& member : members) {
    const std::string_view key = member.key;
    bool ok = true;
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
