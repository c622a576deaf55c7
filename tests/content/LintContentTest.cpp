// What the content lint reads around the banks: the translation tables (read
// without a tree where they can be, with the tree's meaning and its words
// for a fault) and the place catalogues (read once, their faults told after
// the map's, as before).

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "content/LintContent.h"

namespace {

// Keeps the order and the whole text of what matches, so a test can count or compare the problems
// of one file while those of other files stay out of the result.
std::vector<std::string> Containing(const std::vector<std::string>& problems, const std::string& part) {
  std::vector<std::string> found;
  for (const std::string& problem : problems)
    if (problem.find(part) != std::string::npos) found.push_back(problem);
  return found;
}

TEST(LintContentReading, TranslationTablesReadAsTheTreeReadsThem) {
  struct Case {
    const char* table;
    // An empty optional and an empty table are different answers: `["Goa"]` gives no table and a
    // problem, `{}` gives a table without entries and no problem.
    std::optional<TranslationTable> expected;  // none: no table
    std::vector<std::string> problems;         // those of localization/English.json
  };
  // For a repeated key the last value counts alone: "old" then "new" gives "new", and 3 then "Goa"
  // gives "Goa" without a problem, since the number is gone by then. A value that is not a text is
  // left out and reported, while the texts beside it stay.
  const Case cases[] = {
      {R"({"Goa": "Goa", "Kerala": "Kerala"})", TranslationTable{{"Goa", "Goa"}, {"Kerala", "Kerala"}}, {}},
      {R"({"Goa": "old", "Goa": "new"})", TranslationTable{{"Goa", "new"}}, {}},
      {R"({"G\u006fa": "\u0917\u094b\u0935\u093e \"x\"", "": ""})",
       TranslationTable{{"Goa", "गोवा \"x\""}, {"", ""}},
       {}},
      {R"({"Goa": 3, "Goa": "Goa"})", TranslationTable{{"Goa", "Goa"}}, {}},
      {R"({"Goa": "Goa", "Count": 3, "List": ["a"]})",
       TranslationTable{{"Goa", "Goa"}},
       {"localization/English.json: \"Count\" is not a text", "localization/English.json: \"List\" is not a text"}},
      {R"(["Goa"])", std::nullopt, {"localization/English.json: not a JSON object of texts"}},
      {"{}", TranslationTable{}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    content_test::ContentFolders folders;
    folders.WriteTable("English", c.table);
    folders.WriteTable("Hindi", "{}");
    const LintContent content = LintContent::LoadShippedSurroundings();
    EXPECT_EQ(content.englishTable, c.expected);
    // Compared as a list, so the order counts too: "Count" is told before "List", as in the table.
    EXPECT_EQ(Containing(content.loadProblems, "localization/English.json"), c.problems);
  }
}

TEST(LintContentReading, AMalformedTableIsNamedWithTheParsersReason) {
  // In turn: a value that is missing, a string that is never closed, the bytes C0 80, which are
  // not valid UTF-8, and text after the closing brace.
  for (const char* table : {R"({"Goa": )", R"({"Goa": "Go)", "{\"Goa\": \"\xC0\x80\"}", R"({"Goa": "a"} x)"}) {
    SCOPED_TRACE(table);
    content_test::ContentFolders folders;
    folders.WriteTable("English", table);
    const LintContent content = LintContent::LoadShippedSurroundings();
    EXPECT_FALSE(content.englishTable.has_value());
    const std::vector<std::string> problems = Containing(content.loadProblems, "localization/English.json");
    // Has to stop the test here, because the next line reads problems[0].
    ASSERT_EQ(problems.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test; the parser's
    // own words after the bracket are left open.
    EXPECT_EQ(problems[0].rfind("localization/English.json: not valid JSON (", 0), 0u) << problems[0];
  }
}

TEST(LintContentReading, CatalogueFaultsFollowTheMapsAndKeysComeFromTheOneRead) {
  content_test::ContentFolders folders;  // no map in this asset folder
  folders.WriteResource("IndianCities", R"([{"Name": "Panaji", "vector": {"x": 1, "y": 2, "z": 0}},
                                            {"Name": "Kochi"}])");
  folders.WriteResource("IndiaMountains", R"([{"Name": 7}])");
  const LintContent content = LintContent::LoadShippedSurroundings();
  // Kochi has no vector, yet its key is listed, in file order.
  EXPECT_EQ(content.cityKeys, (std::vector<std::string>{"Panaji", "Kochi"}));
  EXPECT_TRUE(content.peakKeys.empty());
  const std::vector<std::string>& problems = content.loadProblems;
  const auto map = std::find(problems.begin(), problems.end(), "map: the packaged map does not load (see the log)");
  ASSERT_NE(map, problems.end());
  // A distance of 2 means that the map's problem is followed by exactly one other, which also
  // makes map[1] valid to read below.
  ASSERT_EQ(problems.end() - map, 2) << testing::PrintToString(problems);
  EXPECT_EQ(map[1].rfind("Resources/IndiaMountains.json: ", 0), 0u) << map[1];
}

}  // namespace
