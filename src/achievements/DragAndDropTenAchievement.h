#pragma once
// Ten right answers given by dragging the animal character.
// Goal and stored progress: its row of GameAchievementTable.

#include "achievements/IncrementalAchievement.h"
#include "achievements/RuleInstance.h"

class DragAndDropTenAchievement : public IncrementalAchievement, public RuleInstance<DragAndDropTenAchievement> {
 public:
  DragAndDropTenAchievement();
  static constexpr const char* kMissingInstanceMessage = "DragAndDropTenAchievement:Instance not yet initialized";
  int GetNumOfDragAndDropAnswersFromDataFile() const;

 protected:
  int CountFromLog() override;
};
