#pragma once
// Reading the members of an achievement record back from its JSON line.
// Internal to the two record types.

#include <nlohmann/json.hpp>
#include <string>

#include "engine/NumberText.h"

namespace record_json {

// The float as its shortest decimal form, so that 61.5f is written "61.5",
// not "61.5" plus float noise.
inline double ShortestDecimal(float value) { return std::stod(engine::ShortestText(value)); }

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
    if (!it->is_number()) return false;
    field = it->get<T>();
  } else if constexpr (std::is_enum_v<T>) {
    if (!it->is_number_integer()) return false;
    field = static_cast<T>(it->get<int>());
  } else {
    if (!it->is_number_integer()) return false;
    field = it->get<T>();
  }
  return true;
}

inline nlohmann::json ParseObject(const std::string& line) {
  nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
  return object.is_object() ? object : nlohmann::json();
}

}  // namespace record_json
