#pragma once
// Everything the content lint looks at, gathered in one record so that the
// checks run the same on the shipped files and on small test fixtures.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/ContentLintGeography.h"
#include "core/QuestionKind.h"

struct LintBank {
  std::string resource;             // "quizData" or "quizData_Hindi"
  std::string language;             // "English" or "Hindi": the table its answers are checked against
  std::optional<std::string> text;  // none when the file is missing
};

// A pickable object of the map: its object name (also its translation key)
// and its tag ("State", "River", "National Park", "City", "Peak").
struct LintMapObject {
  std::string name;
  std::string tag;
};

using TranslationTable = std::map<std::string, std::string>;

struct LintContent {
  LintBank english{"quizData", "English", std::nullopt};
  LintBank hindi{"quizData_Hindi", "Hindi", std::nullopt};
  std::optional<TranslationTable> englishTable;  // none when missing or unreadable
  std::optional<TranslationTable> hindiTable;
  std::vector<LintMapObject> mapObjects;
  std::vector<std::string> cityKeys;      // the "IndianCities" catalogue's names
  std::vector<std::string> peakKeys;      // the "IndiaMountains" catalogue's names
  std::set<int> characterPictures;        // n for every "Resources/Sprites/Droppables/<n>.png"
  int appVersion = 0;                     // the version whose questions must suffice
  std::vector<std::string> loadProblems;  // files that were missing or did not read
  // The drawn map with the facts of map/places.json; none when they do not load.
  std::optional<LintGeography> geography;

  // The catalogue keys of a kind with markers (content/PlaceKinds.h); null for other labels.
  const std::vector<std::string>* CatalogueKeys(QuestionLabel label) const;

  // The shipped content under the asset folder, at the running version.
  static LintContent LoadShipped();
  // The same without the two question banks: what a bank is checked against.
  static LintContent LoadShippedSurroundings();
};
