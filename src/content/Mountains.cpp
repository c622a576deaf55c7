#include "content/Mountains.h"

#include "content/PlaceNames.h"
#include "engine/Log.h"

void Mountains::LoadData() {
  mMountainsList =
      PlaceNames::ReadCatalogue<MountainsList>("IndiaMountains", "mMountainsList").value_or(MountainsList{});
  engine::Log::Info("Mountains:LoadData: Loaded IndiaMountains.json from Resources with:" +
                    std::to_string(mMountainsList.mMountainsList.size()) + " Mountains");
  mLoadedFromJson = true;
  updateMountainNamesByLocale();
}

void Mountains::updateMountainNamesByLocale() { PlaceNames::TranslateNames(mMountainsList.mMountainsList); }

std::vector<std::shared_ptr<Mountain>> Mountains::getAllMountains() {
  if (!mLoadedFromJson) LoadData();
  return mMountainsList.mMountainsList;
}

std::shared_ptr<Mountain> Mountains::getMountain(const std::string& mountainName) {
  if (!mLoadedFromJson) LoadData();
  std::shared_ptr<Mountain> mountain = PlaceNames::NamedOrFirstContaining(mMountainsList.mMountainsList, mountainName);
  if (!mountain) engine::Log::Error("getMountain didn't find:" + mountainName);
  return mountain;
}

void Mountains::languageChanged() { mLoadedFromJson = false; }
