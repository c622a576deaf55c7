/*
 * Gathers what the content lint checks into one LintContent: the translation tables, catalogue
 * names, map objects, geography, picture numbers and, for the full load, the two question banks.
 * The JSON tables and catalogues are tried first with the streaming reader and go through
 * nlohmann's tree when that declines. The catalogues are read before the map, because the
 * geography takes the positions of cities and peaks from them. A file that is missing or does not
 * read usually becomes a line in `loadProblems` and an empty field, so the remaining content is
 * still gathered.
 */
#include "content/LintContent.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <algorithm>

#include "content/CitiesList.h"
#include "content/ContentJson.h"
#include "content/JsonPullReader.h"
#include "content/MapData.h"
#include "content/MountainsList.h"
#include "content/PlaceKinds.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Config.h"
#include "engine/Resources.h"

namespace {

std::optional<std::string> ReadResourceFile(const std::string& name) {
  return engine::AtomicFile::Read(engine::Resources::AssetRoot() / "Resources" / (name + ".json"));
}

// A table whose every value is a text, read without a tree; none when
// declined (a value of another kind, a text that does not read), and the
// tree then reads it and says what is wrong. A key given twice keeps its
// last text, as in the tree.
std::optional<TranslationTable> StreamTable(const std::string& text) {
  try {
    JsonPullReader reader(text);
    TranslationTable table;
    reader.BeginObject();
    std::string_view key;
    while (reader.NextMember(key)) {
      // The key is a view that lasts until the next read, so it is copied before the value is
      // read.
      std::string name(key);
      // Giving up here rather than skipping the value lets the tree path name the offending key;
      // the texts gathered so far are dropped and read again there.
      if (reader.Peek() != JsonPullReader::Kind::Text) return std::nullopt;
      table.insert_or_assign(std::move(name), std::string(reader.ReadText()));
    }
    // Text after the closing brace is declined too, as nlohmann's parse would refuse it.
    reader.Finish();
    return table;
  } catch (const JsonPullReader::Declined&) {
    return std::nullopt;
  }
}

// A missing file, malformed JSON or a document that is not an object gives none and one problem. A
// single value of the wrong kind costs just its own entry: {"a": "x", "b": 3} gives a table
// holding "a" and a problem naming "b".
std::optional<TranslationTable> ReadTable(const std::string& language, std::vector<std::string>& problems) {
  const std::filesystem::path file = engine::Resources::AssetRoot() / "localization" / (language + ".json");
  const std::optional<std::string> text = engine::AtomicFile::Read(file);
  if (!text) {
    problems.push_back("localization/" + language + ".json: missing");
    return std::nullopt;
  }
  // A streamed table has passed the checks below already, so it adds no problem.
  if (std::optional<TranslationTable> streamed = StreamTable(*text)) return streamed;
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
      // The tree has merged repeated keys by now, so `emplace` meets no key twice.
      table.emplace(key, value.get<std::string>());
    } else {
      problems.push_back("localization/" + language + ".json: \"" + key + "\" is not a text");
    }
  }
  return table;
}

// One read of a place catalogue: its names, and where each lies.
struct Catalogue {
  std::vector<std::string> keys;
  std::map<std::string, engine::Vector2> positions;
  std::optional<std::string> problem;  // missing, or not read
};

// Both catalogues share this code: `places` selects the list inside the record, and `stream` is
// the matching streaming reader, which gives none when it declines. After a problem the names and
// positions stay empty, and callers can use them as they are.
template <class List, class Places>
Catalogue ReadCatalogue(const std::string& resource, const std::string& member, Places List::*places,
                        std::optional<List> (*stream)(std::string_view)) {
  Catalogue catalogue;
  const std::optional<std::string> text = ReadResourceFile(resource);
  if (!text) {
    catalogue.problem = "Resources/" + resource + ".json: missing";
    return catalogue;
  }
  try {
    std::optional<List> streamed = stream(*text);  // the tree reads what it declines, and names the fault
    // The file is a bare array, but the tree's record type expects an object, so the text is first
    // wrapped under `member`. The streaming reader takes the array directly.
    const List list = streamed ? std::move(*streamed)
                               : ContentJson::Parse<List>(ContentJson::WrapTopLevelArray(member, *text));
    for (const auto& place : list.*places) {
      catalogue.keys.push_back(place->Name);
      // A name given twice stays twice in `keys`, while `emplace` keeps the position of its first
      // place.
      catalogue.positions.emplace(place->Name, engine::Vector2{place->vector.x, place->vector.y});
    }
  } catch (const RecordFormatError& e) {
    catalogue.problem = "Resources/" + resource + ".json: " + e.what();
  }
  return catalogue;
}

// `at` throws nlohmann's exception when an element is absent, which the caller's catch turns into
// a problem.
engine::Vector2 ReadPair(const nlohmann::json& pair) { return {pair.at(0).get<float>(), pair.at(1).get<float>()}; }

// The map as drawn, with the states every place belongs to and the true
// centres of the territories' parts from map/places.json.
std::optional<LintGeography> ReadGeography(const MapData& map, const Catalogue& cityCatalogue,
                                           const Catalogue& peakCatalogue, std::vector<std::string>& problems) {
  const std::filesystem::path file = engine::Resources::AssetRoot() / "map" / "places.json";
  const std::optional<std::string> text = engine::AtomicFile::Read(file);
  if (!text) {
    problems.push_back("map/places.json: missing");
    return std::nullopt;
  }
  LintGeography geography;
  // The outlines are copied, so the geography does not depend on `map` after this function
  // returns.
  for (const MapRegion& region : map.regions) {
    LintRegion lintRegion{region.name, {}};
    for (const MapPolygon& polygon : region.polygons) lintRegion.polygons.push_back(polygon.points);
    geography.regions.push_back(std::move(lintRegion));
  }
  const auto& cities = cityCatalogue.positions;
  const auto& peaks = peakCatalogue.positions;
  try {
    // One try covers parsing and all the lookups below: a missing member or a wrong type anywhere
    // drops the whole geography. A name unknown to the map or catalogue is milder, as it is
    // reported and its entry skipped.
    const nlohmann::json document = nlohmann::json::parse(*text);
    for (const auto& part : document.at("territoryParts"))
      geography.territoryParts.push_back(
          {part.at("territory").get<std::string>(), part.at("part").get<std::string>(), ReadPair(part.at("centre"))});
    // Cities and peaks have the same layout, so one loop handles both, pairing the document's
    // member with its catalogue. The position comes from the catalogue, and the outline stays
    // empty because these places are points. If a catalogue did not read, its positions are empty
    // and all its places are reported here.
    for (const auto& [member, positions] : {std::pair{"cities", &cities}, std::pair{"peaks", &peaks}})
      for (const auto& place : document.at(member)) {
        const std::string name = place.at("name").get<std::string>();
        const auto found = positions->find(name);
        if (found == positions->end()) {
          problems.push_back(std::string("map/places.json: ") + member + " "" + name + "" is not in the catalogue");
          continue;
        }
        geography.places.push_back({name, place.at("state").get<std::string>(), found->second, {}});
      }
    for (const auto& entry : document.at("nationalParks")) {
      const std::string name = entry.at("name").get<std::string>();
      const auto park = std::find_if(map.parks.begin(), map.parks.end(), [&](const MapNationalPark& p) { return p.name == name; });
      if (park == map.parks.end()) {
        problems.push_back("map/places.json: park "" + name + "" is not on the map");
        continue;
      }
      // The margin of 0.001 keeps float rounding from counting as enlargement. With an
      // `areaRadius` of 0.5, a drawn radius of 0.5004 is not enlarged, but 0.52 is.
      const bool enlarged = park->radius > entry.at("areaRadius").get<float>() + 0.001f;
      // State comes from the document, pivot and outline from the drawn map.
      geography.places.push_back({name, entry.at("state").get<std::string>(), park->pivot, park->area.points, enlarged});
    }
    for (const auto& entry : document.at("rivers")) {
      const std::string name = entry.at("name").get<std::string>();
      const auto river = std::find_if(map.rivers.begin(), map.rivers.end(), [&](const MapRiver& r) { return r.name == name; });
      if (river == map.rivers.end()) {
        problems.push_back("map/places.json: river "" + name + "" is not on the map");
        continue;
      }
      geography.rivers.push_back({name, entry.at("states").get<std::vector<std::string>>(), river->course});
    }
  } catch (const nlohmann::json::exception& e) {
    problems.push_back("map/places.json: does not read (" + engine::Config::ParseErrorReason(e.what()) + ")");
    return std::nullopt;
  }
  return geography;
}

std::set<int> FindCharacterPictures() {
  std::set<int> numbers;
  const std::filesystem::path folder = engine::Resources::AssetRoot() / "Resources" / "Sprites" / "Droppables";
  std::error_code error;
  // A missing folder, or an error while asking, gives an empty set and no problem.
  if (!std::filesystem::is_directory(folder, error)) return numbers;
  // The whole file name must match, so "12.png" counts and "12b.png" does not. At most four digits
  // keep `stoi` within the int range. Leading zeros vanish in the conversion: "007.png" and
  // "7.png" both give 7, held once by the set.
  static const std::regex kPicture("([0-9]{1,4})\\.png");
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::smatch match;
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(error) && std::regex_match(name, match, kPicture)) numbers.insert(std::stoi(match[1]));
  }
  return numbers;
}

}  // namespace

// The pointer leads into this object, so it must not be used after the LintContent is gone.
const std::vector<std::string>* LintContent::CatalogueKeys(QuestionLabel label) const {
  switch (label) {
    case QuestionLabel::CITY_NAMES:
      return &cityKeys;
    case QuestionLabel::MOUNTAIN_NAMES:
      return &peakKeys;
    default:
      return nullptr;
  }
}

// A missing bank leaves its `text` empty and adds nothing to `loadProblems`; whoever checks the
// banks has to look at `text`.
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

  // Resource and member names come from the place kinds, so the lint reads the same catalogues
  // that the kinds name.
  const PlaceMarkerPool& cityPool = PlaceKinds::Of(QuestionLabel::CITY_NAMES).markers;
  const PlaceMarkerPool& peakPool = PlaceKinds::Of(QuestionLabel::MOUNTAIN_NAMES).markers;
  Catalogue cities =
      ReadCatalogue(cityPool.catalogue, cityPool.listMember, &CitiesList::mCitiesList, &ContentJson::StreamCityArray);
  Catalogue peaks = ReadCatalogue(peakPool.catalogue, peakPool.listMember, &MountainsList::mMountainsList,
                                  &ContentJson::StreamPeakArray);
  // Puzzle pieces are left out because nothing gathered here uses them. When the map fails to
  // load, `mapObjects` and `geography` both stay empty.
  if (const std::optional<MapData> map = MapData::Load(/*withPuzzlePieces=*/false)) {
    for (const MapRegion& region : map->regions) content.mapObjects.push_back({region.name, region.tag});
    for (const MapRiver& river : map->rivers) content.mapObjects.push_back({river.name, river.tag});
    for (const MapNationalPark& park : map->parks) content.mapObjects.push_back({park.name, park.tag});
    // Markers carry no tag of their own here; they take their pool's.
    for (const MapMarkerPool& pool : map->markerPools)
      for (const MapMarker& marker : pool.markers) content.mapObjects.push_back({marker.name, pool.tag});
    content.geography = ReadGeography(*map, cities, peaks, content.loadProblems);
  } else {
    content.loadProblems.push_back("map: the packaged map does not load (see the log)");
  }
  // Each catalogue is read once, for its names and for the geography; its
  // problem is told after the map's.
  for (Catalogue* catalogue : {&cities, &peaks})
    if (catalogue->problem) content.loadProblems.push_back(*catalogue->problem);
  // The names can be moved out now, since the geography needed the positions and has its own
  // copies.
  content.cityKeys = std::move(cities.keys);
  content.peakKeys = std::move(peaks.keys);
  content.characterPictures = FindCharacterPictures();
  return content;
}
