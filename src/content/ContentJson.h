#pragma once
// The JSON reader and writer of the game's plain records (question bank,
// player profiles, place catalogues). Reading matches members by name; a
// missing member (or a null one) keeps the record's default; enumerations
// are integers; a member of the wrong type makes the whole document invalid
// (RecordFormatError), except the three members the game only carries along
// (mSecondClue, mThirdClue, mMapType), which may hold anything. Writing emits
// members in declaration order, vectors as "x", "y", "z", compact.

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/AnswerData.h"
#include "content/CitiesList.h"
#include "content/GameData.h"
#include "content/MountainsList.h"
#include "content/Player.h"
#include "content/Question.h"
#include "content/QuizData.h"
#include "content/QuizDataList.h"
#include "content/RoundData.h"
#include "content/WrapperPlayersList.h"

// Why a document could not be read; the message never quotes the document.
class RecordFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void from_json(const nlohmann::json& j, Question& record);
void from_json(const nlohmann::json& j, AnswerData& record);
void from_json(const nlohmann::json& j, QuizData& record);
void from_json(const nlohmann::json& j, QuizDataList& record);
void from_json(const nlohmann::json& j, Player& record);
void from_json(const nlohmann::json& j, WrapperPlayersList& record);
void from_json(const nlohmann::json& j, City& record);
void from_json(const nlohmann::json& j, Mountain& record);
void from_json(const nlohmann::json& j, CitiesList& record);
void from_json(const nlohmann::json& j, MountainsList& record);
void from_json(const nlohmann::json& j, GameData& record);
void from_json(const nlohmann::json& j, RoundData& record);

void to_json(nlohmann::ordered_json& j, const Question& record);
void to_json(nlohmann::ordered_json& j, const AnswerData& record);
void to_json(nlohmann::ordered_json& j, const QuizData& record);
void to_json(nlohmann::ordered_json& j, const QuizDataList& record);
void to_json(nlohmann::ordered_json& j, const Player& record);  // no "mProgress"
void to_json(nlohmann::ordered_json& j, const WrapperPlayersList& record);
void to_json(nlohmann::ordered_json& j, const City& record);
void to_json(nlohmann::ordered_json& j, const Mountain& record);
void to_json(nlohmann::ordered_json& j, const CitiesList& record);
void to_json(nlohmann::ordered_json& j, const MountainsList& record);
void to_json(nlohmann::ordered_json& j, const GameData& record);
void to_json(nlohmann::ordered_json& j, const RoundData& record);

namespace ContentJson {

// "{\"<member>\":" + text + "}": a file whose top level is an array becomes
// the one member of its list record.
std::string WrapTopLevelArray(std::string_view member, std::string_view text);

// A file whose top level is an array of question entries, read straight
// into the list without a tree: the list Parse<QuizDataList> gives for the
// wrapped text, or none when the text is anything but a plain, valid bank
// (then Parse reads it and names what is wrong).
std::optional<QuizDataList> StreamQuestionArray(std::string_view text);

// The same for the place catalogues ("IndianCities", "IndiaMountains"):
// the list Parse gives for the wrapped text, or none.
std::optional<CitiesList> StreamCityArray(std::string_view text);
std::optional<MountainsList> StreamPeakArray(std::string_view text);

// The document as JSON, or RecordFormatError with the parser's reason.
nlohmann::json ParseDocument(std::string_view text);

// Reads a whole document into a record; RecordFormatError when it is not
// JSON or does not have the record's shape.
template <class Record>
Record Parse(std::string_view text) {
  const nlohmann::json document = ParseDocument(text);
  Record record;
  from_json(document, record);
  return record;
}

// Compact text (no white space); invalid UTF-8 in a text is replaced rather
// than failing the write.
template <class Record>
std::string Write(const Record& record) {
  nlohmann::ordered_json j;
  to_json(j, record);
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace ContentJson
