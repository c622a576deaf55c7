#include "achievements/FlagspertTenAchievement.h"

#include <algorithm>
#include <cctype>

FlagspertTenAchievement::FlagspertTenAchievement()
    : IncrementalAchievement({"FlagspertTenAchievement:", "flagspert_ten", "FLAGSPERT_TEN_STEPS_REPORTED", 10,
                              "numOfFlagAnswersAlreadyReported:"}) {}

int FlagspertTenAchievement::CountFromLog() { return GetNumOfFlagAnswersFromDataFile(); }

int FlagspertTenAchievement::GetNumOfFlagAnswersFromDataFile() const {
  int answers = 0;
  ForEachRightAnswer(true, [&](const RightAnswerData& answer) {
    std::string question = answer.mQuestion;
    std::transform(question.begin(), question.end(), question.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (answer.mType == Question::Type::DROPPABLE && question.find("flag") != std::string::npos) ++answers;
    return true;
  });
  return answers;
}
