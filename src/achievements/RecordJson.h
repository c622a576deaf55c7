#pragma once
// Reading the members of an achievement record back from its JSON line.
// Internal to the two record types.

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/NumberText.h"

namespace record_json {

// The float as its shortest decimal form, so that 61.5f is written "61.5",
// not "61.5" plus float noise.
inline double ShortestDecimal(float value) { return std::stod(engine::ShortestText(value)); }

// An integer member that fits `Integer`; a larger one is of the wrong type
// rather than wrapped around.
template <class Integer>
bool ReadInteger(const nlohmann::json& value, Integer& field) {
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<Integer>::max())) return false;
  } else if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number < std::int64_t{std::numeric_limits<Integer>::min()} ||
        number > std::int64_t{std::numeric_limits<Integer>::max()})
      return false;
  } else {
    return false;
  }
  field = value.get<Integer>();
  return true;
}

// Copies member `name` into `field` when present; false when it has the wrong type.
template <class T>
bool Read(const nlohmann::json& object, const char* name, T& field) {
  const auto it = object.find(name);
  if (it == object.end()) return true;
  if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) return false;
    field = it->get<bool>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!it->is_string()) return false;
    field = it->get<std::string>();
  } else if constexpr (std::is_floating_point_v<T>) {
    // A number beyond the field (1e39 in a float) would read as infinity,
    // which JSON cannot hold: it would be written back as null.
    if (!it->is_number() || !(std::abs(it->get<double>()) <= std::numeric_limits<T>::max())) return false;
    field = static_cast<T>(it->get<double>());
  } else if constexpr (std::is_enum_v<T>) {
    int number = 0;
    if (!ReadInteger(*it, number)) return false;
    field = static_cast<T>(number);
  } else {
    if (!ReadInteger(*it, field)) return false;
  }
  return true;
}

inline nlohmann::json ParseObject(const std::string& line) {
  nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
  return object.is_object() ? object : nlohmann::json();
}

}  // namespace record_json

namespace record_json {

// One member of a flat JSON object as the quick reader found it.
struct FlatMember {
  enum class Kind { Integer, Real, Boolean, Null, String };
  std::string_view key;
  Kind kind = Kind::Null;
  long long integer = 0;
  double real = 0;
  bool boolean = false;
  std::string_view text;  // a string without escapes, already checked as UTF-8
};

// The quick reader for the lines the game itself writes: one JSON object
// whose members are numbers, booleans, null or strings without escapes.
// False for anything else (escapes, nested values, a repeated key, a number
// out of range, a damaged line): the caller then asks the full parser,
// which decides. When it says true, the members mean exactly what the full
// parser would read from the line.
bool ScanFlatObject(std::string_view line, std::vector<FlatMember>& members);

// The quickest reader, for a line exactly as the game writes it: compact (no
// blanks), the members named `keys` (all different) each once and in that
// order, values as ScanFlatObject takes them. False for anything else, and
// the caller asks ScanFlatObject. When true, `members[i]` is the member
// named `keys[i]`, as ScanFlatObject would have read it.
bool ScanCompactObject(std::string_view line, const std::string_view* keys, std::size_t keyCount,
                       std::vector<FlatMember>& members);

// Whether a quick reader's integer fits `Integer`, as ReadInteger asks.
template <class Integer>
bool FitsInteger(long long number) {
  if (number < 0) return std::numeric_limits<Integer>::is_signed && number >= static_cast<long long>(std::numeric_limits<Integer>::min());
  return static_cast<unsigned long long>(number) <= static_cast<unsigned long long>(std::numeric_limits<Integer>::max());
}

// Copies the member into `field` with the same rules as Read (a number that
// does not fit its field is of the wrong type); false when it has the wrong
// type.
template <class T>
bool ReadMember(const FlatMember& member, T& field) {
  using Kind = FlatMember::Kind;
  if constexpr (std::is_same_v<T, bool>) {
    if (member.kind != Kind::Boolean) return false;
    field = member.boolean;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (member.kind != Kind::String) return false;
    field.assign(member.text);
  } else if constexpr (std::is_floating_point_v<T>) {
    double number = 0;
    if (member.kind == Kind::Integer)
      number = static_cast<double>(member.integer);
    else if (member.kind == Kind::Real)
      number = member.real;
    else
      return false;
    if (!(std::abs(number) <= std::numeric_limits<T>::max())) return false;
    field = static_cast<T>(number);
  } else if constexpr (std::is_enum_v<T>) {
    if (member.kind != Kind::Integer || !FitsInteger<int>(member.integer)) return false;
    field = static_cast<T>(static_cast<int>(member.integer));
  } else {
    if (member.kind != Kind::Integer || !FitsInteger<T>(member.integer)) return false;
    field = static_cast<T>(member.integer);
  }
  return true;
}

}  // namespace record_json
