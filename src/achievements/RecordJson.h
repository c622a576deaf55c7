#pragma once
// Reading the members of an achievement record back from its JSON line.
// Internal to the two record types.

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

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
