/*
 * Fills in, by position, the peaks' facts that the shared catalogue code works from.
 */
#include "content/Mountains.h"

const Mountains::Facts Mountains::kFacts = {
    QuestionLabel::MOUNTAIN_NAMES, &Mountains::mMountainsList, &MountainsList::mMountainsList,
    "Mountains:LoadData: Loaded IndiaMountains.json from Resources with:", " Mountains", "getMountain didn't find:"};
