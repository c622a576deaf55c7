#pragma once
// The puzzle's own error type, in the usual four forms (SerializableException).
// Nothing in the puzzle raises it today: the end of the pieces is an empty
// answer, not an error.

#include "core/SerializableException.h"

class PuzzleException : public SerializableException<PuzzleException> {
 public:
  static constexpr const char* kClassName = "PuzzleException";
  static constexpr const char* kDefaultMessage = "Exception of type 'PuzzleException' was thrown.";
  using SerializableException::SerializableException;
};
