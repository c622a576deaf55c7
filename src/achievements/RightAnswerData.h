#pragma once
// One correct answer, as a line of "CORRECT_ANSWER_DATA": one compact JSON
// object with "mCorrectAns", "mQuestion", "mGrade", "mLabel", "mType" in
// this order, enumerations as integers. mDateTime is not filled and not
// written (no rule reads it).

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/Question.h"

struct RightAnswerData {
  std::chrono::system_clock::time_point mDateTime{};
  std::string mCorrectAns;  // in the Hindi display-font form for a map answer given in Hindi
  std::string mQuestion;    // the bank's question text, unconverted
  Question::grade mGrade = Question::grade::LEVEL_1;
  Question::Label mLabel = Question::Label::NONE;
  Question::Type mType = Question::Type::NORMAL;

  // The members in declaration order.
  nlohmann::ordered_json ToJson() const;
  // Members that are missing keep their defaults; none when the line is not
  // a JSON object or a member has the wrong type.
  static std::optional<RightAnswerData> FromJson(std::string_view line);
  // The same through the full JSON parser: what FromJson falls back on for
  // lines its quick reader does not take, and what it must always agree with.
  static std::optional<RightAnswerData> FromJsonTree(const std::string& line);
};
