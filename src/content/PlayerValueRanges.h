#pragma once
// The ranges the numbers of a profile in "players.json" must lie in: coins,
// gems and the high score from 0 to Player::MAX_COUNT, the level one of the
// three levels, question ids 32-bit. A file edited by hand or written by
// another program can hold anything (a level of 99 would pay 100 coins an
// answer; 2147483647 coins overflow at the next answer), so the store brings
// such a number into its range, says so, and keeps the rest of the file.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace PlayerValueRanges {

// Replaces every out-of-range number of the profiles in a players document
// ({"mAllPlayersList": [...]}) by the nearest value in range, and drops
// question ids beyond 32 bits. One line per change, naming the player, the
// member and both values; empty when everything was in range. Members of
// the wrong type are left for the reader to reject.
std::vector<std::string> ClampDocument(nlohmann::json& document);

// A coin or gem count brought into 0 ... Player::MAX_COUNT.
std::int32_t ClampCount(std::int64_t count);

}  // namespace PlayerValueRanges
