#include "achievements/FlagspertTenAchievement.h"

#include <algorithm>
#include <cctype>

FlagspertTenAchievement::FlagspertTenAchievement()
    : IncrementalAchievement({"FlagspertTenAchievement:", "flagspert_ten", "FLAGSPERT_TEN_STEPS_REPORTED", 10,
                              "numOfFlagAnswersAlreadyReported:"}) {}

int FlagspertTenAchievement::CountFromLog() { return GetNumOfFlagAnswersFromDataFile(); }

namespace {

// A question speaks of a flag when it says "flag" in any case, or, in the
// Hindi bank, झंडा in any of its forms (झंडा, झंडे, झंडों share the stem).
bool SpeaksOfAFlag(std::string question) {
  std::transform(question.begin(), question.end(), question.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return question.find("flag") != std::string::npos || question.find("झंड") != std::string::npos;
}

}  // namespace

int FlagspertTenAchievement::GetNumOfFlagAnswersFromDataFile() const {
  int answers = 0;
  ForEachRightAnswer(true, [&](const RightAnswerData& answer) {
    if (answer.mType == Question::Type::DROPPABLE && SpeaksOfAFlag(answer.mQuestion)) ++answers;
    return true;
  });
  return answers;
}
