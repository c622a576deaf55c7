/*
 * Supplies the count for its incremental achievement from the right-answer log, counting the
 * answers of type DROPPABLE; each call starts again from zero, so repeated checks do not add the
 * same answers twice.
 */
#include "achievements/DragAndDropTenAchievement.h"

DragAndDropTenAchievement::DragAndDropTenAchievement()
    : IncrementalAchievement("DragAndDropTenAchievement:", GameAchievementTable::RowOf<DragAndDropTenAchievement>(),
                             "") {}

int DragAndDropTenAchievement::CountFromLog() { return GetNumOfDragAndDropAnswersFromDataFile(); }

int DragAndDropTenAchievement::GetNumOfDragAndDropAnswersFromDataFile() const {
  int answers = 0;
  ForEachRightAnswer(false, [&](const RightAnswerData& answer) {
    if (answer.mType == Question::Type::DROPPABLE) ++answers;
    return true;
  });
  return answers;
}
