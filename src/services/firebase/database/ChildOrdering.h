#pragma once
// The order in which the realtime database lists children, shared by the
// embedded store, the in-memory query evaluation and (later) the remote
// adapter, which receives unordered maps and must sort them the same way.
//
// Keys: keys that are 32-bit integers written canonically ("7", "-3", not
// "07" or "-0") come first, in numeric order; all other keys follow in byte
// order.
// Ordered values (order by child): children without the member (null) first,
// then false, true, numbers ascending (integers and floating point numbers
// compared by value), text in byte order, then maps; equal values are
// ordered by key.

#include <string>
#include <string_view>

#include "services/firebase/database/DatabaseValue.h"

namespace services {

enum class OrderingRank : int { Missing = 0, False = 1, True = 2, Number = 3, Text = 4, Map = 5 };

OrderingRank OrderingRankOf(const DatabaseValue& value);

// A text that sorts byte-wise exactly as the keys do (for indexes).
std::string KeySortText(std::string_view key);
// Negative, zero or positive, like strcmp.
int CompareKeys(std::string_view a, std::string_view b);

// Compares two ordered values by rank, then within the rank; maps compare
// equal to each other (their keys decide).
int CompareOrderedValues(const DatabaseValue& a, const DatabaseValue& b);

// Integers that fit 64 bits stay integers; larger unsigned ones become
// floating point (the store keeps signed 64-bit integers only).
DatabaseValue NormalizedNumber(const DatabaseValue& number);

}  // namespace services
