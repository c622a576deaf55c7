// The table of place kinds: one row per label that has places, rules that
// tell the kinds apart, and rows that fit the shipped banks.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "content/LintContent.h"
#include "content/PlaceDirectory.h"
#include "content/PlaceKinds.h"
#include "content/QuestionFile.h"
#include "engine/Log.h"

namespace {

// The last two rows cast 7 and -1 to labels that lie outside the named ones. ForLabel has to
// answer null for them and MaxShown 0, just as for STATE_NAMES and CAPITAL_NAMES, so a caller may
// pass a label without checking its range first.
TEST(PlaceKinds, EveryLabelWithPlacesHasOneRowAndTheOthersNone) {
  struct Case {
    QuestionLabel label;
    const char* tagWord;  // null: nothing to pick
    int maxShown;
  };
  const Case cases[] = {
      {QuestionLabel::NONE, "State", 0},           {QuestionLabel::NATIONAL_PARKS, "National Park", 0},
      {QuestionLabel::STATE_NAMES, nullptr, 0},    {QuestionLabel::CAPITAL_NAMES, nullptr, 0},
      {QuestionLabel::RIVER_NAMES, "River", 0},    {QuestionLabel::CITY_NAMES, "City", 10},
      {QuestionLabel::MOUNTAIN_NAMES, "Peak", 10}, {static_cast<QuestionLabel>(7), nullptr, 0},
      {static_cast<QuestionLabel>(-1), nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.label));
    const PlaceKind* kind = PlaceKinds::ForLabel(c.label);
    if (!c.tagWord) {
      EXPECT_EQ(kind, nullptr);
    } else {
      // ASSERT rather than EXPECT, because the next lines dereference the row; a missing row ends
      // the test here instead of crashing it.
      ASSERT_NE(kind, nullptr);
      EXPECT_EQ(kind->label, c.label);
      EXPECT_STREQ(kind->tagWord, c.tagWord);
    }
    EXPECT_EQ(PlaceKinds::MaxShown(c.label), c.maxShown);
  }
}

TEST(PlaceKinds, TheRowsAreTellApartByTagLayerAndWord) {
  std::set<std::string> tags, layers, words;
  // Starts below zero so that a first label of value 0 passes the strict comparison. Being strict,
  // the comparison also rejects two rows with the same label.
  int previousLabel = -1;
  for (const PlaceKind& kind : PlaceKinds::All()) {
    SCOPED_TRACE(kind.word);
    EXPECT_GT(static_cast<int>(kind.label), previousLabel) << "rows in the order of their labels";
    previousLabel = static_cast<int>(kind.label);
    // insert().second is false when the text is already in the set. The sets hold std::string, so
    // equal words are caught even when they are separate literals.
    EXPECT_TRUE(tags.insert(kind.tagWord).second);
    EXPECT_TRUE(layers.insert(kind.layerObject).second);
    EXPECT_TRUE(words.insert(kind.word).second);
    // Tags match by "contains": no kind's tag may be read as another's.
    for (const PlaceKind& other : PlaceKinds::All())
      if (&other != &kind) {
        // With tag words "Park" and "National Park", for example, the "Park" row would also accept
        // objects tagged "National Park", and the answer would depend on the order of the rows.
        EXPECT_FALSE(other.Tags(kind.tagWord)) << other.tagWord;
      }
    // Compares addresses, so ForTag must hand out a pointer into the same table that All() walks.
    // A lookup that returned a copy of the row would fail here, and so would a loop that took kind
    // by value.
    EXPECT_EQ(PlaceKinds::ForTag(kind.tagWord), &kind);
    EXPECT_EQ(PlaceKinds::ForTag(std::string(kind.tagWord) + " extra"), &kind);
    // A kind either has its places drawn from a map file or placed as markers from a catalogue.
    EXPECT_NE(kind.hasMarkers(), kind.mapFile != nullptr);
    if (kind.hasMarkers()) {
      EXPECT_GT(kind.markers.maxShown, 0);
      EXPECT_GT(kind.markers.minDistance, 0);
      EXPECT_EQ(kind.answerMatch, PlaceAnswerMatch::CatalogueLookup);
    }
    // With a minimum of 0, the count per grade in the last test of this file would pass for a kind
    // that has no questions at all.
    EXPECT_GE(kind.lint.minimumPerGrade, 1);
  }
  EXPECT_EQ(PlaceKinds::ForTag("MainCamera"), nullptr);
  EXPECT_EQ(PlaceKinds::ForTag(""), nullptr);
}

TEST(PlaceKinds, TheDragQuestionTellsARiverByItsNameAndTheOthersByTheirTags) {
  struct Case {
    const char* tag;
    const char* name;
    QuestionLabel label;
    bool qualifies;
  };
  // The label picks the rule and the rule picks the text that counts. For RIVER_NAMES "Ganga"
  // fails even with the tag "River", while for NONE "River Island" passes on its tag "State". The
  // last two rows show that labels without a place kind accept nothing, whatever the tag.
  const Case cases[] = {
      {"River", "Ganga River", QuestionLabel::RIVER_NAMES, true},
      {"Untagged", "Ganga River", QuestionLabel::RIVER_NAMES, true},  // the name decides
      {"River", "Ganga", QuestionLabel::RIVER_NAMES, false},
      {"State", "Kerala", QuestionLabel::NONE, true},
      {"State", "River Island", QuestionLabel::NONE, true},
      {"Untagged", "State", QuestionLabel::NONE, false},  // the tag decides
      {"City", "Patna", QuestionLabel::CITY_NAMES, true},
      {"City", "Patna", QuestionLabel::MOUNTAIN_NAMES, false},
      {"Peak", "K2", QuestionLabel::MOUNTAIN_NAMES, true},
      {"National Park", "Gir National Park", QuestionLabel::NATIONAL_PARKS, true},
      {"State", "Kerala", QuestionLabel::STATE_NAMES, false},
      {"State", "Kerala", QuestionLabel::CAPITAL_NAMES, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " / " + c.name);
    EXPECT_EQ(PlaceKinds::QualifiesForDrag(c.tag, c.name, c.label), c.qualifies);
  }
  EXPECT_FALSE(PlaceKinds::IsSelectable("Untagged", QuestionLabel::RIVER_NAMES));  // a touch goes by the tag
  EXPECT_TRUE(PlaceKinds::IsSelectable("River", QuestionLabel::RIVER_NAMES));
}

TEST(PlaceDirectory, AnAnswerFindsTheFirstPlaceShowingExactlyItsName) {
  PlaceDirectory places;
  // Add takes the label, the id and the name shown. "Bodh Gaya" goes in before "Gaya" on purpose:
  // a search by "contains" would stop at it when asked for "Gaya". "Gaya copy" shows the same name
  // later, so it must lose to the earlier entry.
  places.Add(QuestionLabel::CITY_NAMES, "New Delhi", "New Delhi");
  places.Add(QuestionLabel::CITY_NAMES, "Bodh Gaya", "Bodh Gaya");
  places.Add(QuestionLabel::CITY_NAMES, "Gaya", "Gaya");
  places.Add(QuestionLabel::CITY_NAMES, "Gaya copy", "Gaya");
  places.Add(QuestionLabel::NONE, "Goa_base", "Goa");
  struct Case {
    QuestionLabel label;
    const char* answer;
    const char* id;  // null: none
  };
  // Line breaks at the end of an answer are ignored, but case is not, and part of a name is not
  // enough ("Delhi" misses "New Delhi"). The search is by shown name, so the id "Goa_base" finds
  // nothing, and it stays within the label asked for.
  const Case cases[] = {
      {QuestionLabel::CITY_NAMES, "Gaya", "Gaya"},          {QuestionLabel::CITY_NAMES, "Bodh Gaya", "Bodh Gaya"},
      {QuestionLabel::CITY_NAMES, "Gaya\n\n", "Gaya"},      {QuestionLabel::CITY_NAMES, "Delhi", nullptr},
      {QuestionLabel::CITY_NAMES, "gaya", nullptr},         {QuestionLabel::NONE, "Goa", "Goa_base"},
      {QuestionLabel::NONE, "Goa_base", nullptr},           {QuestionLabel::MOUNTAIN_NAMES, "Gaya", nullptr},
      {QuestionLabel::STATE_NAMES, "Goa", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const std::optional<std::string> id = places.IdForAnswer(c.label, c.answer);
    if (c.id) {
      ASSERT_TRUE(id.has_value());
      EXPECT_EQ(*id, c.id);
    } else {
      // The streamed *id is evaluated only when the expectation fails, which is when id holds a
      // value.
      EXPECT_FALSE(id.has_value()) << *id;
    }
  }
}

// The shipped banks ask of every kind in every grade, and each answer names
// a place of its kind the way the kind's row says: a map object of its tag,
// or a place of its catalogue; in both languages the same place.
TEST(PlaceKinds, TheShippedBanksAskOfEveryKindAndNameItsPlaces) {
  engine::Log::SetStderrEnabled(false);
  const LintContent content = LintContent::LoadShipped();
  // Switched back on before the ASSERT below, which can leave the test early and would otherwise
  // keep stderr off for the tests that follow.
  engine::Log::SetStderrEnabled(true);
  ASSERT_TRUE(content.english.text && content.hindi.text && content.englishTable && content.hindiTable);
  const QuizDataList english = QuestionFile::Parse(*content.english.text);
  const QuizDataList hindi = QuestionFile::Parse(*content.hindi.text);
  // Holds pointers into hindi.mAllQuizData, so that list must stay alive and unchanged while the
  // map is in use.
  std::map<int, const QuizData*> hindiById;
  for (const QuizData& entry : hindi.mAllQuizData) hindiById[entry.mId] = &entry;

  PlaceDirectory places[2];  // English, Hindi
  const TranslationTable* tables[2] = {&*content.englishTable, &*content.hindiTable};
  for (int language = 0; language < 2; ++language)
    for (const PlaceKind& kind : PlaceKinds::All()) {
      // Gives the word a language shows for an id, or the id itself when the table has no entry
      // for it. Both languages file a place under the same id, which is what lets the two answers
      // be compared further down.
      const auto shown = [&](const std::string& id) {
        const auto found = tables[language]->find(id);
        return found != tables[language]->end() ? found->second : id;
      };
      if (kind.answerMatch == PlaceAnswerMatch::CatalogueLookup) {
        ASSERT_NE(content.CatalogueKeys(kind.label), nullptr) << kind.word;
        for (const std::string& key : *content.CatalogueKeys(kind.label)) places[language].Add(kind.label, key, shown(key));
      } else {
        for (const LintMapObject& object : content.mapObjects)
          if (kind.Tags(object.tag)) places[language].Add(kind.label, object.name, shown(object.name));
      }
    }

  for (const PlaceKind& kind : PlaceKinds::All()) {
    SCOPED_TRACE(kind.word);
    std::map<Question::grade, int> perGrade;
    for (const QuizData& entry : english.mAllQuizData) {
      if (entry.mQuestion.mLabel != kind.label) continue;
      ++perGrade[entry.mQuestion.mGrade];
      SCOPED_TRACE(entry.mId);
      const auto englishPlace = places[0].IdForAnswer(kind.label, entry.mAnswer.mAnswerText);
      ASSERT_TRUE(englishPlace.has_value()) << entry.mAnswer.mAnswerText;
      // Checked before the lookups below, because operator[] on an unknown id would insert a null
      // pointer that is then dereferenced.
      ASSERT_EQ(hindiById.count(entry.mId), 1u);
      const auto hindiPlace = places[1].IdForAnswer(kind.label, hindiById[entry.mId]->mAnswer.mAnswerText);
      ASSERT_TRUE(hindiPlace.has_value()) << hindiById[entry.mId]->mAnswer.mAnswerText;
      EXPECT_EQ(*hindiPlace, *englishPlace);
    }
    // Goes through the grades by name rather than through perGrade, since a grade without
    // questions has no entry there; operator[] reads it as 0, which is below the minimum.
    for (Question::grade grade : {Question::grade::LEVEL_1, Question::grade::LEVEL_2, Question::grade::LEVEL_3})
      EXPECT_GE(perGrade[grade], kind.lint.minimumPerGrade) << static_cast<int>(grade);
  }
}

}  // namespace
