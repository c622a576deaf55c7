#pragma once
// One question of the bank and the enumerations that describe it. Values are
// stored in the question files as these integers, so they never change.

#include <string>

#include "core/QuestionKind.h"

struct Question {
  enum class grade : int { LEVEL_1 = 0, LEVEL_2 = 1, LEVEL_3 = 2 };

  // How the question is answered (core/QuestionKind.h).
  using Type = QuestionType;

  // What the player drags in a drag question: an animal, or a flag to plant on
  // a place. The value names its picture "Sprites/Droppables/<n>".
  enum class Character : int {
    NONE = 0,
    TIGER = 1,
    ELEPHANT = 2,
    RHINO = 3,
    LION = 4,
    REDPANDA = 5,
    BLACKBUCK = 6,
    FLAG = 7,
  };

  enum class MapType : int { POLITICAL = 0, CLIMATE = 1, SOIL = 2, CROPS = 3, RIVERS = 4 };

  // Which kind of map object answers the question (core/QuestionKind.h).
  using Label = QuestionLabel;

  std::string mQuestionText;
  grade mGrade = grade::LEVEL_1;
  std::string mFirstClue;
  std::string mSecondClue;
  std::string mThirdClue;
  Type mType = Type::NORMAL;
  Character mCharacter = Character::NONE;
  MapType mMapType = MapType::POLITICAL;
  Label mLabel = Label::NONE;
};
