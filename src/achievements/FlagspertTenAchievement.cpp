#include "achievements/FlagspertTenAchievement.h"

#include <algorithm>
#include <cctype>
#include <string_view>

FlagspertTenAchievement::FlagspertTenAchievement()
    : IncrementalAchievement("FlagspertTenAchievement:", GameAchievementTable::RowOf<FlagspertTenAchievement>(),
                             "numOfFlagAnswersAlreadyReported:") {}

namespace {

// A question speaks of a flag when it says "flag" in any mix of capital and
// small letters, or, in the Hindi bank, झंडा in any of its forms (झंडा, झंडे,
// झंडों share the stem). Read in place: the log holds every right answer.
bool SpeaksOfAFlag(const std::string& text) {
  static constexpr std::string_view kWord = "flag";
  const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  return std::search(text.begin(), text.end(), kWord.begin(), kWord.end(),
                     [&](char a, char b) { return lower(a) == b; }) != text.end() ||
         text.find("झंड") != std::string::npos;
}

}  // namespace

int FlagspertTenAchievement::CountFromLog() { return GetNumOfFlagAnswersFromDataFile(); }

int FlagspertTenAchievement::GetNumOfFlagAnswersFromDataFile() const {
  int answers = 0;
  ForEachRightAnswer(true, [&](const RightAnswerData& answer) {
    if (answer.mType == Question::Type::DROPPABLE && SpeaksOfAFlag(answer.mQuestion)) ++answers;
    return true;
  });
  return answers;
}
