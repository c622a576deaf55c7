#pragma once
// Enumerator names as the log lines show them ("LEVEL_1", "MEDIUM"); a value
// outside the enumeration shows as its number.

#include <string>

#include "content/Player.h"
#include "content/Question.h"

std::string EnumName(Question::grade grade);
std::string EnumName(Question::Type type);
std::string EnumName(Question::Label label);
std::string EnumName(Player::Level level);
