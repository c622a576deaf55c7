/*
 * Pins down how JSON text becomes content records and back. One half feeds single records to
 * ContentJson::Parse and Write and checks defaults, enumeration numbers, number ranges and error
 * messages. The other half reads the same array text by two routes: a tree route, which wraps the
 * array in an object and parses that, and a streamed route, which returns an empty optional when
 * it declines. Helpers reduce a reading to one string, either the list written back or "refused: "
 * and the error, so one comparison covers results and errors alike.
 */
#include <gtest/gtest.h>

#include "content/ContentJson.h"
#include "content/QuestionFile.h"
#include "engine/AtomicFile.h"

namespace {

// An absent member and a null one are treated alike: the record keeps the value it was constructed
// with, down into nested records such as mAnswer, which the text does not mention at all.
TEST(ContentJson, MissingMembersKeepTheirDefaults) {
  const QuizData entry = ContentJson::Parse<QuizData>(R"({"mId": 7, "mQuestion": {"mQuestionText": "Where?"}})");
  EXPECT_EQ(entry.mId, 7);
  EXPECT_EQ(entry.mQuestion.mQuestionText, "Where?");
  EXPECT_EQ(entry.mQuestion.mGrade, Question::grade::LEVEL_1);
  EXPECT_EQ(entry.mQuestion.mType, Question::Type::NORMAL);
  EXPECT_EQ(entry.mQuestion.mLabel, Question::Label::NONE);
  EXPECT_EQ(entry.mAnswer.mAnswerText, "");
  EXPECT_EQ(entry.mAppVersion, 0);

  // Here mGoldCoins is present but null, and it still reads as 0 instead of raising a
  // RecordFormatError.
  const Player player = ContentJson::Parse<Player>(R"({"mName": "Asha", "mGoldCoins": null})");
  EXPECT_EQ(player.mName, "Asha");
  EXPECT_EQ(player.mGoldCoins, 0);
  EXPECT_EQ(player.mLevel, Player::Level::BEGINNER);
  EXPECT_TRUE(player.mQuestionsShown.empty());
}

// The enumerations arrive as integers that count from 0 for the grade, so mGrade 2 is LEVEL_3, not
// LEVEL_2. The unknown member holds an array, which shows that a skipped value may be nested.
TEST(ContentJson, MembersAreMatchedByNameInAnyOrderAndUnknownOnesIgnored) {
  const QuizData entry = ContentJson::Parse<QuizData>(
      R"({"mAppVersion": 101, "extra": [1, 2], "mAnswer": {"mAnswerText": "Goa"},
          "mQuestion": {"mLabel": 4, "mType": 3, "mGrade": 2, "mCharacter": 5}, "mId": 12})");
  EXPECT_EQ(entry.mId, 12);
  EXPECT_EQ(entry.mAppVersion, 101);
  EXPECT_EQ(entry.mAnswer.mAnswerText, "Goa");
  EXPECT_EQ(entry.mQuestion.mGrade, Question::grade::LEVEL_3);
  EXPECT_EQ(entry.mQuestion.mType, Question::Type::SCRAMBLED);
  EXPECT_EQ(entry.mQuestion.mCharacter, Question::Character::REDPANDA);
  EXPECT_EQ(entry.mQuestion.mLabel, Question::Label::RIVER_NAMES);
}

// The whole text is compared, so moving a member, renaming it or renumbering an enumerator fails
// here. That matters because files already written hold the bare numbers: LEVEL_2 is stored as 1,
// ELEPHANT as 2 and RIVERS as 4.
TEST(ContentJson, WritesMembersInDeclarationOrderWithEnumerationsAsIntegers) {
  QuizData entry;
  entry.mId = 466;
  // The braces fill Question by position, so a member added in the middle of the struct shifts the
  // values that follow it here.
  entry.mQuestion = {"Q",
                     Question::grade::LEVEL_2,
                     "C1",
                     "C2",
                     "C3",
                     Question::Type::DROPPABLE,
                     Question::Character::ELEPHANT,
                     Question::MapType::RIVERS,
                     Question::Label::NATIONAL_PARKS};
  entry.mAnswer.mAnswerText = "A";
  entry.mAppVersion = 100;
  EXPECT_EQ(ContentJson::Write(entry),
            R"({"mId":466,"mQuestion":{"mQuestionText":"Q","mGrade":1,"mFirstClue":"C1","mSecondClue":"C2",)"
            R"("mThirdClue":"C3","mType":1,"mCharacter":2,"mMapType":4,"mLabel":1},"mAnswer":{"mAnswerText":"A"},)"
            R"("mAppVersion":100})");
}

// The coordinates 3.5 and -1.25 are exact in binary, so their text is short and can be compared
// literally. A whole float is written with its decimal point, 0.0, while reading also takes the
// integer 2 for a float and leaves the absent z at 0.
TEST(ContentJson, VectorsAreObjectsWithXYZ) {
  const City city("Patna", {3.5f, -1.25f, 0.0f});
  EXPECT_EQ(ContentJson::Write(city), R"({"Name":"Patna","vector":{"x":3.5,"y":-1.25,"z":0.0}})");
  const City read = ContentJson::Parse<City>(R"({"Name": "Leh", "vector": {"y": 2, "x": -8.5}})");
  EXPECT_EQ(read.Name, "Leh");
  EXPECT_FLOAT_EQ(read.vector.x, -8.5f);
  EXPECT_FLOAT_EQ(read.vector.y, 2.0f);
  EXPECT_FLOAT_EQ(read.vector.z, 0.0f);
}

// The wrapping works on the text alone: "[1]" is wrapped although 1 is no city, and it is the
// later Parse that judges the elements. The member name must be the one the list type declares, or
// the array would be ignored as an unknown member.
TEST(ContentJson, TopLevelArraysAreWrappedInTheirListMember) {
  EXPECT_EQ(ContentJson::WrapTopLevelArray("mCitiesList", "[1]"), R"({"mCitiesList":[1]})");
  const CitiesList list = ContentJson::Parse<CitiesList>(
      ContentJson::WrapTopLevelArray("mCitiesList", R"([{"Name": "A"}, {"Name": "B"}])"));
  // The size is asserted, not merely expected, because the next line indexes the list.
  ASSERT_EQ(list.mCitiesList.size(), 2u);
  EXPECT_EQ(list.mCitiesList[1]->Name, "B");
}

// mSecondClue, mThirdClue and mMapType accept a value of another type or out of range without an
// exception, unlike the members in the next test. The expectations look at neighbouring members to
// show that the odd value does not disturb them.
TEST(ContentJson, CarriedMembersMayHoldAnything) {
  struct Case {
    const char* question;
  };
  const std::vector<Case> cases = {
      {R"({"mSecondClue": 5, "mThirdClue": [true], "mMapType": "soil"})"},
      {R"({"mSecondClue": {"a": 1}, "mMapType": 3.5})"},
      {R"({"mMapType": 99})"},
      {R"({})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    const Question q = ContentJson::Parse<Question>(c.question);
    EXPECT_EQ(q.mType, Question::Type::NORMAL);
    EXPECT_EQ(q.mLabel, Question::Label::NONE);
  }
}

// Each text breaks one rule, and a single bad member rejects the whole document instead of falling
// back to a default.
TEST(ContentJson, MembersOfTheWrongTypeMakeTheDocumentInvalid) {
  // The value 4294967296 is 2 to the power 32: cut down to 32 bits it would become 0 and pass for
  // a real id, so the range has to be checked. 1e999 is beyond a double, and the last number
  // carries an exponent, 6046332699, that does not fit 32 bits either, behind a long run of zeros.
  const std::vector<std::string> documents = {
      R"({"mId": "466"})",
      R"({"mId": 4.5})",
      R"({"mId": 4294967296})",
      R"({"mQuestion": {"mGrade": "LEVEL_1"}})",
      R"({"mQuestion": {"mQuestionText": 3}})",
      R"({"mQuestion": []})",
      R"({"mAnswer": {"mAnswerText": false}})",
      R"([])",
      R"({"mId": 1)",
      R"({"mId": 1e999})",
      R"({"mId": 77777777777777777777777777777777777777777777777777777.0e0000000000000000000000000000000006046332699})",
  };
  for (const std::string& document : documents) {
    SCOPED_TRACE(document);
    EXPECT_THROW(ContentJson::Parse<QuizData>(document), RecordFormatError);
  }
  // Elements of a list follow the same type rule as members: one string among the integers is
  // enough to refuse the player.
  EXPECT_THROW(ContentJson::Parse<Player>(R"({"mQuestionsShown": [1, "2"]})"), RecordFormatError);
  // 1e300 fits a double but not a float, whose limit is about 3.4e38, so it has to be refused
  // before the narrowing.
  EXPECT_THROW(ContentJson::Parse<City>(R"({"vector": {"x": 1e300}})"), RecordFormatError);
}

// The closing brace is missing, so parsing fails after the name has been read. An error text that
// quoted the input would carry a player's data to wherever the message is shown or logged.
TEST(ContentJson, ParseErrorsDoNotQuoteTheDocument) {
  try {
    ContentJson::Parse<Player>(R"({"mName": "secret-token-123" ])");
    // FAIL returns from the test, so reaching this line cannot be mistaken for the expected
    // exception.
    FAIL() << "expected a RecordFormatError";
  } catch (const RecordFormatError& e) {
    EXPECT_EQ(std::string(e.what()).find("secret-token-123"), std::string::npos) << e.what();
  }
}

// The index in the message counts from 0, so the second element is mAllQuizData[1]. The message
// must also hold "entry 2", which lets a person find the question in the file.
TEST(ContentJson, ListErrorsNameTheFailingElement) {
  try {
    QuestionFile::Parse(R"([{"mId": 1}, {"mId": 2, "mQuestion": {"mType": "x"}}])");
    FAIL() << "expected a RecordFormatError";
  } catch (const RecordFormatError& e) {
    EXPECT_NE(std::string(e.what()).find("mAllQuizData[1]"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("entry 2"), std::string::npos) << e.what();
  }
}

// A player's progress is left out of the written text, so it comes back as an empty optional even
// though it was set. The repeated 466 checks that the shown questions keep their order and
// duplicates, as a set would not.
TEST(ContentJson, PlayersRoundTripWithoutProgress) {
  WrapperPlayersList players;
  Player asha("Asha", Player::Level::EXPERT, "https://example.org/a.png");
  asha.mGoldCoins = 12;
  asha.mGem2Count = 3;
  asha.mQuestionsShown = {466, 501, 466};
  asha.mProgress = PlayerProgress{40};
  players.mAllPlayersList.push_back(asha);
  const std::string text = ContentJson::Write(players);
  EXPECT_EQ(text.find("mProgress"), std::string::npos);
  const WrapperPlayersList read = ContentJson::Parse<WrapperPlayersList>(text);
  ASSERT_EQ(read.mAllPlayersList.size(), 1u);
  const Player& back = read.mAllPlayersList[0];
  EXPECT_EQ(back.mName, "Asha");
  EXPECT_EQ(back.mGoldCoins, 12);
  EXPECT_EQ(back.mGem2Count, 3);
  EXPECT_EQ(back.mLevel, Player::Level::EXPERT);
  EXPECT_EQ(back.mPhoto_url, "https://example.org/a.png");
  EXPECT_EQ(back.mQuestionsShown, (std::vector<std::int32_t>{466, 501, 466}));
  EXPECT_FALSE(back.mProgress.has_value());
}

// The Devanagari answer must survive a full round trip. Records are compared instead of bytes,
// because writing normalises the spacing; the final check shows that the wrapping object does not
// leak into the file.
TEST(QuestionFile, ReadsTheBareArrayAndWritesItBack) {
  const std::string text = R"([{"mId": 1, "mAnswer": {"mAnswerText": "गोवा"}}, {"mId": 2}])";
  const QuizDataList bank = QuestionFile::Parse(text);
  ASSERT_EQ(bank.mAllQuizData.size(), 2u);
  EXPECT_EQ(bank.mAllQuizData[0].mAnswer.mAnswerText, "गोवा");
  const QuizDataList again = QuestionFile::Parse(QuestionFile::Write(bank));
  ASSERT_EQ(again.mAllQuizData.size(), 2u);
  EXPECT_EQ(again.mAllQuizData[0].mAnswer.mAnswerText, "गोवा");
  EXPECT_EQ(QuestionFile::Write(bank).front(), '[');
}

// Valid JSON is not enough: an empty array is refused too, since a bank must hold at least one
// question. The last text is a JSON string whose content merely looks like an array.
TEST(QuestionFile, RefusesTextsThatAreNotQuestionFiles) {
  const std::vector<std::string> texts = {
      "", "[]", "null", "{}", R"({"mId": 1})", "<html>502</html>", "[1, 2]", "[{\"mId\": 1}", "\"[]\""};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_THROW(QuestionFile::Parse(text), RecordFormatError);
  }
}

// How the tree reads a bank's text: the bank written back, or its error.
std::string ThroughTheTree(const std::string& text) {
  try {
    const QuizDataList bank = ContentJson::Parse<QuizDataList>(ContentJson::WrapTopLevelArray("mAllQuizData", text));
    // An empty list parses without an error, so the refusal is made here. Its wording has to equal
    // that of QuestionFile::Parse, as the two strings are compared.
    if (bank.mAllQuizData.empty()) return "refused: it holds no question";
    return QuestionFile::Write(bank);
  } catch (const RecordFormatError& error) {
    return std::string("refused: ") + error.what();
  }
}

// The same through QuestionFile::Parse (streamed where it can be).
std::string ThroughTheGame(const std::string& text) {
  try {
    return QuestionFile::Write(QuestionFile::Parse(text));
  } catch (const RecordFormatError& error) {
    return std::string("refused: ") + error.what();
  }
}

TEST(QuestionFile, StreamedBanksAreTheTreesBanks) {
  const std::vector<std::string> texts = {
      R"([{"mId": 1}])",
      R"( [ {"mAppVersion": 101, "extra": [1, {"deep": [null]}], "mAnswer": {"mAnswerText": "Goa", "x": 1},
            "mQuestion": {"mLabel": 4, "mType": 3, "mGrade": 2, "mCharacter": 5, "mQuestionText": "Where?",
                          "mFirstClue": "West", "mMapType": 2}, "mId": 12} ] )",
      R"([{"mId": 2, "mQuestion": {"mQuestionText": "\u0917\u094b\u0935\u093e \"quoted\"\n\ttab \ud83d\ude00"}}])",
      R"([{"mId": 3, "mQuestion": {"mQuestionText": "गोवा", "mSecondClue": 7, "mThirdClue": [1], "mMapType": "x"}}])",
      R"([{"mId": 4, "mQuestion": {"mSecondClue": "kept", "mThirdClue": null, "mMapType": 1.5}}])",
      R"([{"mId": 5, "mQuestion": {"mMapType": 3000000000, "mGrade": null}, "mAnswer": null, "mAppVersion": null}])",
      R"([{"mId": -2147483648, "mAppVersion": 2147483647, "mQuestion": {"mType": -0}}])",
      R"([{"m\u0049d": 6, "mAnswer": {"mAnswerText": ""}}, {"mId": 7}])",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const std::optional<QuizDataList> streamed = ContentJson::StreamQuestionArray(text);
    // Declining would be hidden by the fallback to the tree, so it is asserted here before the
    // value is used.
    ASSERT_TRUE(streamed.has_value()) << "declined";
    EXPECT_EQ(QuestionFile::Write(*streamed), ThroughTheTree(text));
    EXPECT_EQ(ThroughTheGame(text), ThroughTheTree(text));
  }
}

// Texts the tree refuses, or reads in its own way (the last of a repeated
// member, a null entry refused, the wrapped text's quirks): declined by the
// streamed reading, so the game reads them, and words their faults, as before.
TEST(QuestionFile, DeclinedBanksReadAsThroughTheTree) {
  // Some of these are legal once wrapped. The text with a second "mAllQuizData" becomes an object
  // with that member twice, while the one ending in "]}" gets one brace too many. The streamed
  // reading need not reproduce either outcome; it has only to decline.
  const std::vector<std::string> texts = {
      "",
      "null",
      "{}",
      "[null]",
      "[1, 2]",
      R"([{"mId": 1}, {"mId": 2, "mQuestion": {"mType": "x"}}])",
      R"([{"mId": 1, "mId": 2}])",
      R"([{"mId": 1, "mQuestion": {"mQuestionText": "a"}, "mQuestion": {"mGrade": 1}}])",
      R"([{"mId": 1.0}])",
      R"([{"mId": 2147483648}])",
      R"([{"mId": 1, "mQuestion": {"mGrade": "1"}}])",
      R"([{"mId": 1, "mQuestion": []}])",
      R"([{"mId": 1, "mAnswer": {"mAnswerText": false}}])",
      R"([{"mId": 1, "mAppVersion": 1e999}])",
      R"([{"mId": 1}], "mAllQuizData": [{"mId": 2}, {"mId": 3}])",
      R"([{"mId": 1}]})",
      "\xEF\xBB\xBF[{\"mId\": 1}]",
      "[{\"mId\": 1, \"mAnswer\": {\"mAnswerText\": \"\xC0\x80\"}}]",
      R"([{"mId": 1}, ])",
      "<html>502</html>",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ContentJson::StreamQuestionArray(text).has_value());
    EXPECT_EQ(ThroughTheGame(text), ThroughTheTree(text));
  }
}

// A declined shipped bank would still load through the tree, so nothing else would show that
// streaming had stopped working for it. The size check keeps the comparison from passing on a
// nearly empty bank.
TEST(QuestionFile, ShippedBanksAreReadStreamed) {
  for (const char* name : {"quizData", "quizData_Hindi"}) {
    SCOPED_TRACE(name);
    const std::optional<std::string> text = engine::AtomicFile::Read(std::filesystem::path(TRIVORA_ASSET_DIR) /
                                                                     "Resources" / (std::string(name) + ".json"));
    ASSERT_TRUE(text.has_value());
    const std::optional<QuizDataList> streamed = ContentJson::StreamQuestionArray(*text);
    ASSERT_TRUE(streamed.has_value()) << "declined";
    EXPECT_GT(streamed->mAllQuizData.size(), 100u);
    EXPECT_EQ(QuestionFile::Write(*streamed), ThroughTheTree(*text));
  }
}

// The place catalogues streamed against the tree: the same list written
// back, or declined (and then the tree's words for the fault).
TEST(ContentJson, StreamedPlaceCataloguesAreTheTreesOrDeclined) {
  struct Case {
    const char* text;
    bool streams;
  };
  // An empty catalogue streams, although an empty question bank is refused. 1e39 is just past the
  // largest float, about 3.4e38.
  const Case cases[] = {
      {R"([{"Name": "Panaji", "vector": {"x": 1.5, "y": -2.25, "z": 0}}, {"Name": "Kochi"}])", true},
      {R"([{"vector": {"z": 3, "x": -0, "extra": [1]}, "Name": "K\u014dchi", "note": null}])", true},
      {R"([{"Name": null, "vector": null}, {}])", true},
      {R"([])", true},
      {R"([{"Name": "A", "vector": {"x": 1e39}}])", false},
      {R"([{"Name": "A", "vector": {"x": "1"}}])", false},
      {R"([{"Name": "A", "vector": [1, 2, 3]}])", false},
      {R"([{"Name": 7}])", false},
      {R"([{"Name": "A", "Name": "B"}])", false},
      {R"([null])", false},
      {R"([{"Name": "A"}], "mCitiesList": [])", false},
      {R"({"Name": "A"})", false},
  };
  // The second argument serves to choose the list type, and with it the name of the wrapping
  // member. Both returns must have the same type, std::string, for the lambda's return type to be
  // deduced.
  const auto throughTheTree = [](const std::string& text, auto list) {
    try {
      list = ContentJson::Parse<decltype(list)>(ContentJson::WrapTopLevelArray(
          std::is_same_v<decltype(list), CitiesList> ? "mCitiesList" : "mMountainsList", text));
      return ContentJson::Write(list);
    } catch (const RecordFormatError& error) {
      return std::string("refused: ") + error.what();
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Cities and peaks share the element shape of a Name and a vector, so each text goes through
    // both readers and must get the same verdict.
    const std::optional<CitiesList> cities = ContentJson::StreamCityArray(c.text);
    const std::optional<MountainsList> peaks = ContentJson::StreamPeakArray(c.text);
    ASSERT_EQ(cities.has_value(), c.streams);
    ASSERT_EQ(peaks.has_value(), c.streams);
    if (!c.streams) continue;
    EXPECT_EQ(ContentJson::Write(*cities), throughTheTree(c.text, CitiesList{}));
    EXPECT_EQ(ContentJson::Write(*peaks), throughTheTree(c.text, MountainsList{}));
  }
  for (const char* name : {"IndianCities", "IndiaMountains"}) {
    const std::optional<std::string> text = engine::AtomicFile::Read(std::filesystem::path(TRIVORA_ASSET_DIR) /
                                                                     "Resources" / (std::string(name) + ".json"));
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(ContentJson::StreamCityArray(*text).has_value()) << name << " declined";
  }
}

}  // namespace
