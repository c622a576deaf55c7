#pragma once
// Ten right answers given by dragging the animal character.
// Goal 10; stored under "DRAG_AND_DROP_TEN_STEPS_REPORTED".

#include "achievements/IncrementalAchievement.h"
#include "achievements/RuleInstance.h"

class DragAndDropTenAchievement : public IncrementalAchievement, public RuleInstance<DragAndDropTenAchievement> {
 public:
  static constexpr const char* DRAG_AND_DROP_TEN_STEPS_REPORTED = "DRAG_AND_DROP_TEN_STEPS_REPORTED";
  DragAndDropTenAchievement();
  static constexpr const char* kMissingInstanceMessage = "DragAndDropTenAchievement:Instance not yet initialized";
  int GetNumOfDragAndDropAnswersFromDataFile() const;

 protected:
  int CountFromLog() override;
};
