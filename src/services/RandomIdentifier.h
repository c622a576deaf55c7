#pragma once
// Unguessable identifiers for the embedded services (user ids, player ids,
// registration tokens, authorization codes). They come from the operating
// system's random source, never from the game's replayable generator, so
// a seeded test round never repeats an account id or a code.

#include <cstddef>
#include <string>

namespace services {

// `length` characters from A-Z, a-z and 0-9.
std::string MakeRandomIdentifier(std::size_t length);
// `length` characters from 0-9 only (numeric ids, as the game services use).
std::string MakeRandomDigits(std::size_t length);

}  // namespace services
