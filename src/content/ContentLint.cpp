/*
 * Checks the question banks against the places, pictures and translations they rely on, and
 * gathers each problem found as a place and a message instead of stopping at the first. A Checker
 * carries one run: banks are parsed into ParsedBank, entries are checked one by one, and the
 * findings collect in a shared problem list that is moved out at the end. Run covers both
 * languages and everything around them, while RunOne takes a single bank and asks for less. The
 * order matters, since checking an answer records which place it names and the comparison of the
 * two languages reads that record afterwards. The summary counts entries by grade, type and label,
 * and RunContentLint prints problems and summary and turns them into an exit status.
 */
#include "content/ContentLint.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "content/ContentJson.h"
#include "content/EnumNames.h"
#include "content/PlaceDirectory.h"
#include "content/PlaceKinds.h"
#include "content/QuestionFile.h"
#include "engine/Utf8.h"

namespace {

using Label = Question::Label;
using Type = Question::Type;

// The grades that are counted and summarised. An entry whose grade is none of these adds to no
// count; CheckEntry reports it by its number.
const Question::grade kGrades[] = {Question::grade::LEVEL_1, Question::grade::LEVEL_2, Question::grade::LEVEL_3};
// Fixes the order in which the summary prints the types.
const Type kTypes[] = {Type::NORMAL, Type::DROPPABLE, Type::ANY, Type::SCRAMBLED};

// How messages name one place of a label's kind.
const char* KindName(Label label) {
  // The fallback word keeps messages printable for a label that has no kind.
  const PlaceKind* kind = PlaceKinds::ForLabel(label);
  return kind ? kind->word : "place";
}

// The stem of झंडा, झंडे, झंडों: what the Flagspert achievement finds in a Hindi question.
constexpr const char* kHindiFlagStem = "झंड";

// A linear search is enough for a list of ten ids.
bool IsFirstRoundId(int id) {
  const std::vector<int>& ids = ContentLint::FirstRoundIds();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Whether `text` holds `word`, capital and small Latin letters alike.
bool ContainsIgnoringCase(const std::string& text, const std::string& word) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values, and
  // the bytes of UTF-8 Hindi text are negative where char is signed.
  const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  // Matches bytes anywhere, not whole words: "Goa" is also found in "goal". An empty word is found
  // in any text that is not empty, so callers must rule it out first.
  return std::search(text.begin(), text.end(), word.begin(), word.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

// The distinctive part of a place name, which a question or its hint must
// not say: the name without the kind's word at its end.
std::string AnswerCore(const std::string& answer) {
  // Each suffix starts with a space, so only a separate last word is cut: "Ganga River" becomes
  // "Ganga", while a name that is just "River" stays whole.
  static const char* const kSuffixes[] = {" National Park", " River", " नदी", " राष्ट्रीय उद्यान"};
  // The size must be strictly greater, which keeps the subtraction from wrapping and the result
  // from being empty. At most one suffix is removed, the first in the list that fits.
  for (const std::string suffix : kSuffixes)
    if (answer.size() > suffix.size() && answer.compare(answer.size() - suffix.size(), suffix.size(), suffix) == 0)
      return answer.substr(0, answer.size() - suffix.size());
  // A name without one of the suffixes is its own core, so an empty answer gives an empty core.
  return answer;
}

// What the scrambled row shows of an answer: its first two words.
std::string ScrambledText(const std::string& answer) {
  // "Jammu and Kashmir" gives "Jammu and"; an answer of one word comes back unchanged.
  std::string shown;
  size_t words = 0, start = 0;
  // The start may equal the size: after "Goa " it is 4, where substr still gives an empty word
  // instead of throwing.
  while (words < 2 && start <= answer.size()) {
    const size_t space = answer.find(' ', start);
    const std::string word = answer.substr(start, space == std::string::npos ? std::string::npos : space - start);
    shown += (words ? " " : "") + word;
    ++words;
    if (space == std::string::npos) break;
    start = space + 1;
  }
  return shown;
}

// One such character is enough, so Hindi text that also holds Latin words or digits passes.
bool HasDevanagari(const std::string& text) {
  // U+0900..U+097F are E0 A4 xx and E0 A5 xx in UTF-8.
  return text.find("\xE0\xA4") != std::string::npos || text.find("\xE0\xA5") != std::string::npos;
}

// Takes the text by value because it shortens its own copy. Line feeds inside the text and
// trailing spaces stay, so "Goa\n\n" becomes "Goa" but "Goa \n" becomes "Goa ".
std::string WithoutTrailingLineFeeds(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// Falls back to the key itself when there is no table or no entry for it. An entry with an empty
// text is returned as it is, so the name shown is then empty.
std::string Translate(const TranslationTable* table, const std::string& key) {
  if (!table) return key;
  const auto it = table->find(key);
  return it != table->end() ? it->second : key;
}

// The entry's version is the lowest that may ask it: an entry marked 5 is askable by versions 5
// and 6 but not by 4.
bool Askable(const QuizData& entry, int appVersion) { return entry.mAppVersion <= appVersion; }

// A bank together with its entries and the table of its language. The raw pointers borrow from the
// LintContent or the caller, which must outlive this. When the checker did the parsing, `read`
// shares ownership of the list, so copies of this struct keep `list` valid.
struct ParsedBank {
  const LintBank* bank = nullptr;
  const TranslationTable* table = nullptr;
  const QuizDataList* list = nullptr;  // `read`, or the caller's
  std::shared_ptr<const QuizDataList> read;
};

// What a bank must satisfy: everything, for the banks the game ships; only
// what a round needs, for a bank downloaded over them (it replaces a bank
// that passed everything, and must not leave the quiz unable to start).
enum class Strictness { Shipped, Playable };

// Good for one call of Run or RunOne, because both move the problem list out. It keeps a reference
// to the content and pointers into it, so the content must outlive the checker.
class Checker {
 public:
  explicit Checker(const LintContent& content, Strictness strictness = Strictness::Shipped)
      : mContent(content), mStrictness(strictness) {}

  // Skips the checks that span a whole shipped bank or both languages: id order, repeated ids,
  // first round ids, minimum counts and translation keys. When a parsed list is passed in, the
  // bank's text is not looked at.
  std::vector<LintProblem> RunOne(const LintBank& bank, const std::optional<TranslationTable>& table,
                                  const QuizDataList* alreadyParsed) {
    // Stays empty when the bank cannot be read; ParseBank has then already added the reason, and
    // there are no entries to check.
    std::optional<ParsedBank> parsed;
    if (alreadyParsed)
      parsed = ParsedBank{&bank, table ? &*table : nullptr, alreadyParsed, nullptr};
    else
      parsed = ParseBank(bank, table);
    if (parsed) {
      for (const QuizData& entry : parsed->list->mAllQuizData) CheckEntry(*parsed, entry);
      CheckRoundsCanBeBuilt(*parsed);
    }
    // The explicit move is needed because a member, unlike a local variable, would otherwise be
    // copied on return.
    return std::move(mProblems);
  }

  // Problems come out in the order of these steps, starting with those met while loading the
  // content.
  std::vector<LintProblem> Run() {
    for (const std::string& problem : mContent.loadProblems) AddLoadProblem(problem);
    mEnglish = ParseBank(mContent.english, mContent.englishTable);
    mHindi = ParseBank(mContent.hindi, mContent.hindiTable);
    // A bank that did not parse is skipped, and the other one is still checked.
    for (const auto* parsed : {&mEnglish, &mHindi})
      if (*parsed) CheckBank(**parsed);
    // Must follow CheckBank for both banks, which fills mAnswerPlaces through CheckAnswer; run
    // earlier, it would find no places and compare no answers.
    if (mEnglish && mHindi) CheckSameQuestions(*mEnglish, *mHindi);
    CheckTranslationKeys();
    // Hands over the same list, so the findings about geography end up among the others.
    if (mContent.geography) content_geography::Check(*mContent.geography, mProblems);
    return std::move(mProblems);
  }

  // The banks Run() read, for the summary: none for a bank that did not read.
  std::vector<const QuizDataList*> ParsedLists() const {
    // English comes first and Hindi second, the order SummaryOf relies on. Before Run both
    // pointers are null; afterwards they stay valid as long as the checker lives, since moving the
    // problems out leaves the banks in place.
    return {mEnglish ? mEnglish->list : nullptr, mHindi ? mHindi->list : nullptr};
  }

 private:
  void Add(std::string where, std::string message) { mProblems.push_back({std::move(where), std::move(message)}); }

  void AddLoadProblem(const std::string& problem) {
    // Splits at the first ": ", so "a.json: bad value: 3" becomes the place "a.json" and the
    // message "bad value: 3". Text without that separator is filed under "content".
    const auto colon = problem.find(": ");
    if (colon == std::string::npos) {
      Add("content", problem);
    } else {
      Add(problem.substr(0, colon), problem.substr(colon + 2));
    }
  }

  // The one form for naming an entry, such as "Bank: entry 466" for a resource called Bank.
  static std::string EntryWhere(const LintBank& bank, int id) {
    return bank.resource + ": entry " + std::to_string(id);
  }

  // Gives none, after adding a problem, both for a text that is absent and for one that does not
  // read; callers need not report it again.
  std::optional<ParsedBank> ParseBank(const LintBank& bank, const std::optional<TranslationTable>& table) {
    const std::string where = "Resources/" + bank.resource + ".json";
    if (!bank.text) {
      Add(where, "missing");
      return std::nullopt;
    }
    // Only a format error becomes a problem. Any other exception leaves the checker.
    try {
      auto read = std::make_shared<const QuizDataList>(QuestionFile::Parse(*bank.text));
      return ParsedBank{&bank, table ? &*table : nullptr, read.get(), read};
    } catch (const RecordFormatError& e) {
      Add(where, std::string("does not read as a question file: ") + e.what());
      return std::nullopt;
    }
  }

  // The places a player can pick for each label, with the names they show
  // in the bank's language: the map's objects of the kind, or for a kind
  // with markers its catalogue (the quiz looks the answer up there).
  const PlaceDirectory& Places(const ParsedBank& parsed) {
    // Built once per language and then reused, because each answer of a bank asks for it. This
    // holds only while one checker uses a single table per language.
    const auto found = mPlaces.find(parsed.bank->language);
    if (found != mPlaces.end()) return found->second;
    // The reference stays valid when another language is added later, since std::map does not move
    // its elements.
    PlaceDirectory& places = mPlaces[parsed.bank->language];
    for (const PlaceKind& kind : PlaceKinds::All()) {
      if (kind.answerMatch == PlaceAnswerMatch::CatalogueLookup) {
        // Without a catalogue the kind gets no places at all, because its map objects are passed
        // over too; each answer of that kind is then reported as unknown.
        if (const std::vector<std::string>* keys = mContent.CatalogueKeys(kind.label))
          for (const std::string& key : *keys) places.Add(kind.label, key, Translate(parsed.table, key));
        continue;
      }
      // The tag decides the kind. The object's own name serves as the id, and the translated name
      // is what answers are compared with.
      for (const LintMapObject& object : mContent.mapObjects)
        if (kind.Tags(object.tag)) places.Add(kind.label, object.name, Translate(parsed.table, object.name));
    }
    return places;
  }

  // The checks of one shipped bank, first as a whole and then entry by entry. Through CheckEntry
  // it also leaves behind the answer places that CheckSameQuestions needs.
  void CheckBank(const ParsedBank& parsed) {
    const LintBank& bank = *parsed.bank;
    const std::vector<QuizData>& entries = parsed.list->mAllQuizData;
    const std::string fileWhere = "Resources/" + bank.resource + ".json";
    if (static_cast<int>(entries.size()) < ContentLint::kMinimumEntries)
      Add(fileWhere, "holds " + std::to_string(entries.size()) + " entries, fewer than " +
                         std::to_string(ContentLint::kMinimumEntries));

    // Counting first gives one problem for each repeated id, however many entries share it, and
    // the same counts serve the search for first round ids below.
    std::map<int, int> idCounts;
    for (const QuizData& entry : entries) ++idCounts[entry.mId];
    for (const auto& [id, count] : idCounts)
      if (count > 1) Add(EntryWhere(bank, id), "the id is used by " + std::to_string(count) + " entries");

    for (int id : ContentLint::FirstRoundIds())
      if (idCounts.count(id) == 0) Add(EntryWhere(bank, id), "the first round asks for this id, which is missing");
    // A new player's first round is a beginner's.
    for (const QuizData& entry : entries)
      if (IsFirstRoundId(entry.mId) && entry.mQuestion.mGrade != Question::grade::LEVEL_1)
        Add(EntryWhere(bank, entry.mId),
            "the first round asks for this id, which is " + EnumName(entry.mQuestion.mGrade) + ", not LEVEL_1");
    // The banks are written in id order, so that a change shows as a change in one place.
    for (size_t i = 1; i < entries.size(); ++i)
      if (entries[i].mId < entries[i - 1].mId) {
        // Equal neighbours are not reported here, as the count of ids covers them.
        Add(fileWhere, "entries are not in id order (entry " + std::to_string(entries[i].mId) + " follows entry " +
                           std::to_string(entries[i - 1].mId) + ")");
        // Only the first break in the order is reported: for 3, 5, 4, 2 that is entry 4 after
        // entry 5. One misplaced entry would otherwise bring up a string of follow-on messages.
        break;
      }

    for (const QuizData& entry : entries) CheckEntry(parsed, entry);
    CheckCounts(parsed);
  }

  // Used for shipped and playable banks alike. No problem ends the checks early, so one entry can
  // yield several messages.
  void CheckEntry(const ParsedBank& parsed, const QuizData& entry) {
    const LintBank& bank = *parsed.bank;
    const std::string where = EntryWhere(bank, entry.mId);
    const Question& q = entry.mQuestion;
    // The enumerations are read from plain integers, so a file can put a value in them that has no
    // name. They are compared as numbers for that reason, and the messages show the number.
    const int grade = static_cast<int>(q.mGrade);
    const int type = static_cast<int>(q.mType);
    const int character = static_cast<int>(q.mCharacter);
    const int label = static_cast<int>(q.mLabel);
    if (grade < 0 || grade > 2) Add(where, "mGrade " + std::to_string(grade) + " is not a grade");
    if (type < 0 || type > 3) Add(where, "mType " + std::to_string(type) + " is not a question type");
    if (character < 0 || character > static_cast<int>(Question::Character::FLAG)) Add(where, "mCharacter " + std::to_string(character) + " is not a character");
    if (label < 0 || label > 6) Add(where, "mLabel " + std::to_string(label) + " is not a label");

    if (q.mQuestionText.empty()) Add(where, "the question text is empty");
    if (mStrictness == Strictness::Shipped) CheckEntryWording(bank, entry, where);

    // Applies at either strictness: a drag question needs a character, and that character needs a
    // picture. The pictures are looked up by the character's number.
    if (q.mType == Type::DROPPABLE) {
      if (q.mCharacter == Question::Character::NONE) {
        Add(where, "a drag question without a character (mCharacter is NONE)");
      } else if (mContent.characterPictures.count(character) == 0) {
        Add(where, "mCharacter " + std::to_string(character) + " has no picture Resources/Sprites/Droppables/" +
                       std::to_string(character) + ".png");
      }
    } else if (q.mCharacter != Question::Character::NONE && mStrictness == Strictness::Shipped) {
      // An unused character does not stop a question from being played, so only shipped banks are
      // held to this.
      Add(where, "mCharacter is set on a question that is not DROPPABLE");
    }

    // Besides adding problems, this records the place the answer names.
    CheckAnswer(parsed, entry, where);
  }

  // The texts and the conventions of an authored question: a question
  // without them still plays.
  void CheckEntryWording(const LintBank& bank, const QuizData& entry, const std::string& where) {
    // Called for shipped banks only, so a downloaded bank may lack clues or break these
    // conventions and still be accepted.
    const Question& q = entry.mQuestion;
    if (q.mFirstClue.empty()) Add(where, "the first clue (the hint) is empty");
    if (q.mSecondClue.empty()) Add(where, "the second clue is empty");
    if (q.mThirdClue.empty()) Add(where, "the third clue is empty");
    if (q.mType == Type::ANY) Add(where, "mType ANY is the selection's wildcard, not a question's own type");
    // The expected map follows from the label alone: RIVERS for a river question, POLITICAL for
    // any other label.
    const Question::MapType mapType =
        q.mLabel == Label::RIVER_NAMES ? Question::MapType::RIVERS : Question::MapType::POLITICAL;
    if (q.mMapType != mapType)
      Add(where, "mMapType " + std::to_string(static_cast<int>(q.mMapType)) + " should be " +
                     std::to_string(static_cast<int>(mapType)) + (mapType == Question::MapType::RIVERS
                                                                       ? " (RIVERS, a river question)"
                                                                       : " (POLITICAL)"));
    // The line feeds must go before the suffix is looked for: "Ganga River\n" does not end in "
    // River", and its core would remain the whole text.
    const std::string core = AnswerCore(WithoutTrailingLineFeeds(entry.mAnswer.mAnswerText));
    // An empty core would be found in any text, and an empty answer is already reported by
    // CheckAnswer.
    if (!core.empty()) {
      // Testing the core and not the full name catches a question that mentions "ganga" when the
      // answer is "Ganga River".
      if (ContainsIgnoringCase(q.mQuestionText, core)) Add(where, "the question text gives the answer away (\"" + core + "\")");
      if (ContainsIgnoringCase(q.mFirstClue, core)) Add(where, "the first clue gives the answer away (\"" + core + "\")");
    }
    if (q.mType == Type::SCRAMBLED) {
      // Counts the decoded text, not its bytes, as a Devanagari character takes three bytes in
      // UTF-8. The space between the two words counts as well: "Jammu and" needs 9.
      const size_t tiles = engine::Utf8Decode(ScrambledText(entry.mAnswer.mAnswerText)).size();
      if (tiles > static_cast<size_t>(ContentLint::kMaximumScrambledTiles))
        Add(where, "the scrambled answer needs " + std::to_string(tiles) + " tiles, more than " +
                       std::to_string(ContentLint::kMaximumScrambledTiles));
    }
    // The "Flagspert" achievement counts right drag answers whose question speaks of a flag.
    if (q.mType == Type::DROPPABLE && q.mCharacter == Question::Character::FLAG) {
      // Hindi is searched for the bare stem, so that its inflected forms count too; Devanagari has
      // no capitals, so an exact search will do.
      const bool hindi = bank.language == "Hindi";
      const bool says = hindi ? q.mQuestionText.find(kHindiFlagStem) != std::string::npos
                              : ContainsIgnoringCase(q.mQuestionText, "flag");
      if (!says)
        Add(where, std::string("a flag question must say ") + (hindi ? kHindiFlagStem : "\"flag\"") +
                       ", or the Flagspert achievement does not count it");
    }
    if (bank.language == "Hindi") {
      // An empty text is left out because it has its own message already.
      if (!q.mQuestionText.empty() && !HasDevanagari(q.mQuestionText))
        Add(where, "the Hindi question text has no Devanagari");
      if (!q.mFirstClue.empty() && !HasDevanagari(q.mFirstClue)) Add(where, "the Hindi first clue has no Devanagari");
    }
  }

  // A round asks ContentLint::kQuestionsPerRound questions of the player's
  // grade that the running version may ask.
  void CheckRoundsCanBeBuilt(const ParsedBank& parsed) {
    // The weaker counterpart of CheckCounts, called from RunOne alone. It looks at grade and
    // version and sets no minimum for types or labels.
    const std::string where = "Resources/" + parsed.bank->resource + ".json";
    for (Question::grade grade : kGrades) {
      int askable = 0;
      for (const QuizData& entry : parsed.list->mAllQuizData)
        if (entry.mQuestion.mGrade == grade && Askable(entry, mContent.appVersion)) ++askable;
      if (askable < ContentLint::kQuestionsPerRound)
        Add(where, EnumName(grade) + ": " + std::to_string(askable) + " entries askable by version " +
                       std::to_string(mContent.appVersion) + ", too few for a round of " +
                       std::to_string(ContentLint::kQuestionsPerRound));
    }
  }

  // The answer must be the name a place of the question's kind shows in the
  // bank's language; the place it names is kept for the other language.
  void CheckAnswer(const ParsedBank& parsed, const QuizData& entry, const std::string& where) {
    // Answers may end in line feeds in the bank; they are removed so that the comparison with the
    // place names can succeed.
    const std::string answer = WithoutTrailingLineFeeds(entry.mAnswer.mAnswerText);
    if (answer.empty()) {
      Add(where, "the answer is empty");
      // Each early return leaves no place recorded for the entry, and CheckSameQuestions then
      // skips comparing it.
      return;
    }
    const Label label = entry.mQuestion.mLabel;
    // Must come before the lookup, so that a label without a kind gets this message and not one
    // about an unknown name.
    if (!PlaceKinds::ForLabel(label)) {
      Add(where, "label " + EnumName(label) + " has no place on the map the player could pick");
      return;
    }
    // The name is looked up among places of the question's own label, so a river's name does not
    // pass as the answer to a question of another kind.
    const std::optional<std::string> place = Places(parsed).IdForAnswer(label, answer);
    if (!place) {
      Add(where, "the answer \"" + answer + "\" is not the " + parsed.bank->language + " name of any " +
                     KindName(label) + " on the map (label " + EnumName(label) + ")");
      return;
    }
    // Stores the place's id and not its shown name, because the id is the same in both languages
    // and can be compared across them.
    mAnswerPlaces[{parsed.bank->language, entry.mId}] = *place;
  }

  // Sets the minimums for each grade of a shipped bank, counting only entries the running version
  // may ask. An entry for a later version therefore does not help to reach them.
  void CheckCounts(const ParsedBank& parsed) {
    const LintBank& bank = *parsed.bank;
    const std::string where = "Resources/" + bank.resource + ".json";
    for (Question::grade grade : kGrades) {
      int askable = 0;
      std::map<Type, int> byType;
      std::map<Label, int> byLabel;
      for (const QuizData& entry : parsed.list->mAllQuizData) {
        if (entry.mQuestion.mGrade != grade || !Askable(entry, mContent.appVersion)) continue;
        ++askable;
        ++byType[entry.mQuestion.mType];
        ++byLabel[entry.mQuestion.mLabel];
      }
      const std::string gradeName = EnumName(grade);
      const std::string version = " askable by version " + std::to_string(mContent.appVersion);
      if (askable < ContentLint::kMinimumAskablePerGrade)
        Add(where, gradeName + ": " + std::to_string(askable) + " entries" + version + ", fewer than " +
                       std::to_string(ContentLint::kMinimumAskablePerGrade));
      // Indexing the map creates a zero for a type that did not occur, so a grade with no drag
      // question is compared as 0.
      if (byType[Type::DROPPABLE] < ContentLint::kMinimumDroppablePerGrade)
        Add(where, gradeName + ": " + std::to_string(byType[Type::DROPPABLE]) + " DROPPABLE entries" + version +
                       ", fewer than " + std::to_string(ContentLint::kMinimumDroppablePerGrade));
      if (byType[Type::SCRAMBLED] < ContentLint::kMinimumScrambledPerGrade)
        Add(where, gradeName + ": " + std::to_string(byType[Type::SCRAMBLED]) + " SCRAMBLED entries" + version +
                       ", fewer than " + std::to_string(ContentLint::kMinimumScrambledPerGrade));
      for (const PlaceKind& kind : PlaceKinds::All()) {
        const int count = byLabel[kind.label];
        // A kind with a minimum of 0 is never reported. With a minimum of 3, a count of 2 gives
        // "fewer than 3", while a count of 0 is worded as "no ... question" without the minimum.
        if (count >= kind.lint.minimumPerGrade) continue;
        const std::string questions = count == 0 ? "no " + std::string(kind.word) + " question"
                                                 : std::to_string(count) + " " + kind.word + " questions";
        Add(where, gradeName + ": " + questions + " (label " + EnumName(kind.label) + ")" + version +
                       (count == 0 ? "" : ", fewer than " + std::to_string(kind.lint.minimumPerGrade)));
      }
    }
  }

  // The same id must be the same question in both languages: players' shown
  // lists and the first round use ids whichever bank is loaded.
  void CheckSameQuestions(const ParsedBank& english, const ParsedBank& hindi) {
    // The pointers lead into the Hindi list, which must not change while they are used. When an id
    // is repeated, emplace keeps its first entry.
    std::map<int, const QuizData*> hindiById;
    for (const QuizData& entry : hindi.list->mAllQuizData) hindiById.emplace(entry.mId, &entry);
    // Collected on the way for the opposite search at the end, which finds ids that are only in
    // the Hindi bank.
    std::set<int> englishIds;
    for (const QuizData& entry : english.list->mAllQuizData) {
      englishIds.insert(entry.mId);
      const auto found = hindiById.find(entry.mId);
      if (found == hindiById.end()) {
        // Filed under the bank that lacks the id, as that is where an entry has to be added.
        Add(EntryWhere(*hindi.bank, entry.mId), "the id is in " + english.bank->resource + " but not here");
        // There is no Hindi entry to compare, and going on would dereference the end iterator.
        continue;
      }
      const Question& e = entry.mQuestion;
      const Question& h = found->second->mQuestion;
      // Collects the names of the members that differ, so that each becomes a problem of its own.
      // Texts are not compared, as they differ between languages anyway.
      std::vector<std::string> differences;
      if (e.mGrade != h.mGrade) differences.push_back("mGrade");
      if (e.mType != h.mType) differences.push_back("mType");
      if (e.mCharacter != h.mCharacter) differences.push_back("mCharacter");
      if (e.mMapType != h.mMapType) differences.push_back("mMapType");
      if (e.mLabel != h.mLabel) differences.push_back("mLabel");
      if (entry.mAppVersion != found->second->mAppVersion) differences.push_back("mAppVersion");
      for (const std::string& member : differences)
        Add(EntryWhere(*hindi.bank, entry.mId), member + " differs from " + english.bank->resource);
      // Both answers name the same place: the one the player is shown is
      // the one the other language's player is asked for.
      const auto englishPlace = mAnswerPlaces.find({english.bank->language, entry.mId});
      const auto hindiPlace = mAnswerPlaces.find({hindi.bank->language, entry.mId});
      // Needs equal labels, because a differing label is already reported and would make the
      // places differ as well. Both places must be known too; an answer that named none has its
      // own message.
      if (e.mLabel == h.mLabel && englishPlace != mAnswerPlaces.end() && hindiPlace != mAnswerPlaces.end() &&
          englishPlace->second != hindiPlace->second)
        Add(EntryWhere(*hindi.bank, entry.mId), "the answer \"" +
                                                   WithoutTrailingLineFeeds(found->second->mAnswer.mAnswerText) +
                                                   "\" names " + hindiPlace->second + ", the answer in " +
                                                   english.bank->resource + " names " + englishPlace->second);
    }
    for (const QuizData& entry : hindi.list->mAllQuizData)
      if (englishIds.count(entry.mId) == 0)
        Add(EntryWhere(*english.bank, entry.mId), "the id is in " + hindi.bank->resource + " but not here");
  }

  void CheckTranslationKeys() {
    // The order decides whom a message names: for a key used by both the code and the map, the
    // code is given as the user, because it comes first.
    std::vector<std::pair<std::string, std::string>> keys;  // key, who uses it
    for (const std::string& key : ContentLint::CodeTranslationKeys()) keys.emplace_back(key, "the game's code");
    for (const LintMapObject& object : mContent.mapObjects)
      keys.emplace_back(object.name, "the map (" + object.tag + ")");
    for (const PlaceKind& kind : PlaceKinds::All())
      if (const std::vector<std::string>* catalogue = mContent.CatalogueKeys(kind.label))
        for (const std::string& key : *catalogue) keys.emplace_back(key, kind.markers.catalogue);
    std::set<std::string> reported;
    for (const auto& [key, user] : keys) {
      // A key with several users is checked once, in the name of the first.
      if (!reported.insert(key).second) continue;
      // The pairs hold pointers, so the tables are not copied for each key.
      for (const auto& [language, table] :
           {std::pair{"English", &mContent.englishTable}, std::pair{"Hindi", &mContent.hindiTable}}) {
        if (!*table) continue;  // reported as a load problem
        const auto found = (*table)->find(key);
        const std::string where = std::string("localization/") + language + ".json";
        if (found == (*table)->end()) {
          // An absent text and an empty one are told apart because they act differently: Translate
          // falls back to the key for the first but shows nothing for the second.
          Add(where, "no text for \"" + key + "\", used by " + user);
        } else if (found->second.empty()) {
          Add(where, "the text for \"" + key + "\" is empty");
        }
      }
    }
  }

  // A reference, not a copy: the LintContent must outlive the checker.
  const LintContent& mContent;
  const Strictness mStrictness;
  std::vector<LintProblem> mProblems;
  // Members and not locals of Run, so that ParsedLists can offer the parsed banks afterwards
  // without a second parse.
  std::optional<ParsedBank> mEnglish;
  std::optional<ParsedBank> mHindi;
  std::map<std::string, PlaceDirectory> mPlaces;                  // by language
  std::map<std::pair<std::string, int>, std::string> mAnswerPlaces;  // (language, entry id) -> place id
};

}  // namespace

// These ids must exist in both shipped banks, each as a LEVEL_1 entry, so changing the list means
// checking the banks against it. The list is built on the first call, and the reference stays
// valid until the program ends.
const std::vector<int>& ContentLint::FirstRoundIds() {
  static const std::vector<int> ids = {466, 501, 574, 763, 776, 708, 797, 996, 812, 464};
  return ids;
}

// The check knows the keys used by the code only through this list, so a key that is not named
// here, on the map or in a catalogue goes unchecked.
const std::vector<std::string>& ContentLint::CodeTranslationKeys() {
  static const std::vector<std::string> keys = {"how_to_submit_title",
                                                "how_to_submit_body",
                                                "submit_answer_prompt",
                                                "your_answer",
                                                "drag_drop_prompt",
                                                "wrong",
                                                "correct",
                                                "well_done",
                                                "hint",
                                                "attention",
                                                "ad_prompt",
                                                "buy_lives_title",
                                                "buy_lives_prompt",
                                                "yes",
                                                "no",
                                                "OK",
                                                "earned_gem",
                                                "lvl_up_exp",
                                                "lvl_up_int",
                                                "lvl_dwn_int",
                                                "lvl_dwn_beg",
                                                "feedback",
                                                "user_likes_game",
                                                "beginner",
                                                "intermediate",
                                                "expert",
                                                "signin_fail_title",
                                                "signin_fail_body",
                                                "restart_application_prompt",
                                                "share_title",
                                                "share_body",
                                                "puzzle_helpful_prompt",
                                                "puzzle_best_time",
                                                "puzzle_new_best",
                                                "puzzle_no_best",
                                                "signin_tip",
                                                "achievements_signin_title",
                                                "achievements_signin_body",
                                                "game_over",
                                                "right_answers",
                                                "coins",
                                                "level",
                                                "play_again",
                                                "share_copied"};
  return keys;
}

// The full check with the default strictness, Shipped. The temporary checker may go at once
// because the problems are returned by value.
std::vector<LintProblem> ContentLint::Check(const LintContent& content) { return Checker(content).Run(); }

// The surroundings supply places, pictures, tables and the version; their own banks are not
// checked. Pass a null `parsed` to have the bank's text read here.
std::vector<LintProblem> ContentLint::CheckPlayableBank(const LintContent& surroundings, const LintBank& bank,
                                                        const QuizDataList* parsed) {
  // Any language other than that of the Hindi bank gets the English table. It is bound by
  // reference because the checker keeps a pointer into it.
  const std::optional<TranslationTable>& table =
      bank.language == surroundings.hindi.language ? surroundings.hindiTable : surroundings.englishTable;
  return Checker(surroundings, Strictness::Playable).RunOne(bank, table, parsed);
}

namespace {

// The summary of the banks that read: English first, then Hindi.
std::string SummaryOf(const LintContent& content, const std::vector<const QuizDataList*>& lists) {
  // Both arguments must use the same order, as the position in `lists` selects the bank whose name
  // is printed. A null list prints nothing.
  std::ostringstream out;
  const LintBank* banks[] = {&content.english, &content.hindi};
  for (size_t i = 0; i < lists.size(); ++i) {
    if (!lists[i]) continue;
    const LintBank* bank = banks[i];
    const QuizDataList& list = *lists[i];
    out << bank->resource << ": " << list.mAllQuizData.size() << " entries\n";
    for (Question::grade grade : kGrades) {
      std::map<Type, int> byType;
      std::map<Label, int> byLabel;
      int askable = 0;
      for (const QuizData& entry : list.mAllQuizData) {
        // The same filter as in CheckCounts, so the numbers printed here agree with those in its
        // messages.
        if (entry.mQuestion.mGrade != grade || !Askable(entry, content.appVersion)) continue;
        ++askable;
        ++byType[entry.mQuestion.mType];
        ++byLabel[entry.mQuestion.mLabel];
      }
      out << "  " << EnumName(grade) << ": " << askable << " askable by version " << content.appVersion << " —";
      // Types that do not occur are left out. A type outside kTypes still adds to the askable
      // total but gets no figure of its own.
      for (Type type : kTypes)
        if (byType[type] > 0) out << ' ' << EnumName(type) << ' ' << byType[type];
      out << " |";
      // Only labels that were counted are in the map, and they print in the order of their
      // enumeration values.
      for (const auto& [label, count] : byLabel) out << ' ' << EnumName(label) << ' ' << count;
      out << '\n';
    }
  }
  return out.str();
}

}  // namespace

std::string ContentLint::Summary(const LintContent& content) {
  // Sized at the start and never grown, so the addresses taken from its elements below stay valid.
  std::vector<QuizDataList> lists(2);
  std::vector<const QuizDataList*> read;
  const LintBank* banks[] = {&content.english, &content.hindi};
  for (size_t i = 0; i < 2; ++i) {
    // The null stays in place for a bank that has no text or does not read, which keeps the second
    // position for Hindi.
    read.push_back(nullptr);
    if (!banks[i]->text) continue;
    try {
      // Parses the text anew, unlike RunContentLint, which reuses the checker's lists. A format
      // error is passed over here, as reporting it is the work of the check.
      lists[i] = QuestionFile::Parse(*banks[i]->text);
      read[i] = &lists[i];
    } catch (const RecordFormatError&) {
    }
  }
  return SummaryOf(content, read);
}

// Returns 0 when there are no problems and 1 otherwise, a result that suits an exit status. The
// summary is printed in either case.
int RunContentLint(std::ostream& out) {
  const LintContent content = LintContent::LoadShipped();
  // Declared after the content it refers to, so it is destroyed first.
  Checker checker(content);  // its banks, read once, also make the summary
  const std::vector<LintProblem> problems = checker.Run();
  for (const LintProblem& problem : problems) out << problem.where << ": " << problem.message << '\n';
  // ParsedLists has the banks only once Run has been called, so this cannot move above it.
  out << SummaryOf(content, checker.ParsedLists());
  if (problems.empty()) {
    out << "content lint: no problems\n";
    return 0;
  }
  out << "content lint: " << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
  return 1;
}
