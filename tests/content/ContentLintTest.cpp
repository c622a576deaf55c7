/*
 * Exercises the content lint on question banks, translation tables and map names. The fixture
 * generates a set that satisfies every rule, keeps it as editable records, and turns it into bank
 * text when Build is called, so a test changes records first and builds afterwards. Table-driven
 * cases then break one thing each and look for the problem by its place and words. The same
 * fixture serves the shorter rules for a playable bank and a sweep over every kind of place, while
 * two tests run the whole lint on real folders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

#include "ContentFixture.h"
#include "content/ContentLint.h"
#include "content/PlaceKinds.h"
#include "content/QuestionFile.h"

namespace {

using Label = Question::Label;
using Type = Question::Type;

// A small but complete content set: 300 entries per language that satisfy
// every rule, over a map of one place of each kind (and Goa, whose object
// name differs from its shown name).
struct LintFixture {
  // The banks stay as records so that a case can edit one question; both hold the same ids, which
  // the comparison across languages relies on.
  std::vector<QuizData> english;
  std::vector<QuizData> hindi;
  LintContent content;
  bool writeHindi = true;  // false: the Hindi bank is missing

  LintFixture() {
    // Entries are generated with the same version, so all of them are askable. A case makes one
    // unaskable by raising its version to 101.
    content.appVersion = 100;
    // Each object has its internal name and its kind. Questions are answered with the shown name
    // from the tables, so "Ganga River" is answered by "Ganga".
    content.mapObjects = {
        {"Kerala", "State"}, {"Goa_base", "State"}, {"Ganga River", "River"}, {"Gir National Park", "National Park"}};
    content.cityKeys = {"Patna"};
    content.peakKeys = {"Nanda Devi"};
    // Picture 7, the flag's, is left out on purpose: the cases about flags add it when they need
    // it.
    content.characterPictures = {1, 2, 3, 4, 5, 6};
    TranslationTable en = {{"Kerala", "Kerala"},     {"Goa_base", "Goa"},
                           {"Ganga River", "Ganga"}, {"Gir National Park", "Gir National Park"},
                           {"Patna", "Patna"},       {"Nanda Devi", "Nanda Devi"}};
    TranslationTable hi = {{"Kerala", "केरल"},      {"Goa_base", "गोवा"},
                           {"Ganga River", "गंगा"}, {"Gir National Park", "गिर राष्ट्रीय उद्यान"},
                           {"Patna", "पटना"},      {"Nanda Devi", "नंदा देवी"}};
    // The keys are taken from the lint's own list, so a key added there gets its text here and the
    // set stays complete.
    for (const std::string& key : ContentLint::CodeTranslationKeys()) {
      en[key] = "text of " + key;
      hi[key] = "पाठ";
    }
    content.englishTable = en;
    content.hindiTable = hi;

    struct Answer {
      Label label;
      const char* english;
      const char* hindi;
    };
    // The loop deals these six out in turn. Each label matches the kind of its place, or the
    // answer would be looked up among the wrong names.
    const Answer answers[] = {{Label::NONE, "Kerala", "केरल"},
                              {Label::NONE, "Goa", "गोवा"},
                              {Label::NATIONAL_PARKS, "Gir National Park", "गिर राष्ट्रीय उद्यान"},
                              {Label::RIVER_NAMES, "Ganga", "गंगा"},
                              {Label::CITY_NAMES, "Patna", "पटना"},
                              {Label::MOUNTAIN_NAMES, "Nanda Devi", "नंदा देवी"}};
    // The first ten entries take their ids from this list, so it must hold at least ten. They all
    // fall in LEVEL_1, as the first-round rule demands.
    const std::vector<int>& firstRound = ContentLint::FirstRoundIds();
    for (int i = 0; i < 300; ++i) {
      const int inGrade = i % 100;
      // Each hundred gives 12 DROPPABLE, 10 SCRAMBLED and 78 NORMAL entries. Twelve is exactly the
      // minimum for drag questions and ten is enough for scrambled ones, so changing a single
      // scrambled entry already breaks the rule.
      const Type type = inGrade < 12 ? Type::DROPPABLE : inGrade < 22 ? Type::SCRAMBLED : Type::NORMAL;
      // For i = 130 the position in the grade is 30: a NORMAL question of LEVEL_2 with id 1130,
      // and 30 % 6 = 0 picks Kerala. The cases rely on this arithmetic when they name an id.
      const Answer& answer = answers[inGrade % 6];
      QuizData e = content_test::Entry(i < 10 ? firstRound[static_cast<std::size_t>(i)] : 1000 + i,
                                       static_cast<Question::grade>(i / 100), type, 100, answer.english, answer.label);
      // A drag question must have a character and other types must not, so both branches are
      // needed.
      e.mQuestion.mCharacter = type == Type::DROPPABLE ? Question::Character::LION : Question::Character::NONE;
      e.mQuestion.mSecondClue = "Second clue";
      e.mQuestion.mThirdClue = "Third clue";
      // The map type must suit the label: rivers are asked on the rivers map, everything else here
      // on the political one.
      e.mQuestion.mMapType = answer.label == Label::RIVER_NAMES ? Question::MapType::RIVERS : Question::MapType::POLITICAL;
      // Starting from a copy makes id, grade, type, label, character and map type agree across the
      // languages; just the texts are replaced below.
      QuizData h = e;
      h.mQuestion.mQuestionText = "प्रश्न " + std::to_string(e.mId);
      h.mQuestion.mFirstClue = "संकेत";
      h.mQuestion.mSecondClue = "दूसरा संकेत";
      h.mQuestion.mThirdClue = "तीसरा संकेत";
      h.mAnswer.mAnswerText = answer.hindi;
      english.push_back(e);
      hindi.push_back(h);
    }
    // Written in id order, as the banks are.
    for (auto* bank : {&english, &hindi})
      std::sort(bank->begin(), bank->end(), [](const QuizData& a, const QuizData& b) { return a.mId < b.mId; });
  }

  // Gives the first entry with the id, which must exist, because the search result is dereferenced
  // directly. After a case has changed an mId, the entry is found under its new id only.
  QuizData& English(int id) {
    return *std::find_if(english.begin(), english.end(), [id](auto& e) { return e.mId == id; });
  }
  QuizData& Hindi(int id) {
    return *std::find_if(hindi.begin(), hindi.end(), [id](auto& e) { return e.mId == id; });
  }

  // Works on a copy, so one fixture can be built again after further edits.
  LintContent Build() const {
    LintContent built = content;
    // A text that a case has set itself wins over the records. Being an optional, an empty string
    // counts as set, which is how the empty bank file reaches the lint.
    if (!built.english.text) built.english.text = QuestionFile::Write(QuizDataList{english});
    // With writeHindi false the text stays unset, which the lint reports as a missing file and not
    // as an unreadable one.
    if (!built.hindi.text && writeHindi) built.hindi.text = QuestionFile::Write(QuizDataList{hindi});
    return built;
  }
};

// Some tests search this text directly, so the ": " between place and message is part of what they
// expect.
std::string Describe(const std::vector<LintProblem>& problems) {
  std::string text;
  for (const LintProblem& p : problems) text += p.where + ": " + p.message + "\n";
  return text;
}

// Every case below depends on this: a problem found there comes from the change only if the
// untouched set has none.
TEST(ContentLint, ACompleteContentSetHasNoProblem) {
  const std::vector<LintProblem> problems = ContentLint::Check(LintFixture().Build());
  EXPECT_TRUE(problems.empty()) << Describe(problems);
}

TEST(ContentLint, CatchesEachProblemWithItsPlace) {
  struct Case {
    const char* name;
    std::function<void(LintFixture&)> spoil;
    const char* where;  // "" for a case that must stay clean
    const char* message;
  };
  // The ids are chosen by i % 6 and the position within the grade: 1030 asks for Kerala, 1031 for
  // Goa, 1032 for the Gir park and 1033 for the Ganga, while 1101 is a drag question and 1112 a
  // scrambled one, both of LEVEL_2. Cases that change a shared field do so in both banks where a
  // difference between the languages would be a separate problem.
  const std::vector<Case> cases = {
      {"duplicate id", [](LintFixture& f) { f.English(1050).mId = 1051; }, "quizData: entry 1051", "used by 2 entries"},
      {"missing first-round id",
       [](LintFixture& f) {
         // The id leaves both banks, so they still agree with each other and the first-round rule
         // is what remains broken.
         std::erase_if(f.english, [](const QuizData& e) { return e.mId == 812; });
         std::erase_if(f.hindi, [](const QuizData& e) { return e.mId == 812; });
       },
       "quizData_Hindi: entry 812", "first round"},
      {"fewer than 300 entries",
       [](LintFixture& f) {
         // The banks are sorted alike, so removing the last entry takes the same id from both and
         // leaves 299.
         f.english.pop_back();
         f.hindi.pop_back();
       },
       "Resources/quizData.json", "299 entries, fewer than 300"},
      {"unanswerable answer", [](LintFixture& f) { f.English(1030).mAnswer.mAnswerText = "Atlantis"; },
       "quizData: entry 1030", "\"Atlantis\" is not the English name of any state"},
      {"answer given as the key, not the shown name",
       [](LintFixture& f) { f.English(1031).mAnswer.mAnswerText = "Goa_base"; }, "quizData: entry 1031",
       "not the English name of any state"},
      {"Hindi answer in English", [](LintFixture& f) { f.Hindi(1030).mAnswer.mAnswerText = "Kerala"; },
       "quizData_Hindi: entry 1030", "not the Hindi name of any state"},
      {"answer of another kind",
       [](LintFixture& f) { f.English(1030).mQuestion.mLabel = f.Hindi(1030).mQuestion.mLabel = Label::RIVER_NAMES; },
       "quizData: entry 1030", "any river"},
      {"a trailing line feed is ignored", [](LintFixture& f) { f.English(1030).mAnswer.mAnswerText = "Kerala\n"; }, "",
       ""},
      {"label with nothing to pick",
       [](LintFixture& f) { f.English(1030).mQuestion.mLabel = f.Hindi(1030).mQuestion.mLabel = Label::CAPITAL_NAMES; },
       "quizData: entry 1030", "CAPITAL_NAMES has no place"},
      {"missing character picture", [](LintFixture& f) { f.content.characterPictures.erase(4); }, "quizData: entry 466",
       "Resources/Sprites/Droppables/4.png"},
      {"drag question without character",
       [](LintFixture& f) { f.English(1101).mQuestion.mCharacter = Question::Character::NONE; }, "quizData: entry 1101",
       "without a character"},
      {"character on a map question",
       [](LintFixture& f) { f.Hindi(1050).mQuestion.mCharacter = Question::Character::TIGER; },
       "quizData_Hindi: entry 1050", "not DROPPABLE"},
      {"character out of range",
       [](LintFixture& f) { f.English(1101).mQuestion.mCharacter = static_cast<Question::Character>(9); },
       "quizData: entry 1101", "mCharacter 9 is not a character"},
      {"the first number after the flag is no character",
       [](LintFixture& f) {
         // The picture for 8 is supplied so that a missing file cannot be the reason: 7, the flag,
         // is the last valid character.
         f.content.characterPictures.insert(8);
         f.English(1101).mQuestion.mCharacter = f.Hindi(1101).mQuestion.mCharacter = static_cast<Question::Character>(8);
       },
       "quizData: entry 1101", "mCharacter 8 is not a character"},
      {"a flag to plant, with its picture",
       [](LintFixture& f) {
         // A flag question needs three things to pass: the picture, the character in both banks,
         // and the flag named in the text of each language.
         f.content.characterPictures.insert(7);
         f.English(1101).mQuestion.mCharacter = f.Hindi(1101).mQuestion.mCharacter = Question::Character::FLAG;
         f.English(1101).mQuestion.mQuestionText = "Plant the Flag of India here";
         f.Hindi(1101).mQuestion.mQuestionText = "यहाँ झंडा गाड़िए";
       },
       "", ""},
      {"a flag without its picture",
       [](LintFixture& f) {
         // The texts do not mention a flag either, so another problem may appear beside the
         // picture's; the case asks only for this one.
         f.English(1101).mQuestion.mCharacter = f.Hindi(1101).mQuestion.mCharacter = Question::Character::FLAG;
       },
       "quizData: entry 1101", "Resources/Sprites/Droppables/7.png"},
      {"code key without Hindi text", [](LintFixture& f) { f.content.hindiTable->erase("hint"); },
       "localization/Hindi.json", "no text for \"hint\", used by the game's code"},
      {"map name without English text", [](LintFixture& f) { f.content.englishTable->erase("Gir National Park"); },
       "localization/English.json", "no text for \"Gir National Park\""},
      {"catalogue name without Hindi text", [](LintFixture& f) { f.content.hindiTable->erase("Nanda Devi"); },
       "localization/Hindi.json", "no text for \"Nanda Devi\", used by IndiaMountains"},
      {"empty translation", [](LintFixture& f) { (*f.content.englishTable)["OK"] = ""; }, "localization/English.json",
       "the text for \"OK\" is empty"},
      {"ids differ across languages", [](LintFixture& f) { f.Hindi(1060).mId = 5060; }, "quizData_Hindi: entry 1060",
       "in quizData but not here"},
      {"question differs across languages",
       [](LintFixture& f) { f.Hindi(1060).mQuestion.mGrade = Question::grade::LEVEL_3; }, "quizData_Hindi: entry 1060",
       "mGrade differs"},
      {"too few drag questions",
       [](LintFixture& f) {
         for (auto* bank : {&f.english, &f.hindi})
           for (QuizData& e : *bank)
             if (e.mQuestion.mGrade == Question::grade::LEVEL_2 && e.mQuestion.mType == Type::DROPPABLE) {
               e.mQuestion.mType = Type::NORMAL;
               // A character left on a question that is no longer DROPPABLE would be a problem of
               // its own.
               e.mQuestion.mCharacter = Question::Character::NONE;
             }
       },
       "Resources/quizData.json", "LEVEL_2: 0 DROPPABLE entries askable by version 100, fewer than 12"},
      {"too few scrambled questions",
       [](LintFixture& f) { f.English(1112).mQuestion.mType = f.Hindi(1112).mQuestion.mType = Type::NORMAL; },
       "Resources/quizData_Hindi.json", "LEVEL_2: 9 SCRAMBLED entries"},
      {"askable questions below the minimum",
       [](LintFixture& f) {
         for (auto* bank : {&f.english, &f.hindi})
           for (QuizData& e : *bank)
             if (e.mQuestion.mGrade == Question::grade::LEVEL_3 && e.mId % 10 < 2) e.mAppVersion = 101;
       },
       "Resources/quizData.json", "LEVEL_3: 80 entries askable by version 100, fewer than 90"},
      {"a grade without peaks",
       [](LintFixture& f) {
         for (auto* bank : {&f.english, &f.hindi})
           for (QuizData& e : *bank)
             if (e.mQuestion.mGrade == Question::grade::LEVEL_1 && e.mQuestion.mLabel == Label::MOUNTAIN_NAMES) {
               // The label and the answer change together: a peak's name under the city label
               // would be refused as an answer.
               e.mQuestion.mLabel = Label::CITY_NAMES;
               // The comparison of addresses tells which bank the loop is in, and so which
               // language the answer needs.
               e.mAnswer.mAnswerText = bank == &f.english ? "Patna" : "पटना";
             }
       },
       "Resources/quizData.json", "LEVEL_1: no peak question"},
      {"untranslated Hindi question",
       [](LintFixture& f) { f.Hindi(1070).mQuestion.mQuestionText = "Where is Kerala?"; }, "quizData_Hindi: entry 1070",
       "no Devanagari"},
      {"empty hint", [](LintFixture& f) { f.English(1070).mQuestion.mFirstClue.clear(); }, "quizData: entry 1070",
       "first clue"},
      {"a first-round question that is not a beginner's",
       [](LintFixture& f) { f.English(466).mQuestion.mGrade = f.Hindi(466).mQuestion.mGrade = Question::grade::LEVEL_2; },
       "quizData: entry 466", "which is LEVEL_2, not LEVEL_1"},
      {"entries out of id order", [](LintFixture& f) { std::swap(f.hindi[20], f.hindi[21]); },
       "Resources/quizData_Hindi.json", "not in id order"},
      {"empty second clue", [](LintFixture& f) { f.Hindi(1070).mQuestion.mSecondClue.clear(); },
       "quizData_Hindi: entry 1070", "the second clue is empty"},
      {"empty third clue", [](LintFixture& f) { f.English(1070).mQuestion.mThirdClue.clear(); }, "quizData: entry 1070",
       "the third clue is empty"},
      {"the wildcard type as a question's own",
       [](LintFixture& f) { f.English(1070).mQuestion.mType = f.Hindi(1070).mQuestion.mType = Type::ANY; },
       "quizData: entry 1070", "mType ANY"},
      {"a state question on the rivers map",
       [](LintFixture& f) { f.English(1030).mQuestion.mMapType = Question::MapType::RIVERS; }, "quizData: entry 1030",
       "mMapType 4 should be 0"},
      {"map type differs across languages",
       [](LintFixture& f) { f.Hindi(1033).mQuestion.mMapType = Question::MapType::POLITICAL; },
       "quizData_Hindi: entry 1033", "mMapType differs"},
      {"a question that names its answer",
       [](LintFixture& f) { f.English(1030).mQuestion.mQuestionText = "Where is kerala?"; }, "quizData: entry 1030",
       "the question text gives the answer away (\"Kerala\")"},
      {"a hint that names the river",
       [](LintFixture& f) { f.Hindi(1033).mQuestion.mFirstClue = "गंगा के किनारे"; }, "quizData_Hindi: entry 1033",
       "the first clue gives the answer away"},
      {"a question that names the park without its kind's word",
       [](LintFixture& f) { f.English(1032).mQuestion.mQuestionText = "Where do the lions of Gir live?"; },
       "quizData: entry 1032", "gives the answer away (\"Gir\")"},
      {"a scrambled answer longer than its row of tiles",
       [](LintFixture& f) {
         // The new city enters the catalogue and both tables, so the answer is a proper place and
         // its length is the thing left to object to.
         f.content.cityKeys.push_back("Thiruvananthapuram");
         (*f.content.englishTable)["Thiruvananthapuram"] = "Thiruvananthapuram";
         (*f.content.hindiTable)["Thiruvananthapuram"] = "तिरुवनंतपुरम";
         // Entry 1016 is at position 16 of its grade, hence SCRAMBLED, and 16 % 6 = 4 makes it a
         // city question. The name has 18 letters, one tile each, against a row of 14.
         f.English(1016).mAnswer.mAnswerText = "Thiruvananthapuram";
         f.Hindi(1016).mAnswer.mAnswerText = "तिरुवनंतपुरम";
       },
       "quizData: entry 1016", "needs 18 tiles, more than 14"},
      {"a flag question that does not say so",
       [](LintFixture& f) {
         // With the picture present, the unchanged text "Question 1101" is what fails the rule.
         f.content.characterPictures.insert(7);
         f.English(1101).mQuestion.mCharacter = f.Hindi(1101).mQuestion.mCharacter = Question::Character::FLAG;
       },
       "quizData: entry 1101", "a flag question must say \"flag\""},
      {"a Hindi flag question that does not say so",
       [](LintFixture& f) {
         f.content.characterPictures.insert(7);
         f.English(1101).mQuestion.mCharacter = f.Hindi(1101).mQuestion.mCharacter = Question::Character::FLAG;
         // The English text satisfies its rule, which leaves the Hindi one as the bank to be
         // reported.
         f.English(1101).mQuestion.mQuestionText = "Plant the flag here";
       },
       "quizData_Hindi: entry 1101", "a flag question must say झंड"},
      {"bank that does not read", [](LintFixture& f) { f.content.hindi.text = R"([{"mId": 1,)"; },
       "Resources/quizData_Hindi.json", "does not read as a question file"},
      {"empty bank file", [](LintFixture& f) { f.content.english.text = ""; }, "Resources/quizData.json",
       "does not read"},
      {"missing bank", [](LintFixture& f) { f.writeHindi = false; }, "Resources/quizData_Hindi.json", "missing"},
      {"a file that did not load", [](LintFixture& f) { f.content.loadProblems.push_back("map: the map is missing"); },
       "map", "the map is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LintFixture fixture;
    c.spoil(fixture);
    // Build must follow the change, because the lint sees the bank text and not the records.
    const std::vector<LintProblem> problems = ContentLint::Check(fixture.Build());
    // An empty place means that the whole list must be empty, a stricter demand than the search
    // below.
    if (std::string(c.where).empty()) {
      EXPECT_TRUE(problems.empty()) << Describe(problems);
      continue;
    }
    // One change often breaks several rules, as a renamed id does in both banks, so the expected
    // problem is searched for and extra ones are let through. Place and message have to match
    // within one problem.
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const LintProblem& p) {
      return p.where.find(c.where) != std::string::npos && p.message.find(c.message) != std::string::npos;
    });
    EXPECT_TRUE(found) << "expected " << c.where << ": ..." << c.message << "\ngot:\n" << Describe(problems);
  }
}

// The expected numbers follow from the fixture's arithmetic, so a change to its generator has to
// be carried over here.
TEST(ContentLint, SummaryCountsAskableEntriesPerGradeTypeAndLabel) {
  const std::string summary = ContentLint::Summary(LintFixture().Build());
  EXPECT_NE(summary.find("quizData: 300 entries"), std::string::npos) << summary;
  // Of 100 entries in a grade, positions 0 to 11 are DROPPABLE and 12 to 21 SCRAMBLED, which
  // leaves 78 NORMAL.
  EXPECT_NE(summary.find("LEVEL_2: 100 askable by version 100 — NORMAL 78 DROPPABLE 12 SCRAMBLED 10 |"),
            std::string::npos)
      << summary;
  // Dealing six answers over 100 positions gives the first four 17 each and the last two 16 each.
  // The first two both have the label NONE, hence 34.
  EXPECT_NE(summary.find("NONE 34 NATIONAL_PARKS 17 RIVER_NAMES 17 CITY_NAMES 16 MOUNTAIN_NAMES 16"), std::string::npos)
      << summary;
}

TEST(ContentLint, ReportsMissingFilesAndExitsNonZero) {
  // Missing files are the point of this test, so the log is silenced until the lint has run.
  engine::Log::SetStderrEnabled(false);
  // The asset root now points at a new, empty folder, and the destructor points it back when the
  // test ends.
  content_test::ContentFolders emptyAssets;
  std::ostringstream out;
  EXPECT_EQ(RunContentLint(out), 1);
  // Logging comes back before the text is examined. The check above is an EXPECT, which does not
  // leave the function, so this line is reached even if it fails.
  engine::Log::SetStderrEnabled(true);
  const std::string text = out.str();
  EXPECT_NE(text.find("Resources/quizData.json: missing\n"), std::string::npos) << text;
  EXPECT_NE(text.find("localization/Hindi.json: missing\n"), std::string::npos) << text;
  // The closing summary line must be printed on failure too, not just the list of problems.
  EXPECT_NE(text.find("content lint: "), std::string::npos) << text;
}

// The shipped banks, tables, map and catalogues.
TEST(ContentLint, TheShippedContentPasses) {
  engine::Log::SetStderrEnabled(false);
  std::ostringstream out;
  // No temporary folders are set up here, so the lint reads the real asset folder.
  const int status = RunContentLint(out);
  engine::Log::SetStderrEnabled(true);
  // On failure the lint's own output is the message, which names each entry to mend.
  EXPECT_EQ(status, 0) << out.str();
  std::cout << out.str();  // the counts per grade, type and label, for the build log
}

}  // namespace

namespace {

// What a downloaded bank must hold to stand in for the shipped one: fewer
// rules than the shipped banks, but none that a round needs.
TEST(ContentLint, APlayableBankNeedsRoundsForEveryGradeAndAnswersOnTheMap) {
  struct Case {
    const char* name;
    std::function<void(LintFixture&)> change;
    const char* message;  // "" when the bank stays playable
  };
  // Compare these with the full lint: too few entries overall or a missing hint are problems there
  // but not here. What counts is 10 askable entries in each grade, answers that can be found on
  // the map, and questions that can be shown.
  const std::vector<Case> cases = {
      {"the complete bank", [](LintFixture&) {}, ""},
      {"fewer than 300 entries, each grade still a round",
       [](LintFixture& f) {
         // LEVEL_2 keeps its ids 1100 to 1120, which is 21 entries and still more than a round of
         // 10. The bound of 1000 spares the first-round ids below it.
         std::erase_if(f.english, [](const QuizData& e) { return e.mId % 100 > 20 && e.mId >= 1000; });
       },
       ""},
      {"a missing hint is no obstacle to a round",
       [](LintFixture& f) { f.English(1050).mQuestion.mFirstClue = ""; }, ""},
      {"two questions",
       [](LintFixture& f) { f.english.resize(2); }, "LEVEL_1: 2 entries askable by version 100, too few for a round of 10"},
      {"one grade short of a round",
       [](LintFixture& f) {
         // The entries are replaced so that the count lands on 9, one below the limit.
         std::erase_if(f.english, [](const QuizData& e) { return e.mQuestion.mGrade == Question::grade::LEVEL_3; });
         // These have version 0, so version 100 can ask them, and Kerala as their answer, which
         // the map knows. Their number is therefore the sole objection.
         for (int i = 0; i < 9; ++i) f.english.push_back(content_test::Entry(5000 + i, Question::grade::LEVEL_3));
       },
       "LEVEL_3: 9 entries askable by version 100, too few"},
      {"questions of a later version",
       [](LintFixture& f) {
         // The entries stay in the bank but none can be asked yet, so the grade counts as 0, not
         // 100.
         for (QuizData& e : f.english)
           if (e.mQuestion.mGrade == Question::grade::LEVEL_2) e.mAppVersion = 101;
       },
       "LEVEL_2: 0 entries askable by version 100"},
      {"an answer that is nowhere on the map",
       [](LintFixture& f) { f.English(1030).mAnswer.mAnswerText = "Atlantis"; },
       "\"Atlantis\" is not the English name of any state"},
      {"a grade out of range", [](LintFixture& f) { f.English(1040).mQuestion.mGrade = static_cast<Question::grade>(7); },
       "mGrade 7 is not a grade"},
      {"a drag question without its picture",
       [](LintFixture& f) { f.English(1100).mQuestion.mCharacter = static_cast<Question::Character>(6); },
       "mCharacter 6 has no picture"},
      {"an empty question", [](LintFixture& f) { f.English(1060).mQuestion.mQuestionText = ""; },
       "the question text is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LintFixture fixture;
    // Picture 6 is withdrawn so that 6, a valid character, can serve as one without a picture. The
    // generated drag questions use LION, whose picture stays, so the complete bank still passes.
    fixture.content.characterPictures = {1, 2, 3, 4, 5};
    c.change(fixture);
    const LintContent built = fixture.Build();
    // The bank is passed separately from the content around it, which supplies the map, the names
    // and the app version.
    const std::vector<LintProblem> problems = ContentLint::CheckPlayableBank(built, built.english);
    if (std::string(c.message).empty()) {
      EXPECT_TRUE(problems.empty()) << Describe(problems);
    } else {
      // The search runs over the joined text of all problems, so the message is matched but the
      // entry it belongs to is not.
      EXPECT_NE(Describe(problems).find(c.message), std::string::npos) << Describe(problems);
    }
  }
}

// The bank's language decides which table its answers are looked up in: "Kerala" is right in the
// English bank and wrong in this one.
TEST(ContentLint, APlayableHindiBankIsCheckedAgainstTheHindiNames) {
  LintFixture fixture;
  fixture.Hindi(1030).mAnswer.mAnswerText = "Kerala";
  const LintContent built = fixture.Build();
  const std::string problems = Describe(ContentLint::CheckPlayableBank(built, built.hindi));
  EXPECT_NE(problems.find("quizData_Hindi: entry 1030: the answer \"Kerala\" is not the Hindi name"),
            std::string::npos)
      << problems;
  // The English bank stays playable, because a playable bank is judged alone and not compared with
  // the other language.
  EXPECT_TRUE(ContentLint::CheckPlayableBank(built, built.english).empty());
}

TEST(ContentLint, ABankThatDoesNotReadIsNotPlayable) {
  LintContent surroundings = LintFixture().Build();
  // The content around it holds two good banks, so the problem can come only from the bank handed
  // over. The text is the kind of page a network may send in place of a download.
  const LintBank broken{"quizData", "English", std::string("<html>captive portal</html>")};
  const std::string problems = Describe(ContentLint::CheckPlayableBank(surroundings, broken));
  EXPECT_NE(problems.find("does not read as a question file"), std::string::npos) << problems;
}

}  // namespace

namespace {

// For every kind of place: an answer that no place of the kind shows, an
// answer that names another place of the kind in one language only, and
// (for the kinds placed from a catalogue) a name that only a resting marker
// of the map shows are all caught.
TEST(ContentLint, CatchesAWrongAnswerOrPlaceOfEveryKind) {
  // The id is the object name on the map or the key in a catalogue; the two texts are what the
  // tables show for it. They differ for the river, which keeps the lookup by shown name honest.
  struct Other {
    const char* id;
    const char* english;
    const char* hindi;
  };
  // None of these places is in the fixture, so each is unknown until a block below adds it.
  const std::map<Label, Other> others = {
      {Label::NONE, {"Punjab", "Punjab", "पंजाब"}},
      {Label::NATIONAL_PARKS, {"Kaziranga National Park", "Kaziranga National Park", "काजीरंगा राष्ट्रीय उद्यान"}},
      {Label::RIVER_NAMES, {"Yamuna River", "Yamuna", "यमुना"}},
      {Label::CITY_NAMES, {"Gaya", "Gaya", "गया"}},
      {Label::MOUNTAIN_NAMES, {"Saddle Peak", "Saddle Peak", "सैडल पीक"}},
  };
  // The kinds come from the game's own list, so a new one is tested as soon as it exists.
  for (const PlaceKind& kind : PlaceKinds::All()) {
    SCOPED_TRACE(kind.word);
    // A kind without an entry above stops the test here with its name, where the lookup that
    // follows would throw.
    ASSERT_EQ(others.count(kind.label), 1u);
    const Other& other = others.at(kind.label);
    // Picks the first NORMAL question of the kind, such as 1024 for a state and 1022 for a city.
    // Other types bring rules about characters and tile counts that would blur the result. It
    // gives -1 when there is none, which the first block asserts against.
    const auto entryOfKind = [&](LintFixture& f) -> int {
      for (const QuizData& e : f.english)
        if (e.mId >= 1000 && e.mQuestion.mLabel == kind.label && e.mQuestion.mType == Type::NORMAL) return e.mId;
      return -1;
    };
    // Makes the other place fully known: listed where its kind is looked up, and named in both
    // tables. A gap in either would add problems of its own.
    const auto addPlace = [&](LintFixture& f) {
      // Kinds with markers take their places from a catalogue, the others from the map's objects.
      // Anything with markers that is not a city goes to the peaks, so a third such kind would
      // need its own branch.
      if (kind.hasMarkers())
        (kind.label == Label::CITY_NAMES ? f.content.cityKeys : f.content.peakKeys).push_back(other.id);
      else
        f.content.mapObjects.push_back({other.id, kind.tagWord});
      (*f.content.englishTable)[other.id] = other.english;
      (*f.content.hindiTable)[other.id] = other.hindi;
    };
    // The place must be equal here, not merely contained, so a problem of the other bank or of
    // another entry does not count.
    const auto expectProblem = [](const LintFixture& f, const std::string& where, const std::string& message) {
      const std::vector<LintProblem> problems = ContentLint::Check(f.Build());
      EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                              [&](const LintProblem& p) {
                                return p.where == where && p.message.find(message) != std::string::npos;
                              }))
          << "expected " << where << ": ..." << message << "\ngot:\n"
          << Describe(problems);
    };

    {  // No place of the kind shows the answer.
      // The place is not added, so its name is unknown to the map and the English bank alone must
      // report it.
      LintFixture f;
      const int id = entryOfKind(f);
      ASSERT_GE(id, 0);
      f.English(id).mAnswer.mAnswerText = other.english;
      expectProblem(f, "quizData: entry " + std::to_string(id),
                    "\"" + std::string(other.english) + "\" is not the English name of any " + kind.word);
    }
    {  // The Hindi answer is the name of another place of the kind.
      LintFixture f;
      // With the place added, the Hindi answer is valid in its own language. The mistake shows
      // only when both answers are traced back to their places and the ids compared.
      addPlace(f);
      const int id = entryOfKind(f);
      const std::string englishPlace = f.English(id).mAnswer.mAnswerText;
      f.Hindi(id).mAnswer.mAnswerText = other.hindi;
      const std::vector<LintProblem> problems = ContentLint::Check(f.Build());
      const std::string where = "quizData_Hindi: entry " + std::to_string(id);
      EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                              [&](const LintProblem& p) {
                                return p.where == where &&
                                       p.message.find(std::string("names ") + other.id + ", the answer in quizData names") !=
                                           std::string::npos;
                              }))
          << Describe(problems);
      // Both languages naming the new place is a sound question.
      f.English(id).mAnswer.mAnswerText = other.english;
      // Build reads the records afresh, so this second run sees the new English answer. An empty
      // list also confirms that addPlace brought in a complete place.
      const std::vector<LintProblem> fixed = ContentLint::Check(f.Build());
      EXPECT_TRUE(fixed.empty()) << Describe(fixed);
    }
    if (kind.hasMarkers()) {  // Only a resting marker of the map shows the name: the catalogue lacks it.
      LintFixture f;
      // The name is on the map and in both tables but not in the catalogue. For cities and peaks
      // the catalogue decides, so the lint must still refuse the answer.
      f.content.mapObjects.push_back({other.id, kind.tagWord});
      (*f.content.englishTable)[other.id] = other.english;
      (*f.content.hindiTable)[other.id] = other.hindi;
      const int id = entryOfKind(f);
      f.English(id).mAnswer.mAnswerText = other.english;
      expectProblem(f, "quizData: entry " + std::to_string(id), std::string("is not the English name of any ") + kind.word);
    }
  }
}

}  // namespace
