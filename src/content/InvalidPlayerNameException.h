#pragma once
// Raised by question selection for a player name that has no profile.

#include <stdexcept>
#include <string>

class InvalidPlayerNameException : public std::runtime_error {
 public:
  InvalidPlayerNameException() : std::runtime_error("Invalid Player Name") {}
  explicit InvalidPlayerNameException(const std::string& name) : std::runtime_error("Invalid Player Name: " + name) {}
};
