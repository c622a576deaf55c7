#pragma once
// JSON allows numbers of any size, but one beyond the range of a double
// (1e999, or an integer of four hundred digits) makes the parser refuse the
// whole document. The stores that bring wild numbers into range instead of
// refusing them (settings.json, players.json) first cap such a number to
// the largest double of its sign, so that one number never costs the rest
// of the file.

#include <string>
#include <string_view>

namespace engine {

class JsonNumbers {
 public:
  // `text` with every number outside a string that overflows a double
  // replaced by -1.7976931348623157e308 or 1.7976931348623157e308; all the
  // rest (strings, other numbers, white space, even broken JSON) is copied
  // unchanged.
  static std::string CapOverflowingNumbers(std::string_view text);
};

}  // namespace engine
