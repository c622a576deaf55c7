#pragma once
// The peaks that mountain questions show on the map, read from the packaged
// "IndiaMountains" on first use with every name translated into the current
// language; languageChanged() makes the next use read and translate again.

#include <memory>
#include <string>
#include <vector>

#include "content/MountainsList.h"

class Mountains {
 public:
  // A new list of the shared place records, in file order.
  std::vector<std::shared_ptr<Mountain>> getAllMountains();
  // The peak named `mountainName`, else the first whose name contains it;
  // null (and an error line) if none does.
  std::shared_ptr<Mountain> getMountain(const std::string& mountainName);
  void languageChanged();

  MountainsList mMountainsList;
  bool mLoadedFromJson = false;

 private:
  void LoadData();
  void updateMountainNamesByLocale();
};
