// Reading the achievement logs' lines back: a line whose number does not fit
// its field is refused like a member of the wrong type, and every line read
// writes back into a line that reads the same.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "achievements/RightAnswerData.h"
#include "achievements/RoundEndedData.h"

namespace {

TEST(AchievementRecordLines, ARoundEndWhoseNumberDoesNotFitItsFieldIsRefused) {
  const char* const lines[] = {
      R"({"mNumOfCorrectAns":3,"mGrade":1,"mTimeRemaining":1e39})",  // beyond a float: would write back as null
      R"({"mNumOfCorrectAns":3,"mTimeRemaining":-3.5e38})",
      R"({"mNumOfCorrectAns":4294967297})",                           // would wrap around to 1
      R"({"mLivesRemaining":-2147483649})",
      R"({"mHintsUsedCount":18446744073709551615})",
      R"({"mGrade":2147483648})",
  };
  for (const char* line : lines) EXPECT_FALSE(RoundEndedData::FromJson(line).has_value()) << line;
}

TEST(AchievementRecordLines, ARightAnswerWhoseEnumerationDoesNotFitIsRefused) {
  for (const char* line : {R"({"mCorrectAns":"Assam","mGrade":4294967296})", R"({"mType":-2147483649})"})
    EXPECT_FALSE(RightAnswerData::FromJson(line).has_value()) << line;
}

TEST(AchievementRecordLines, NumbersAtTheEdgesOfTheirFieldsReadAndWriteBackTheSame) {
  const char* const lines[] = {
      R"({"mNumOfCorrectAns":2147483647,"mGrade":0,"mLivesRemaining":-2147483648,"mHintsUsedCount":0,"mAnswerUsedCount":0,"mTimeRemaining":3.4e+38,"mIsLevelIncreased":false,"mIsLevelDecreased":false})",
      R"({"mNumOfCorrectAns":10,"mGrade":2,"mLivesRemaining":3,"mHintsUsedCount":1,"mAnswerUsedCount":2,"mTimeRemaining":61.5,"mIsLevelIncreased":false,"mIsLevelDecreased":false})",
  };
  for (const char* line : lines) {
    const std::optional<RoundEndedData> read = RoundEndedData::FromJson(line);
    ASSERT_TRUE(read.has_value()) << line;
    const std::string written = read->ToJson().dump();
    const std::optional<RoundEndedData> reread = RoundEndedData::FromJson(written);
    ASSERT_TRUE(reread.has_value()) << written;
    EXPECT_EQ(reread->ToJson().dump(), written);
    EXPECT_EQ(reread->mNumOfCorrectAns, read->mNumOfCorrectAns);
    EXPECT_EQ(reread->mTimeRemaining, read->mTimeRemaining);
  }
}

}  // namespace
