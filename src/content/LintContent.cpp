#include "content/LintContent.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>

#include "content/CitiesList.h"
#include "content/ContentJson.h"
#include "content/MapData.h"
#include "content/MountainsList.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Config.h"
#include "engine/Resources.h"

namespace {

std::optional<std::string> ReadResourceFile(const std::string& name) {
  return engine::AtomicFile::Read(engine::Resources::AssetRoot() / "Resources" / (name + ".json"));
}

std::optional<TranslationTable> ReadTable(const std::string& language, std::vector<std::string>& problems) {
  const std::filesystem::path file = engine::Resources::AssetRoot() / "localization" / (language + ".json");
  const std::optional<std::string> text = engine::AtomicFile::Read(file);
  if (!text) {
    problems.push_back("localization/" + language + ".json: missing");
    return std::nullopt;
  }
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& e) {  // parse_error, or out_of_range for a huge number
    problems.push_back("localization/" + language + ".json: not valid JSON (" +
                       engine::Config::ParseErrorReason(e.what()) + ")");
    return std::nullopt;
  }
  if (!document.is_object()) {
    problems.push_back("localization/" + language + ".json: not a JSON object of texts");
    return std::nullopt;
  }
  TranslationTable table;
  for (const auto& [key, value] : document.items()) {
    if (value.is_string()) {
      table.emplace(key, value.get<std::string>());
    } else {
      problems.push_back("localization/" + language + ".json: \"" + key + "\" is not a text");
    }
  }
  return table;
}

template <class List, class Places>
std::vector<std::string> ReadCatalogueKeys(const std::string& resource, const std::string& member, Places List::*places,
                                           std::vector<std::string>& problems) {
  std::vector<std::string> keys;
  const std::optional<std::string> text = ReadResourceFile(resource);
  if (!text) {
    problems.push_back("Resources/" + resource + ".json: missing");
    return keys;
  }
  try {
    const List list = ContentJson::Parse<List>(ContentJson::WrapTopLevelArray(member, *text));
    for (const auto& place : list.*places) keys.push_back(place->Name);
  } catch (const RecordFormatError& e) {
    problems.push_back("Resources/" + resource + ".json: " + e.what());
  }
  return keys;
}

std::set<int> FindCharacterPictures() {
  std::set<int> numbers;
  const std::filesystem::path folder = engine::Resources::AssetRoot() / "Resources" / "Sprites" / "Droppables";
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return numbers;
  static const std::regex kPicture("([0-9]{1,4})\\.png");
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::smatch match;
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(error) && std::regex_match(name, match, kPicture)) numbers.insert(std::stoi(match[1]));
  }
  return numbers;
}

}  // namespace

LintContent LintContent::LoadShipped() {
  LintContent content = LoadShippedSurroundings();
  content.english.text = ReadResourceFile(content.english.resource);
  content.hindi.text = ReadResourceFile(content.hindi.resource);
  return content;
}

LintContent LintContent::LoadShippedSurroundings() {
  LintContent content;
  content.appVersion = engine::Application::Version();
  content.englishTable = ReadTable("English", content.loadProblems);
  content.hindiTable = ReadTable("Hindi", content.loadProblems);

  if (const std::optional<MapData> map = MapData::Load()) {
    for (const MapRegion& region : map->regions) content.mapObjects.push_back({region.name, region.tag});
    for (const MapRiver& river : map->rivers) content.mapObjects.push_back({river.name, river.tag});
    for (const MapNationalPark& park : map->parks) content.mapObjects.push_back({park.name, park.tag});
    for (const MapMarkerPool& pool : map->markerPools)
      for (const MapMarker& marker : pool.markers) content.mapObjects.push_back({marker.name, pool.tag});
  } else {
    content.loadProblems.push_back("map: the packaged map does not load (see the log)");
  }
  content.cityKeys =
      ReadCatalogueKeys<CitiesList>("IndianCities", "mCitiesList", &CitiesList::mCitiesList, content.loadProblems);
  content.peakKeys = ReadCatalogueKeys<MountainsList>("IndiaMountains", "mMountainsList",
                                                      &MountainsList::mMountainsList, content.loadProblems);
  content.characterPictures = FindCharacterPictures();
  return content;
}
