// Reading achievement records back: the quick reader of the game's own lines
// must read every line exactly as the full JSON parser does, or leave it to it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "achievements/RecordJson.h"
#include "achievements/RightAnswerData.h"
#include "achievements/RoundEndedData.h"

namespace {

// `line` with the first `what` replaced by `with`.
std::string Replaced(std::string line, const std::string& what, const std::string& with) {
  // Only the first match changes, and a line without `what` comes back as it was. In kRound
  // "false," first matches the value of mIsLevelIncreased, while "false}" matches only the end of
  // the line.
  const std::size_t at = line.find(what);
  if (at != std::string::npos) line.replace(at, what.size(), with);
  return line;
}

// Two unreadable lines count as the same, and one readable line against an unreadable one does
// not. The values are compared with plain ==, the time included, so a reader that rounds a time
// differently fails the test.
bool Same(const std::optional<RoundEndedData>& a, const std::optional<RoundEndedData>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return a->mNumOfCorrectAns == b->mNumOfCorrectAns && a->mGrade == b->mGrade &&
         a->mLivesRemaining == b->mLivesRemaining && a->mHintsUsedCount == b->mHintsUsedCount &&
         a->mAnswerUsedCount == b->mAnswerUsedCount && a->mTimeRemaining == b->mTimeRemaining &&
         a->mIsLevelIncreased == b->mIsLevelIncreased && a->mIsLevelDecreased == b->mIsLevelDecreased;
}

// The same comparison for answers. A member added to RightAnswerData has to be added here too, or
// a difference in it between the two readers goes unnoticed.
bool Same(const std::optional<RightAnswerData>& a, const std::optional<RightAnswerData>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return a->mCorrectAns == b->mCorrectAns && a->mQuestion == b->mQuestion && a->mGrade == b->mGrade &&
         a->mLabel == b->mLabel && a->mType == b->mType;
}

// The cases below cut and edit this exact text: "61.5" occurs once, and the first ":10," is the
// count of right answers. Changing a value or the order here can turn those edits into no change
// at all.
const std::string kRound =
    R"({"mNumOfCorrectAns":10,"mGrade":1,"mLivesRemaining":3,"mHintsUsedCount":0,"mAnswerUsedCount":0,"mTimeRemaining":61.5,"mIsLevelIncreased":false,"mIsLevelDecreased":false})";
// Also read as a round by the tests below. That succeeds, because members a round does not know
// are skipped and mGrade is a number in both.
const std::string kAnswer =
    R"({"mCorrectAns":"Kerala","mQuestion":"Drag and Drop the flag, to its correct state.","mGrade":0,"mLabel":2,"mType":1})";

// Each line goes through FromJson and FromJsonTree, and the two results have to agree. The cases
// under "the game's layout" change kRound by one detail each, so they stay close to the compact
// form; the others are lines of their own, with blanks, other orders or broken syntax.
TEST(RecordLineTest, TheQuickReaderReadsEachLineAsTheFullParserDoes) {
  const struct {
    const char* what;
    std::string line;
    bool readable;
  } cases[] = {
      {"a round as the game writes it", kRound, true},
      {"an answer as the game writes it", kAnswer, true},
      {"members in another order, with blanks", R"( { "mGrade" : 2 ,	"mNumOfCorrectAns":4 } )", true},
      {"an empty object", "{}", true},
      {"unknown members of any kind", R"({"x":[1,{"y":2}],"mNumOfCorrectAns":3,"z":null})", true},
      {"an integer where a float is kept", R"({"mTimeRemaining":60})", true},
      {"a float where an integer is kept", R"({"mNumOfCorrectAns":10.0})", false},
      {"an exponent", R"({"mTimeRemaining":6.5e1})", true},
      {"a negative zero", R"({"mNumOfCorrectAns":-0})", true},
      {"a leading zero", R"({"mNumOfCorrectAns":010})", false},
      {"a number too long for any integer", R"({"mNumOfCorrectAns":123456789012345678901234})", false},
      {"a float beyond any float", R"({"mTimeRemaining":1e999})", false},
      {"a bare minus", R"({"mNumOfCorrectAns":-})", false},
      {"a boolean as a number", R"({"mIsLevelIncreased":0})", false},
      {"null for a kept member", R"({"mGrade":null})", false},
      {"a member repeated, the last one right", R"({"mNumOfCorrectAns":"ten","mNumOfCorrectAns":10})", true},
      {"a member repeated, the last one wrong", R"({"mNumOfCorrectAns":10,"mNumOfCorrectAns":"ten"})", false},
      {"a line cut short", kRound.substr(0, 40), false},
      {"something after the object", kRound + "x", false},
      {"two objects", kRound + kRound, false},
      {"not an object", "[1,2]", false},
      {"text", "hello", false},
      {"nothing", "", false},
      {"a string for a number", R"({"mNumOfCorrectAns":"10"})", false},
      {"the game's layout, a time of one tenth", Replaced(kRound, "61.5", "0.1"), true},
      {"the game's layout, a negative time", Replaced(kRound, "61.5", "-2.25"), true},
      {"the game's layout, a time of fifteen digits", Replaced(kRound, "61.5", "123456789012.345"), true},
      {"the game's layout, a time of seventeen digits", Replaced(kRound, "61.5", "1234567890123.4567"), true},
      {"the game's layout, a time with an exponent", Replaced(kRound, "61.5", "6.15e1"), true},
      {"the game's layout, a boolean as a number", Replaced(kRound, "false,", "0,"), false},
      {"the game's layout with a blank", Replaced(kRound, ":10,", ": 10,"), true},
      {"the game's layout, the last member missing", Replaced(kRound, R"(,"mIsLevelDecreased":false)", ""), true},
      {"the game's layout and one member more", Replaced(kRound, "false}", R"(false,"extra":1})"), true},
      {"the game's layout, a key one letter short", Replaced(kRound, "mGrade", "mGrad"), true},
      {"the game's layout, a key repeated", Replaced(kRound, "mGrade", "mNumOfCorrectAns"), true},
  };
  // Agreement alone would also hold if both readers refused everything, or made the same mistake.
  // `readable` therefore states the expected outcome on its own: 10.0 for an integer member is
  // refused, while 60 for a float member is accepted.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<RoundEndedData> round = RoundEndedData::FromJson(c.line);
    EXPECT_TRUE(Same(round, RoundEndedData::FromJsonTree(c.line)));
    EXPECT_EQ(round.has_value(), c.readable);
  }
}

TEST(RecordLineTest, AnswerTextsAreReadAsTheFullParserReadsThem) {
  const struct {
    const char* what;
    std::string line;
    const char* question;  // nullptr: unreadable
  } cases[] = {
      {"plain text", kAnswer, "Drag and Drop the flag, to its correct state."},
      {"Hindi text", R"({"mQuestion":"झंडे को उसके सही राज्य पर रखें"})", "झंडे को उसके सही राज्य पर रखें"},
      {"an escaped line break", R"({"mQuestion":"one\ntwo"})", "one\ntwo"},
      {"an escaped quote and code point", R"({"mQuestion":"\"Ganga\" \u0917"})", "\"Ganga\" \xE0\xA4\x97"},
      {"a raw control character", "{\"mQuestion\":\"one\x01two\"}", nullptr},
      {"bytes that are not UTF-8", "{\"mQuestion\":\"\xC0\xAF\"}", nullptr},
      {"a surrogate in UTF-8", "{\"mQuestion\":\"\xED\xA0\x80\"}", nullptr},
      {"a four-byte character", "{\"mQuestion\":\"\xF0\x9F\x97\xBA\"}", "\xF0\x9F\x97\xBA"},
      {"a number for a text", R"({"mQuestion":5})", nullptr},
      {"an unfinished text", R"({"mQuestion":"open)", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<RightAnswerData> answer = RightAnswerData::FromJson(c.line);
    EXPECT_TRUE(Same(answer, RightAnswerData::FromJsonTree(c.line)));
    // Stops the test on a mismatch, so that the comparison below never builds a string from a null
    // `question`.
    ASSERT_EQ(answer.has_value(), c.question != nullptr);
    if (answer) {
      EXPECT_EQ(answer->mQuestion, c.question);
    }
  }
}

// The game's reals read without strtod must be the very double strtod reads.
TEST(RecordLineTest, RealsInTheGamesLayoutReadAsStrtodReadsThem) {
  // A fixed seed gives the same 20000 numbers on each run, so a failing one can be reproduced;
  // SCOPED_TRACE prints it.
  std::mt19937 random(29);
  static constexpr std::string_view kKeys[] = {"mTimeRemaining"};
  std::vector<record_json::FlatMember> members;
  for (int i = 0; i < 20000; ++i) {
    std::string number = random() % 4 == 0 ? "-" : "";
    // One to nine digits before the point and one to ten after it, so up to 19 in all. A double is
    // sure to keep only 15 decimal digits, so the longer numbers test the rounding.
    const int whole = 1 + static_cast<int>(random() % 9), fraction = 1 + static_cast<int>(random() % 10);
    // No leading zero: JSON has none.
    number += static_cast<char>('1' + random() % 9);
    // Starts at 1 because the first digit, never a zero, is already in place.
    for (int d = 1; d < whole; ++d) number += static_cast<char>('0' + random() % 10);
    number += '.';
    for (int d = 0; d < fraction; ++d) number += static_cast<char>('0' + random() % 10);
    SCOPED_TRACE(number);
    const std::string line = R"({"mTimeRemaining":)" + number + "}";
    // The scanner is called directly instead of through FromJson, so a line it declines fails here
    // and cannot be covered up by the full parser.
    ASSERT_TRUE(record_json::ScanCompactObject(line, kKeys, 1, members));
    // Each number has a point and must be scanned as a real. The kind is checked before the `real`
    // member is compared.
    ASSERT_EQ(members[0].kind, record_json::FlatMember::Kind::Real);
    // Exact equality is intended: for "-7.25" both sides are -7.25, and a result off by the last
    // bit is a failure.
    ASSERT_EQ(members[0].real, std::strtod(number.c_str(), nullptr));
  }
}

// Lines damaged at random, a byte or a few at a time, from the game's own.
TEST(RecordLineTest, DamagedLinesAreReadAsTheFullParserReadsThem) {
  // Fixed, so the same damaged lines come up on each run.
  std::mt19937 random(17);
  // JSON punctuation, digits, the letters of true, false and null, a control byte and pieces of
  // UTF-8. Damage drawn from these often leaves a line that is nearly valid, where two readers are
  // most likely to disagree.
  const std::string alphabet = "{}[]\":,.-+eE0123456789 tfnrul\\x\x01\xC3\xA9\xE0\xA4";
  int readable = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string line = (i % 2 == 0) ? kRound : kAnswer;
    const int edits = 1 + static_cast<int>(random() % 3);
    // The check for an empty line keeps the remainder by line.size() from dividing by zero.
    for (int e = 0; e < edits && !line.empty(); ++e) {
      // `at` is always the place of an existing byte, so an insertion goes in front of it and
      // nothing is appended after the last one.
      const std::size_t at = random() % line.size();
      const char c = alphabet[random() % alphabet.size()];
      switch (random() % 3) {
        case 0: line[at] = c; break;
        case 1: line.insert(at, 1, c); break;
        default: line.erase(at, 1); break;
      }
    }
    SCOPED_TRACE(line);
    // Each damaged line is read both as a round and as an answer, whichever of the two it was made
    // from.
    const std::optional<RoundEndedData> round = RoundEndedData::FromJson(line);
    ASSERT_TRUE(Same(round, RoundEndedData::FromJsonTree(line)));
    ASSERT_TRUE(Same(RightAnswerData::FromJson(line), RightAnswerData::FromJsonTree(line)));
    readable += round.has_value() ? 1 : 0;
  }
  // Two readers that refuse a line agree trivially. At least 1001 of the 20000 lines must still
  // read as a round, so that values are compared too.
  EXPECT_GT(readable, 1000) << "the damage left too few readable lines to compare";
}

}  // namespace
