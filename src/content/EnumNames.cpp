/*
 * Turns content enumerators into their names for the log, with one overload per enumeration,
 * chosen by the argument's type. Each switch returns from every case, so only a value without a
 * case reaches the number at the end.
 */
#include "content/EnumNames.h"

std::string EnumName(Question::grade grade) {
  switch (grade) {
    case Question::grade::LEVEL_1:
      return "LEVEL_1";
    case Question::grade::LEVEL_2:
      return "LEVEL_2";
    case Question::grade::LEVEL_3:
      return "LEVEL_3";
  }
  // A grade cast from a number outside the enumeration lands here, so a stray 7 would show as "7".
  // Leaving out a default case lets compilers warn when a new enumerator has no name.
  return std::to_string(static_cast<int>(grade));
}

std::string EnumName(Question::Type type) {
  switch (type) {
    case Question::Type::NORMAL:
      return "NORMAL";
    case Question::Type::DROPPABLE:
      return "DROPPABLE";
    case Question::Type::ANY:
      return "ANY";
    case Question::Type::SCRAMBLED:
      return "SCRAMBLED";
  }
  return std::to_string(static_cast<int>(type));
}

std::string EnumName(Question::Label label) {
  switch (label) {
    case Question::Label::NONE:
      return "NONE";
    case Question::Label::NATIONAL_PARKS:
      return "NATIONAL_PARKS";
    case Question::Label::STATE_NAMES:
      return "STATE_NAMES";
    case Question::Label::CAPITAL_NAMES:
      return "CAPITAL_NAMES";
    case Question::Label::RIVER_NAMES:
      return "RIVER_NAMES";
    case Question::Label::CITY_NAMES:
      return "CITY_NAMES";
    case Question::Label::MOUNTAIN_NAMES:
      return "MOUNTAIN_NAMES";
  }
  return std::to_string(static_cast<int>(label));
}

std::string EnumName(Player::Level level) {
  switch (level) {
    case Player::Level::BEGINNER:
      return "BEGINNER";
    case Player::Level::MEDIUM:
      return "MEDIUM";
    case Player::Level::EXPERT:
      return "EXPERT";
  }
  return std::to_string(static_cast<int>(level));
}
