#include "achievements/DragAndDropTenAchievement.h"

DragAndDropTenAchievement::DragAndDropTenAchievement()
    : IncrementalAchievement(
          {"DragAndDropTenAchievement:", "drag_and_drop_ten", "DRAG_AND_DROP_TEN_STEPS_REPORTED", 10, ""}) {}

int DragAndDropTenAchievement::CountFromLog() { return GetNumOfDragAndDropAnswersFromDataFile(); }

int DragAndDropTenAchievement::GetNumOfDragAndDropAnswersFromDataFile() const {
  int answers = 0;
  ForEachRightAnswer(false, [&](const RightAnswerData& answer) {
    if (answer.mType == Question::Type::DROPPABLE) ++answers;
    return true;
  });
  return answers;
}
