/*
 * Turns JSON text into the game's content records and back. On the tree route ParseDocument builds
 * a JSON tree and from_json copies its members into a record through the Read helpers, throwing
 * RecordFormatError on a wrong shape. Arrays of questions, cities and peaks also have a streamed
 * route, which fills the records straight from the text and returns nullopt as soon as it declines
 * something, leaving that text to the tree. The two routes must treat a member alike, so a change
 * to one reader belongs in the other as well. to_json writes the same member names that from_json
 * reads.
 */
#include "content/ContentJson.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "content/JsonPullReader.h"
#include "engine/Config.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// The member, or null when it is absent or null (both keep the default).
const json* Member(const json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

// The library's find gives end() on anything but an object, so without this check an array or a
// number would pass for a record with all its defaults.
void RequireObject(const json& j, const char* record) {
  if (!j.is_object()) throw RecordFormatError(std::string(record) + " is not a JSON object");
}

[[noreturn]] void WrongType(const char* name, const char* expected) {
  throw RecordFormatError(std::string("\"") + name + "\" is not " + expected);
}

// Unsigned values are tested first and as 64-bit unsigned: read as signed, 18446744073709551615
// would turn into -1 and pass. A number written with a fraction, even 1.0, is stored as floating
// point and is refused.
bool IsInt32(const json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
  if (!value.is_number_integer()) return false;
  const std::int64_t number = value.get<std::int64_t>();
  return number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max();
}

void Read(const json& object, const char* name, std::string& field) {
  const json* m = Member(object, name);
  if (!m) return;
  if (!m->is_string()) WrongType(name, "a text");
  field = m->get<std::string>();
}

void Read(const json& object, const char* name, std::int32_t& field) {
  const json* m = Member(object, name);
  if (!m) return;
  if (!IsInt32(*m)) WrongType(name, "a 32-bit integer");
  field = m->get<std::int32_t>();
}

void Read(const json& object, const char* name, float& field) {
  const json* m = Member(object, name);
  if (!m) return;
  // A double beyond the float range has no float value.
  const double value = m->is_number() ? m->get<double>() : 0.0;
  // Whole numbers are accepted as well. The is_number test has to stay, because a text gets the
  // value 0.0 above and would pass the other two tests.
  if (!m->is_number() || !std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
    WrongType(name, "a number within the float range");
  field = static_cast<float>(value);
}

// Starts from the field's present value, so an absent member casts back to what was there. Only
// the 32-bit range is checked, not whether an enumerator has that number.
template <class Enum>
void ReadEnum(const json& object, const char* name, Enum& field) {
  auto value = static_cast<std::int32_t>(field);
  Read(object, name, value);
  field = static_cast<Enum>(value);
}

// Members the game carries but never reads: any value is accepted, and one
// of another type keeps the default instead of rejecting the document.
void ReadCarried(const json& object, const char* name, std::string& field) {
  const json* m = Member(object, name);
  if (m && m->is_string()) field = m->get<std::string>();
}

template <class Enum>
void ReadCarriedEnum(const json& object, const char* name, Enum& field) {
  const json* m = Member(object, name);
  if (m && IsInt32(*m)) field = static_cast<Enum>(m->get<std::int32_t>());
}

// Collects into a local vector first, so a bad element leaves the field as it was. A valid array
// replaces the old contents rather than adding to them, and a null element is refused.
void Read(const json& object, const char* name, std::vector<std::int32_t>& field) {
  const json* m = Member(object, name);
  if (!m) return;
  if (!m->is_array()) WrongType(name, "an array of integers");
  std::vector<std::int32_t> values;
  values.reserve(m->size());
  for (const json& element : *m) {
    if (!IsInt32(element)) WrongType(name, "an array of integers");
    values.push_back(element.get<std::int32_t>());
  }
  field = std::move(values);
}

// Each axis is optional: {"x": 5} sets x and leaves y and z alone. The axes are written in place,
// so when y is refused x has already changed.
void Read(const json& object, const char* name, engine::Vector3& field) {
  const json* m = Member(object, name);
  if (!m) return;
  RequireObject(*m, name);
  Read(*m, "x", field.x);
  Read(*m, "y", field.y);
  Read(*m, "z", field.z);
}

// A list of records; an element that fails names its position.
template <class Record>
void ReadList(const json& object, const char* name, std::vector<Record>& field) {
  // An absent or null member keeps the present list, while an empty array replaces it with an
  // empty one.
  const json* m = Member(object, name);
  if (!m) return;
  if (!m->is_array()) WrongType(name, "an array");
  std::vector<Record> records;
  records.reserve(m->size());
  for (std::size_t i = 0; i < m->size(); ++i) {
    Record record;
    try {
      // The overload is chosen by the record's type. Messages grow from the inside out: a text as
      // the grade of the third entry, with mId 7, ends as mAllQuizData[2]: entry 7: "mGrade" is
      // not a 32-bit integer.
      from_json((*m)[i], record);
    } catch (const RecordFormatError& error) {
      throw RecordFormatError(std::string(name) + "[" + std::to_string(i) + "]: " + error.what());
    }
    records.push_back(std::move(record));
  }
  // Reached only when all elements were read, so a failure part way leaves the caller's list
  // untouched.
  field = std::move(records);
}

// Reads plain records first and wraps them afterwards, so the shared list changes only once the
// whole array has been accepted.
template <class Record>
void ReadSharedList(const json& object, const char* name, std::vector<std::shared_ptr<Record>>& field) {
  std::vector<Record> records;
  ReadList(object, name, records);
  // After ReadList an absent member and an empty array both leave records empty. This second look
  // tells them apart: absent keeps the field, an empty array clears it.
  if (!Member(object, name)) return;
  field.clear();
  for (Record& record : records) field.push_back(std::make_shared<Record>(std::move(record)));
}

// Members come out in the order they are assigned, since ordered_json keeps insertion order. The
// floats are widened to double, so 0.1f is written as 0.10000000149011612 and narrows back to the
// same float.
ordered_json VectorToJson(const engine::Vector3& v) {
  ordered_json j;
  j["x"] = v.x;
  j["y"] = v.y;
  j["z"] = v.z;
  return j;
}

template <class Record>
ordered_json ListToJson(const std::vector<Record>& records) {
  // Starting from array() matters for an empty list: a default ordered_json is null, and ReadList
  // takes null as absent instead of as an empty list.
  ordered_json array = ordered_json::array();
  for (const Record& record : records) {
    ordered_json element;
    to_json(element, record);
    array.push_back(std::move(element));
  }
  return array;
}

template <class Record>
ordered_json SharedListToJson(const std::vector<std::shared_ptr<Record>>& records) {
  ordered_json array = ordered_json::array();
  for (const auto& record : records) {
    ordered_json element;
    // A null pointer stays a null element, so the records after it keep their index. from_json
    // refuses such an element when the list is read back.
    if (record) to_json(element, *record);
    array.push_back(std::move(element));
  }
  return array;
}

// The streamed reading of a question bank: the same records as from_json
// above gives from the tree, for the banks the tree would read. Everything
// from_json would refuse or read in a way of its own (a wrong type, a
// member given twice, a null element) is declined, and the tree reads it.

// Members seen in one object, by their bit: one given twice is declined
// (the tree keeps the last one, which reading in order cannot undo).
class SeenMembers {
 public:
  // The bit must be below the width of unsigned and belong to one name within its object. With two
  // mQuestion members, the first holding a clue and the second none, reading on would keep the
  // first one's clue, where the tree takes the second alone. Repeated names that the readers don't
  // know are not tracked.
  void See(unsigned bit) {
    if (mSeen & (1u << bit)) throw JsonPullReader::Declined{};
    mSeen |= 1u << bit;
  }

 private:
  unsigned mSeen = 0;
};

// Null keeps the default, as an absent member.
bool SkipNull(JsonPullReader& reader) {
  // Peek leaves the value in place, so on false the caller still has to read it. On true the null
  // is consumed and nothing more may be read for that member.
  if (reader.Peek() != JsonPullReader::Kind::Null) return false;
  reader.ReadNull();
  return true;
}

void StreamText(JsonPullReader& reader, std::string& field) {
  if (!SkipNull(reader)) field.assign(reader.ReadText());
}

void StreamInt32(JsonPullReader& reader, std::int32_t& field) {
  if (!SkipNull(reader)) field = reader.ReadInt32();
}

template <class Enum>
void StreamEnum(JsonPullReader& reader, Enum& field) {
  if (!SkipNull(reader)) field = static_cast<Enum>(reader.ReadInt32());
}

// Looks at the kind before reading, because ReadText is meant only for a text. Any other value,
// null included, is skipped and the default stays, as in ReadCarried.
void StreamCarried(JsonPullReader& reader, std::string& field) {
  if (reader.Peek() == JsonPullReader::Kind::Text)
    field.assign(reader.ReadText());
  else
    reader.Skip();
}

template <class Enum>
void StreamCarriedEnum(JsonPullReader& reader, Enum& field) {
  // A value that is not a number is skipped rather than declined. When the number yields no 32-bit
  // integer, as 3000000000 would not, the field keeps its default, matching ReadCarriedEnum.
  if (reader.Peek() != JsonPullReader::Kind::Number) {
    reader.Skip();
  } else if (const std::optional<std::int32_t> value = reader.ReadNumberIfInt32()) {
    field = static_cast<Enum>(*value);
  }
}

void StreamQuestion(JsonPullReader& reader, Question& record) {
  // A null question leaves the defaults, just as the tree route passes over it through Member.
  if (SkipNull(reader)) return;
  reader.BeginObject();
  // Lives for one object only, so the same names may come again in the next question.
  SeenMembers seen;
  std::string_view key;
  while (reader.NextMember(key)) {
    if (key == "mQuestionText") {
      seen.See(0);
      StreamText(reader, record.mQuestionText);
    } else if (key == "mGrade") {
      seen.See(1);
      StreamEnum(reader, record.mGrade);
    } else if (key == "mFirstClue") {
      seen.See(2);
      StreamText(reader, record.mFirstClue);
    } else if (key == "mSecondClue") {
      // The second and third clue and mMapType go through the lenient readers, the rest through
      // the strict ones. from_json for Question makes the same split, and a new member needs its
      // own bit here.
      seen.See(3);
      StreamCarried(reader, record.mSecondClue);
    } else if (key == "mThirdClue") {
      seen.See(4);
      StreamCarried(reader, record.mThirdClue);
    } else if (key == "mType") {
      seen.See(5);
      StreamEnum(reader, record.mType);
    } else if (key == "mCharacter") {
      seen.See(6);
      StreamEnum(reader, record.mCharacter);
    } else if (key == "mMapType") {
      seen.See(7);
      StreamCarriedEnum(reader, record.mMapType);
    } else if (key == "mLabel") {
      seen.See(8);
      StreamEnum(reader, record.mLabel);
    } else {
      // The value of an unknown member has to be consumed before NextMember can go on to the next
      // name.
      reader.Skip();
    }
  }
}

void StreamAnswer(JsonPullReader& reader, AnswerData& record) {
  if (SkipNull(reader)) return;
  reader.BeginObject();
  SeenMembers seen;
  std::string_view key;
  while (reader.NextMember(key)) {
    if (key == "mAnswerText") {
      seen.See(0);
      StreamText(reader, record.mAnswerText);
    } else {
      reader.Skip();
    }
  }
}

void StreamQuizData(JsonPullReader& reader, QuizData& record) {
  // No SkipNull here, unlike in the question and answer: the tree refuses a null entry, so this
  // route must not turn it into a record of defaults.
  reader.BeginObject();
  SeenMembers seen;
  std::string_view key;
  while (reader.NextMember(key)) {
    if (key == "mId") {
      seen.See(0);
      StreamInt32(reader, record.mId);
    } else if (key == "mQuestion") {
      seen.See(1);
      StreamQuestion(reader, record.mQuestion);
    } else if (key == "mAnswer") {
      seen.See(2);
      StreamAnswer(reader, record.mAnswer);
    } else if (key == "mAppVersion") {
      seen.See(3);
      StreamInt32(reader, record.mAppVersion);
    } else {
      reader.Skip();
    }
  }
}

// The place catalogues (cities, peaks): "Name" and "vector" {x, y, z}.
void StreamFloat(JsonPullReader& reader, float& field) {
  if (SkipNull(reader)) return;
  const double value = reader.ReadDouble();
  // Declining instead of reporting sends a value such as 1e39, above the float limit of about
  // 3.4e38, to the tree, whose error names the member.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) throw JsonPullReader::Declined{};
  field = static_cast<float>(value);
}

void StreamVector(JsonPullReader& reader, engine::Vector3& field) {
  if (SkipNull(reader)) return;
  reader.BeginObject();
  SeenMembers seen;
  std::string_view key;
  while (reader.NextMember(key)) {
    if (key == "x") {
      seen.See(0);
      StreamFloat(reader, field.x);
    } else if (key == "y") {
      seen.See(1);
      StreamFloat(reader, field.y);
    } else if (key == "z") {
      seen.See(2);
      StreamFloat(reader, field.z);
    } else {
      reader.Skip();
    }
  }
}

// Serves both City and Mountain, which share the member names Name and vector. A null place is not
// skipped, since from_json refuses it.
template <class Place>
void StreamPlace(JsonPullReader& reader, Place& record) {
  reader.BeginObject();
  SeenMembers seen;
  std::string_view key;
  while (reader.NextMember(key)) {
    if (key == "Name") {
      seen.See(0);
      StreamText(reader, record.Name);
    } else if (key == "vector") {
      seen.See(1);
      StreamVector(reader, record.vector);
    } else {
      reader.Skip();
    }
  }
}

template <class Place>
std::optional<std::vector<std::shared_ptr<Place>>> StreamPlaceArray(std::string_view text) {
  try {
    JsonPullReader reader(text);
    std::vector<std::shared_ptr<Place>> places;
    reader.BeginArray();
    while (reader.NextElement()) {
      Place place;
      StreamPlace(reader, place);
      places.push_back(std::make_shared<Place>(std::move(place)));
    }
    reader.Finish();
    return places;
  } catch (const JsonPullReader::Declined&) {
    // Catches a decline from the reader itself, from SeenMembers or from StreamFloat. The places
    // gathered so far are dropped, so a caller gets the whole array or nothing.
    return std::nullopt;
  }
}

}  // namespace

void from_json(const json& j, Question& record) {
  RequireObject(j, "mQuestion");
  Read(j, "mQuestionText", record.mQuestionText);
  ReadEnum(j, "mGrade", record.mGrade);
  Read(j, "mFirstClue", record.mFirstClue);
  ReadCarried(j, "mSecondClue", record.mSecondClue);
  ReadCarried(j, "mThirdClue", record.mThirdClue);
  ReadEnum(j, "mType", record.mType);
  ReadEnum(j, "mCharacter", record.mCharacter);
  ReadCarriedEnum(j, "mMapType", record.mMapType);
  ReadEnum(j, "mLabel", record.mLabel);
}

void from_json(const json& j, AnswerData& record) {
  RequireObject(j, "mAnswer");
  Read(j, "mAnswerText", record.mAnswerText);
}

void from_json(const json& j, QuizData& record) {
  RequireObject(j, "A question entry");
  // Read before the try so that the handler can name the entry. A wrong mId is therefore reported
  // without the entry prefix, and an absent one shows the record's default number.
  Read(j, "mId", record.mId);
  try {
    // Going through Member keeps a null or absent question at its defaults; handing null to
    // from_json would throw.
    if (const json* question = Member(j, "mQuestion")) from_json(*question, record.mQuestion);
    if (const json* answer = Member(j, "mAnswer")) from_json(*answer, record.mAnswer);
    Read(j, "mAppVersion", record.mAppVersion);
  } catch (const RecordFormatError& error) {
    throw RecordFormatError("entry " + std::to_string(record.mId) + ": " + error.what());
  }
}

void from_json(const json& j, QuizDataList& record) {
  RequireObject(j, "The question list");
  ReadList(j, "mAllQuizData", record.mAllQuizData);
}

void from_json(const json& j, Player& record) {
  RequireObject(j, "A player");
  Read(j, "mName", record.mName);
  Read(j, "mHighScore", record.mHighScore);
  Read(j, "mGoldCoins", record.mGoldCoins);
  Read(j, "mGem1Count", record.mGem1Count);
  Read(j, "mGem2Count", record.mGem2Count);
  Read(j, "mGem3Count", record.mGem3Count);
  ReadEnum(j, "mLevel", record.mLevel);
  Read(j, "mPhoto_url", record.mPhoto_url);
  Read(j, "mQuestionsShown", record.mQuestionsShown);
}

void from_json(const json& j, WrapperPlayersList& record) {
  RequireObject(j, "The player list");
  ReadList(j, "mAllPlayersList", record.mAllPlayersList);
}

void from_json(const json& j, City& record) {
  RequireObject(j, "A city");
  Read(j, "Name", record.Name);
  Read(j, "vector", record.vector);
}

void from_json(const json& j, Mountain& record) {
  RequireObject(j, "A peak");
  Read(j, "Name", record.Name);
  Read(j, "vector", record.vector);
}

void from_json(const json& j, CitiesList& record) {
  RequireObject(j, "The city list");
  ReadSharedList(j, "mCitiesList", record.mCitiesList);
}

void from_json(const json& j, MountainsList& record) {
  RequireObject(j, "The peak list");
  ReadSharedList(j, "mMountainsList", record.mMountainsList);
}

// The lists are replaced one after the other, so an error in mAllPlayers leaves the new questions
// already in the record. Read into a fresh record when the old one must survive a failure.
void from_json(const json& j, GameData& record) {
  RequireObject(j, "GameData");
  ReadList(j, "mAllAvailableQuestions", record.mAllAvailableQuestions);
  ReadList(j, "mAllPlayers", record.mAllPlayers);
}

void from_json(const json& j, RoundData& record) {
  RequireObject(j, "RoundData");
  Read(j, "name", record.name);
  Read(j, "timeLimitInSeconds", record.timeLimitInSeconds);
  Read(j, "pointsAddedForCorrectAnswer", record.pointsAddedForCorrectAnswer);
  ReadList(j, "questions", record.questions);
}

// Writes every member, defaults included, and discards whatever j held before. The enums go out as
// integers because the readers accept nothing else for them.
void to_json(ordered_json& j, const Question& record) {
  j = ordered_json::object();
  j["mQuestionText"] = record.mQuestionText;
  j["mGrade"] = static_cast<std::int32_t>(record.mGrade);
  j["mFirstClue"] = record.mFirstClue;
  j["mSecondClue"] = record.mSecondClue;
  j["mThirdClue"] = record.mThirdClue;
  j["mType"] = static_cast<std::int32_t>(record.mType);
  j["mCharacter"] = static_cast<std::int32_t>(record.mCharacter);
  j["mMapType"] = static_cast<std::int32_t>(record.mMapType);
  j["mLabel"] = static_cast<std::int32_t>(record.mLabel);
}

void to_json(ordered_json& j, const AnswerData& record) {
  j = ordered_json::object();
  j["mAnswerText"] = record.mAnswerText;
}

void to_json(ordered_json& j, const QuizData& record) {
  j = ordered_json::object();
  j["mId"] = record.mId;
  // Indexing adds the member as null and to_json fills it in place. An ordered_json object keeps
  // its members in a vector, so this reference must not be held past the next new member.
  to_json(j["mQuestion"], record.mQuestion);
  to_json(j["mAnswer"], record.mAnswer);
  j["mAppVersion"] = record.mAppVersion;
}

void to_json(ordered_json& j, const QuizDataList& record) {
  j = ordered_json::object();
  j["mAllQuizData"] = ListToJson(record.mAllQuizData);
}

void to_json(ordered_json& j, const Player& record) {
  j = ordered_json::object();
  j["mName"] = record.mName;
  j["mHighScore"] = record.mHighScore;
  j["mGoldCoins"] = record.mGoldCoins;
  j["mGem1Count"] = record.mGem1Count;
  j["mGem2Count"] = record.mGem2Count;
  j["mGem3Count"] = record.mGem3Count;
  j["mLevel"] = static_cast<std::int32_t>(record.mLevel);
  j["mPhoto_url"] = record.mPhoto_url;
  j["mQuestionsShown"] = record.mQuestionsShown;
}

void to_json(ordered_json& j, const WrapperPlayersList& record) {
  j = ordered_json::object();
  j["mAllPlayersList"] = ListToJson(record.mAllPlayersList);
}

void to_json(ordered_json& j, const City& record) {
  j = ordered_json::object();
  j["Name"] = record.Name;
  j["vector"] = VectorToJson(record.vector);
}

void to_json(ordered_json& j, const Mountain& record) {
  j = ordered_json::object();
  j["Name"] = record.Name;
  j["vector"] = VectorToJson(record.vector);
}

void to_json(ordered_json& j, const CitiesList& record) {
  j = ordered_json::object();
  j["mCitiesList"] = SharedListToJson(record.mCitiesList);
}

void to_json(ordered_json& j, const MountainsList& record) {
  j = ordered_json::object();
  j["mMountainsList"] = SharedListToJson(record.mMountainsList);
}

void to_json(ordered_json& j, const GameData& record) {
  j = ordered_json::object();
  j["mAllAvailableQuestions"] = ListToJson(record.mAllAvailableQuestions);
  j["mAllPlayers"] = ListToJson(record.mAllPlayers);
}

void to_json(ordered_json& j, const RoundData& record) {
  j = ordered_json::object();
  j["name"] = record.name;
  j["timeLimitInSeconds"] = record.timeLimitInSeconds;
  j["pointsAddedForCorrectAnswer"] = record.pointsAddedForCorrectAnswer;
  j["questions"] = ListToJson(record.questions);
}

namespace ContentJson {

// Gives a bare array the shape the list readers expect: mCitiesList and [] become
// {"mCitiesList":[]}. Nothing is escaped or checked here, so the name must need no escaping, and a
// malformed text shows up only when the result is parsed.
std::string WrapTopLevelArray(std::string_view member, std::string_view text) {
  std::string wrapped = "{\"";
  wrapped += member;
  wrapped += "\":";
  wrapped += text;
  wrapped += "}";
  return wrapped;
}

// Takes the bare array, not the wrapped form. An empty result doesn't mean the text is invalid,
// only that this route declined it; an empty array gives an empty list.
std::optional<QuizDataList> StreamQuestionArray(std::string_view text) {
  try {
    JsonPullReader reader(text);
    QuizDataList list;
    reader.BeginArray();
    while (reader.NextElement()) StreamQuizData(reader, list.mAllQuizData.emplace_back());
    reader.Finish();
    return list;
  } catch (const JsonPullReader::Declined&) {
    return std::nullopt;
  }
}

// Passes a decline on unchanged; otherwise the vector is moved, so the list holds the very records
// that were streamed.
std::optional<CitiesList> StreamCityArray(std::string_view text) {
  auto places = StreamPlaceArray<City>(text);
  if (!places) return std::nullopt;
  CitiesList list;
  list.mCitiesList = std::move(*places);
  return list;
}

std::optional<MountainsList> StreamPeakArray(std::string_view text) {
  auto places = StreamPlaceArray<Mountain>(text);
  if (!places) return std::nullopt;
  MountainsList list;
  list.mMountainsList = std::move(*places);
  return list;
}

// Turns the library's exceptions into RecordFormatError, so a caller meets the same type for
// broken syntax here and for a wrong shape in from_json.
json ParseDocument(std::string_view text) {
  try {
    return json::parse(text);
  } catch (const json::exception& error) {
    // parse_error, and out_of_range for a number too large for any type.
    throw RecordFormatError("not valid JSON (" + engine::Config::ParseErrorReason(error.what()) + ")");
  }
}

}  // namespace ContentJson
