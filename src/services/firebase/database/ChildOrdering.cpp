/*
 * Ranks and compares keys and values so that children sort the same way wherever they are listed.
 * Keys are turned into sortable text and compared bytewise; values are compared by rank first, and
 * only numbers and text need a second comparison within their rank. Equal values yield zero,
 * leaving the caller to break the tie by key.
 */
#include "services/firebase/database/ChildOrdering.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>

namespace services {
namespace {

// Eleven characters are enough for "-2147483648", and the limit keeps the 64-bit accumulation from
// overflowing. A number outside the 32-bit range, such as "2147483648", yields nothing and so
// sorts as text.
std::optional<std::int32_t> CanonicalInt32(std::string_view key) {
  if (key.empty() || key.size() > 11) return std::nullopt;
  std::size_t i = 0;
  const bool negative = key[0] == '-';
  if (negative) i = 1;
  // A lone "-" has no digits and is not a number.
  if (i == key.size()) return std::nullopt;
  if (key[i] == '0' && (key.size() > i + 1 || negative)) return std::nullopt;  // "07", "-0"
  std::int64_t magnitude = 0;
  for (; i < key.size(); ++i) {
    if (key[i] < '0' || key[i] > '9') return std::nullopt;
    magnitude = magnitude * 10 + (key[i] - '0');
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// Exact comparison of an integer with a floating point number (a cast of
// a large integer to double would round).
int CompareIntWithDouble(std::int64_t i, double d) {
  // These two bounds are -2^63 and 2^63; beyond them the cast below would be undefined.
  if (d < -9223372036854775808.0) return 1;
  if (d >= 9223372036854775808.0) return -1;
  const double whole = std::floor(d);
  const auto wholeInt = static_cast<std::int64_t>(whole);
  if (i != wholeInt) return i < wholeInt ? -1 : 1;
  // With equal whole parts, a remaining fraction makes the double larger: 5 against 5.5 gives -1.
  // For -5 against -5.5 the floor is -6, so the line above already gave 1.
  return whole < d ? -1 : 0;
}

int CompareNumbers(const DatabaseValue& a, const DatabaseValue& b) {
  // Normalizing first leaves just signed integers and doubles to tell apart.
  const DatabaseValue na = NormalizedNumber(a);
  const DatabaseValue nb = NormalizedNumber(b);
  if (na.is_number_integer() && nb.is_number_integer()) {
    const auto x = na.get<std::int64_t>();
    const auto y = nb.get<std::int64_t>();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (na.is_number_integer()) return CompareIntWithDouble(na.get<std::int64_t>(), nb.get<double>());
  // The operands are swapped to fit the helper, so its sign is turned back.
  if (nb.is_number_integer()) return -CompareIntWithDouble(nb.get<std::int64_t>(), na.get<double>());
  const double x = na.get<double>();
  const double y = nb.get<double>();
  return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

OrderingRank OrderingRankOf(const DatabaseValue& value) {
  if (value.is_boolean()) return value.get<bool>() ? OrderingRank::True : OrderingRank::False;
  if (value.is_number()) return OrderingRank::Number;
  if (value.is_string()) return OrderingRank::Text;
  // An empty map or array ranks with null, as if the child had no value.
  if (value.is_object() || value.is_array()) return value.empty() ? OrderingRank::Missing : OrderingRank::Map;
  return OrderingRank::Missing;
}

// The leading byte puts integer keys before all others. "-3" becomes 7FFFFFFD and "7" becomes
// 80000007 after that byte, so negative numbers sort first.
std::string KeySortText(std::string_view key) {
  if (const auto number = CanonicalInt32(key)) {
    // Offset into 0..2^32-1 and write with a fixed width so byte order is numeric order.
    const auto offset = static_cast<std::uint32_t>(static_cast<std::int64_t>(*number) + 2147483648LL);
    // Eight hexadecimal digits and the terminator.
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(offset));
    return std::string("\x01") + digits;
  }
  return std::string("\x02") + std::string(key);
}

int CompareKeys(std::string_view a, std::string_view b) {
  const int order = KeySortText(a).compare(KeySortText(b));
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int CompareOrderedValues(const DatabaseValue& a, const DatabaseValue& b) {
  const OrderingRank ra = OrderingRankOf(a);
  const OrderingRank rb = OrderingRankOf(b);
  if (ra != rb) return ra < rb ? -1 : 1;
  switch (ra) {
    case OrderingRank::Number:
      return CompareNumbers(a, b);
    case OrderingRank::Text: {
      const int order = a.get_ref<const std::string&>().compare(b.get_ref<const std::string&>());
      return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    // The other ranks hold values that are not told apart any further.
    default:
      return 0;
  }
}

DatabaseValue NormalizedNumber(const DatabaseValue& number) {
  if (number.is_number_unsigned()) {
    const auto value = number.get<std::uint64_t>();
    if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return DatabaseValue(static_cast<std::int64_t>(value));
    // From 2^63 upwards the value may be rounded to the nearest double.
    return DatabaseValue(static_cast<double>(value));
  }
  return number;
}

}  // namespace services
