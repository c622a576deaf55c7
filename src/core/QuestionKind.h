#pragma once
// How a question is answered and which kind of map object answers it. They
// belong to the question model (Question::Type, Question::Label) and ride on
// every event about the current question, so the event bus defines them
// below the content that stores them. Values are stored in the question files
// as these integers, so they never change.

enum class QuestionType : int {
  NORMAL = 0,     // touch and hold a map object
  DROPPABLE = 1,  // drag the animal character onto the right place
  ANY = 2,        // selection wildcard; an entry carrying it is shown like NORMAL
  SCRAMBLED = 3,  // the answer's letters are also shown shuffled
};

// Which kind of map object answers the question, and so which layer shows.
enum class QuestionLabel : int {
  NONE = 0,  // states
  NATIONAL_PARKS = 1,
  STATE_NAMES = 2,
  CAPITAL_NAMES = 3,
  RIVER_NAMES = 4,
  CITY_NAMES = 5,
  MOUNTAIN_NAMES = 6,
};
