/*
 * Tests the catalogues of cities and mountains on small JSON files and translation tables written
 * for each test. A catalogue reads its file when first asked, translates the names into the
 * current language and then hands out shared records, as a list, by name or by part of a name, and
 * tells the key of a record. A change of language takes two steps in this order: SetLanguage on
 * the shared Localization, then languageChanged on the catalogue, after which the next request
 * reads the file again.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "content/IndiaCities.h"
#include "content/Mountains.h"
#include "engine/Log.h"

namespace {

class PlaceCatalogueTest : public ::testing::Test {
 protected:
  // The order of the entries matters to the tests: New Delhi stands before Delhi Cantonment, so a
  // search for their common part has a first match. Delhi Cantonment has no Hindi text, which
  // gives the tests a name that falls back to its key.
  PlaceCatalogueTest() {
    engine::Log::SetStderrEnabled(false);
    folders.WriteResource("IndianCities", R"([
      {"Name": "New Delhi", "vector": {"x": -6.5, "y": 9.25, "z": 0}},
      {"Name": "Delhi Cantonment", "vector": {"x": -6.6, "y": 9.2, "z": 0}},
      {"Name": "Patna", "vector": {"x": 3.4, "y": 5.3, "z": 0}}])");
    folders.WriteResource("IndiaMountains", R"([
      {"Name": "Nanda Devi", "vector": {"x": -4.0, "y": 12.2, "z": 0}},
      {"Name": "Kangchenjunga", "vector": {"x": 7.7, "y": 8.4, "z": 0}}])");
    folders.WriteTable("English", R"({"Patna": "Patna"})");
    folders.WriteTable("Hindi", "{\"New Delhi\": \"नई दिल्ली\", \"Patna\": \"पटना\", \"Nanda Devi\": \"नंदा देवी\"}");
  }
  // The switch for stderr is shared by the whole process, so it is turned on again for the tests
  // that follow.
  ~PlaceCatalogueTest() override { engine::Log::SetStderrEnabled(true); }

  content_test::ContentFolders folders;
  engine::ScopedLogCapture log;
};

TEST_F(PlaceCatalogueTest, LoadsOnFirstUseInFileOrderWithPositions) {
  IndiaCities cities;
  // Creating the catalogue reads nothing yet; the first request below does, and sets the flag.
  EXPECT_FALSE(cities.mLoadedFromJson);
  const auto all = cities.getAllCities();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->Name, "New Delhi");
  EXPECT_EQ(all[2]->Name, "Patna");
  EXPECT_FLOAT_EQ(all[0]->vector.x, -6.5f);
  EXPECT_FLOAT_EQ(all[0]->vector.y, 9.25f);
  EXPECT_TRUE(cities.mLoadedFromJson);
  EXPECT_TRUE(log.HasLine("IndianCities:LoadData: Loaded IndianCities.json form Resources with:3 Cities"));

  Mountains peaks;
  EXPECT_EQ(peaks.getAllMountains().size(), 2u);
  EXPECT_TRUE(log.HasLine("Mountains:LoadData: Loaded IndiaMountains.json from Resources with:2 Mountains"));
}

TEST_F(PlaceCatalogueTest, LookUpsMatchThePartOfANameFirstInFileOrder) {
  IndiaCities cities;
  struct Case {
    const char* text;
    const char* found;  // null: none
  };
  // "Delhi" is part of two names and finds the earlier one, while "Delhi Cant" fits only the
  // second. Case counts, so "patna" finds nothing.
  const std::vector<Case> cases = {
      {"Delhi", "New Delhi"}, {"Delhi Cant", "Delhi Cantonment"}, {"Patna", "Patna"}, {"patna", nullptr},
      {"Goa", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto city = cities.getCity(c.text);
    if (c.found) {
      ASSERT_NE(city, nullptr);
      EXPECT_EQ(city->Name, c.found);
    } else {
      EXPECT_EQ(city, nullptr);
      EXPECT_TRUE(log.HasLine(std::string("getCity didn't find:") + c.text));
    }
  }
  Mountains peaks;
  EXPECT_EQ(peaks.getMountain("Devi")->Name, "Nanda Devi");
  EXPECT_EQ(peaks.getMountain("K2"), nullptr);
  EXPECT_TRUE(log.HasLine("getMountain didn't find:K2"));
}

TEST_F(PlaceCatalogueTest, AWholeNameFindsThatPlaceBeforeALongerNameHoldingIt) {
  // Replaces the fixture's file before a catalogue has read it. The longer name comes first on
  // purpose: a search by part alone would find Bodh Gaya for "Gaya".
  folders.WriteResource("IndianCities", R"([
      {"Name": "Bodh Gaya", "vector": {"x": 3.0, "y": 4.6, "z": 0}},
      {"Name": "Gaya", "vector": {"x": 3.1, "y": 4.8, "z": 0}},
      {"Name": "Navi Mumbai", "vector": {"x": -9.0, "y": -1.0, "z": 0}}])");
  folders.WriteResource("IndiaMountains", R"([
      {"Name": "Saddle Peak Ridge", "vector": {"x": 14.0, "y": -9.0, "z": 0}},
      {"Name": "Saddle Peak", "vector": {"x": 14.1, "y": -9.1, "z": 0}}])");
  folders.WriteTable("Hindi", "{\"Bodh Gaya\": \"बोध गया\", \"Gaya\": \"गया\"}");
  IndiaCities cities;
  Mountains peaks;
  struct Case {
    const char* text;
    float x;  // of the place found
  };
  // x tells which record was found: "Gaya" must give 3.1, the whole name, and not 3.0 from the
  // earlier Bodh Gaya. "Bodh" and "Mumbai" are no whole names, so the match by part decides.
  const std::vector<Case> cityCases = {{"Gaya", 3.1f}, {"Bodh Gaya", 3.0f}, {"Bodh", 3.0f}, {"Mumbai", -9.0f}};
  for (const Case& c : cityCases) {
    SCOPED_TRACE(c.text);
    const auto city = cities.getCity(c.text);
    ASSERT_NE(city, nullptr);
    EXPECT_FLOAT_EQ(city->vector.x, c.x);
  }
  EXPECT_FLOAT_EQ(peaks.getMountain("Saddle Peak")->vector.x, 14.1f);
  EXPECT_FLOAT_EQ(peaks.getMountain("Ridge")->vector.x, 14.0f);

  engine::Localization::Shared().SetLanguage(engine::Localization::kHindi);
  cities.languageChanged();
  // The same rule applies to the names shown: this text is also the end of the Hindi name of Bodh
  // Gaya, which comes earlier in the file.
  EXPECT_FLOAT_EQ(cities.getCity("गया")->vector.x, 3.1f);
  EXPECT_FLOAT_EQ(cities.getCity("बोध गया")->vector.x, 3.0f);
}

TEST_F(PlaceCatalogueTest, ListsAreNewButThePlacesAreShared) {
  IndiaCities cities;
  auto first = cities.getAllCities();
  const auto second = cities.getAllCities();
  // Shortens only the caller's own list: the other keeps its three entries, while the records in
  // both are the same objects.
  first.pop_back();
  EXPECT_EQ(second.size(), 3u);
  EXPECT_EQ(first[0].get(), second[0].get());
  EXPECT_EQ(cities.getCity("Patna").get(), second[2].get());
}

TEST_F(PlaceCatalogueTest, NamesFollowTheLanguageAfterLanguageChanged) {
  IndiaCities cities;
  Mountains peaks;
  EXPECT_EQ(cities.getAllCities()[0]->Name, "New Delhi");
  EXPECT_EQ(peaks.getAllMountains()[0]->Name, "Nanda Devi");

  engine::Localization::Shared().SetLanguage(engine::Localization::kHindi);
  EXPECT_EQ(cities.getAllCities()[0]->Name, "New Delhi");  // still the loaded names
  cities.languageChanged();
  peaks.languageChanged();
  // languageChanged only marks the names as out of date; the reading and translating wait for the
  // next request.
  EXPECT_FALSE(cities.mLoadedFromJson);
  const auto hindi = cities.getAllCities();
  EXPECT_EQ(hindi[0]->Name, "नई दिल्ली");
  EXPECT_EQ(hindi[1]->Name, "Delhi Cantonment");  // no text: the key itself
  EXPECT_EQ(cities.getCity("पटना")->Name, "पटना");
  EXPECT_EQ(peaks.getAllMountains()[0]->Name, "नंदा देवी");

  // Back to English: translated again from the keys, not from the Hindi names.
  engine::Localization::Shared().SetLanguage(engine::Localization::kEnglish);
  cities.languageChanged();
  EXPECT_EQ(cities.getAllCities()[0]->Name, "New Delhi");
}

// A place's id is its key in the packaged file, whatever the language shows:
// an answer and a marker can be compared by it.
TEST_F(PlaceCatalogueTest, APlacesIdIsItsKeyInEveryLanguage) {
  IndiaCities cities;
  Mountains peaks;
  // Set before the catalogues are first used, so their first reading is already in Hindi and
  // languageChanged is not needed.
  engine::Localization::Shared().SetLanguage(engine::Localization::kHindi);
  const auto patna = cities.getCity("पटना");
  ASSERT_NE(patna, nullptr);
  EXPECT_EQ(cities.IdOf(patna), "Patna");
  EXPECT_EQ(cities.IdOf(cities.getAllCities()[1]), "Delhi Cantonment");  // untranslated: the key shows
  EXPECT_EQ(peaks.IdOf(peaks.getMountain("नंदा देवी")), "Nanda Devi");
  // Reading again (the language changed back) gives new records with the same ids.
  engine::Localization::Shared().SetLanguage(engine::Localization::kEnglish);
  cities.languageChanged();
  const auto again = cities.getCity("Patna");
  EXPECT_EQ(cities.IdOf(again), "Patna");
  // The shared pointer keeps the old record alive, but the catalogue no longer holds it and
  // answers with an empty id.
  EXPECT_EQ(cities.IdOf(patna), "");  // a record of the earlier reading
  // A record made elsewhere has no id even with the name of a known place: the record itself is
  // looked up, not its name.
  EXPECT_EQ(cities.IdOf(std::make_shared<City>("Patna", engine::Vector3{})), "");
}

}  // namespace
