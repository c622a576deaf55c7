#pragma once
// Ten right answers given by dragging the animal character.
// Goal 10; stored under "DRAG_AND_DROP_TEN_STEPS_REPORTED".

#include "achievements/IncrementalAchievement.h"

class DragAndDropTenAchievement : public IncrementalAchievement {
 public:
  static constexpr const char* DRAG_AND_DROP_TEN_STEPS_REPORTED = "DRAG_AND_DROP_TEN_STEPS_REPORTED";
  DragAndDropTenAchievement();
  ~DragAndDropTenAchievement() override;
  // The rule's object; AchievementsManagerException when there is none.
  static DragAndDropTenAchievement& getInstance();
  int GetNumOfDragAndDropAnswersFromDataFile() const;

 protected:
  int CountFromLog() override;

 private:
  static inline DragAndDropTenAchievement* instance = nullptr;
};
