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

std::optional<RoundEndedData> RoundEndedData::FromJson(const std::string& line) {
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
