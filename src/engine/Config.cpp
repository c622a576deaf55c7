/*
 * Keeps typed settings in a map and fills them from a JSON file without letting an entry change a
 * setting's type. The Define calls must come before Load, because Load looks each file key up
 * among the defined ones and takes the stored value's variant index as the type to expect. Getters
 * and setters share one lookup that checks the same index. Load begins by resetting everything to
 * the defaults kept in mDefinitions, so values given through the setters survive only if they are
 * set after it.
 */
#include "engine/Config.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace engine {
namespace {

// These four numbers must match the order of the alternatives in Config::Value, since they are
// compared with variant::index(). Reordering the variant without them would make the type checks
// accept the wrong type.
constexpr std::size_t kBool = 0;
constexpr std::size_t kInt = 1;
constexpr std::size_t kDouble = 2;
constexpr std::size_t kString = 3;

const char* TypeName(std::size_t typeIndex) {
  switch (typeIndex) {
    case kBool: return "a boolean";
    case kInt: return "an integer";
    case kDouble: return "a number";
    default: return "a string";
  }
}

std::string Describe(const Config::Value& value) {
  // Dumping as JSON puts quotes around strings, so a log line shows "Desktop" with its quotes and
  // tells the text "20" from the number 20.
  return std::visit([](const auto& v) { return nlohmann::json(v).dump(); }, value);
}

// The file's value converted to the setting's type, or nothing if it has
// another type (or an integer does not fit).
std::optional<Config::Value> Convert(const nlohmann::json& value, std::size_t typeIndex) {
  switch (typeIndex) {
    case kBool:
      if (value.is_boolean()) return Config::Value{value.get<bool>()};
      return std::nullopt;
    case kInt: {
      if (!value.is_number_integer()) return std::nullopt;  // also true for unsigned JSON numbers
      // The parser stores non-negative integers as unsigned, so they are compared as uint64 before
      // narrowing: 3000000000 is above 2147483647 and gives nothing, while 20 passes.
      if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return Config::Value{static_cast<int>(value.get<std::uint64_t>())};
      }
      // Only negative numbers from a parsed file get here. -3000000000 is below the int minimum of
      // -2147483648 and is refused instead of wrapping.
      const auto number = value.get<std::int64_t>();
      if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
      return Config::Value{static_cast<int>(number)};
    }
    case kDouble:
      // Integers are accepted here too, so 5 in the file becomes 5.0. The reverse does not hold:
      // 20.0 is refused for an integer setting.
      if (value.is_number()) return Config::Value{value.get<double>()};
      return std::nullopt;
    default:
      if (value.is_string()) return Config::Value{value.get<std::string>()};
      return std::nullopt;
  }
}

}  // namespace

void Config::Define(const std::string& key, Value defaultValue, const std::string& description) {
  // Checked before either container changes, so a duplicate leaves the first definition intact.
  if (mValues.contains(key)) throw std::logic_error("Config: \"" + key + "\" is defined twice");
  // The map gets a copy first and the definition then takes the original by move; swapping these
  // two lines would store a moved-from value in the map.
  mValues.emplace(key, defaultValue);
  mDefinitions.push_back({key, std::move(defaultValue), description});
}

void Config::DefineBool(const std::string& key, bool defaultValue, const std::string& description) {
  // The C++ type of the argument picks the variant alternative, and that fixes the setting's type
  // from here on.
  Define(key, defaultValue, description);
}
void Config::DefineInt(const std::string& key, int defaultValue, const std::string& description) {
  Define(key, defaultValue, description);
}
void Config::DefineDouble(const std::string& key, double defaultValue, const std::string& description) {
  Define(key, defaultValue, description);
}
void Config::DefineDouble(const std::string& key, double defaultValue, double minimum, double maximum,
                          const std::string& description) {
  // Written as a negated "inside" test so that a NaN default or bound, for which every comparison
  // is false, also throws.
  if (!(minimum <= defaultValue && defaultValue <= maximum))
    throw std::logic_error("Config: the default of \"" + key + "\" lies outside its range");
  Define(key, defaultValue, description);
  // Only keys defined as doubles enter mRanges, and Load relies on that when it reads a ranged
  // value with std::get<double>.
  mRanges.emplace(key, Range{minimum, maximum});
}
void Config::DefineString(const std::string& key, const std::string& defaultValue, const std::string& description) {
  Define(key, defaultValue, description);
}

const Config::Value& Config::Find(const std::string& key, std::size_t typeIndex) const {
  const auto found = mValues.find(key);
  if (found == mValues.end()) throw std::logic_error("Config: \"" + key + "\" is not defined");
  // The match is exact, with no numeric conversion: GetDouble on a setting defined as an integer
  // throws.
  if (found->second.index() != typeIndex) {
    throw std::logic_error("Config: \"" + key + "\" is not " + TypeName(typeIndex));
  }
  return found->second;
}

Config::Value& Config::FindMutable(const std::string& key, std::size_t typeIndex) {
  // Casting const away is valid because this method runs on a non-const Config; it lets both kinds
  // of access share the checks in Find.
  return const_cast<Value&>(std::as_const(*this).Find(key, typeIndex));
}

bool Config::GetBool(const std::string& key) const { return std::get<bool>(Find(key, kBool)); }
int Config::GetInt(const std::string& key) const { return std::get<int>(Find(key, kInt)); }
double Config::GetDouble(const std::string& key) const { return std::get<double>(Find(key, kDouble)); }
std::string Config::GetString(const std::string& key) const { return std::get<std::string>(Find(key, kString)); }

// The lookup has already confirmed the alternative, so the assignment replaces the value and
// leaves the variant's index as it was. The other setters work the same way.
void Config::SetBool(const std::string& key, bool value) { FindMutable(key, kBool) = value; }
void Config::SetInt(const std::string& key, int value) { FindMutable(key, kInt) = value; }
void Config::SetDouble(const std::string& key, double value) { FindMutable(key, kDouble) = value; }
void Config::SetString(const std::string& key, const std::string& value) { FindMutable(key, kString) = value; }

void Config::UseDefaults() {
  for (const auto& definition : mDefinitions) mValues[definition.key] = definition.defaultValue;
}

void Config::LogDefaultsUsed() const {
  // Walks the definitions, not the current values, so the lines come out in definition order and
  // hold nothing read from the file.
  for (const auto& definition : mDefinitions) {
    Log::Info("Config: using the default " + definition.key + " = " + Describe(definition.defaultValue));
  }
}

int Config::LineOfOffset(const std::string& text, std::size_t byteOffset) {
  const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(byteOffset, text.size()));
  return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

std::string Config::ParseErrorReason(const std::string& what) {
  const size_t start = what.find("syntax error");
  // Drops the library's prefix with its exception id and position. "... column 5: syntax error
  // while parsing value - invalid literal; last read: 'abc'" becomes "syntax error while parsing
  // value - invalid literal". A message without the marker is kept from its start.
  std::string reason = start != std::string::npos ? what.substr(start) : what;
  const size_t echo = reason.find("; last read:");
  // Erases to the end of the string, so anything that follows the echoed text goes as well.
  if (echo != std::string::npos) reason.erase(echo);
  return reason;
}

bool Config::Load(const std::filesystem::path& path) {
  // Done first so that each early return below leaves a complete set of defaults.
  UseDefaults();
  const std::string file = path.string();
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    Log::Info("Config: " + file + " not found; using the defaults");
    // A missing file counts as success; false is kept for a file that is there but unusable.
    return true;
  }
  const std::optional<std::string> text = AtomicFile::Read(path);
  if (!text) {
    Log::Error("Config: cannot read " + file + "; using the defaults");
    LogDefaultsUsed();
    return false;
  }

  nlohmann::json document;
  // parse_error derives from json::exception, so its handler has to stay first or the general one
  // would take syntax errors too.
  try {
    document = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& parseError) {
    // `byte` counts from 1 and points at the character that broke the parse.
    const std::size_t offset = parseError.byte > 0 ? parseError.byte - 1 : 0;
    Log::Error("Config: " + file + " line " + std::to_string(LineOfOffset(*text, offset)) +
               ": not valid JSON (" + ParseErrorReason(parseError.what()) + "); using the defaults");
    LogDefaultsUsed();
    return false;
  } catch (const nlohmann::json::exception& error) {
    // A number beyond any type (1e999) is refused after the syntax is read;
    // the message quotes the number, which finds its line.
    const std::string what = error.what();
    const size_t open = what.find('\''), close = what.rfind('\'');
    const size_t at = open != std::string::npos && close > open ? text->find(what.substr(open + 1, close - open - 1))
                                                                 : std::string::npos;
    Log::Error("Config: " + file + " line " + std::to_string(LineOfOffset(*text, at == std::string::npos ? 0 : at)) +
               ": a number is out of range; using the defaults");
    LogDefaultsUsed();
    return false;
  }
  // Valid JSON such as [1, 2] or 42 parses without an exception but has no keys to apply.
  if (!document.is_object()) {
    Log::Error("Config: " + file + " line 1: the settings must be one JSON object; using the defaults");
    LogDefaultsUsed();
    return false;
  }

  for (const auto& [key, value] : document.items()) {
    const auto found = mValues.find(key);
    if (found == mValues.end()) {
      Log::Warning("Config: unknown key \"" + key + "\" in " + file + " (ignored)");
      continue;
    }
    // The wrong value itself is not logged: it may be a secret in the wrong place.
    std::optional<Value> converted = Convert(value, found->second.index());
    if (!converted) {
      // found->second still holds the default here, because the values were reset above and a
      // parsed object holds each key once.
      Log::Warning("Config: \"" + key + "\" in " + file + " should be " + TypeName(found->second.index()) +
                   ", not " + value.type_name() + "; keeping the default " + Describe(found->second));
      continue;
    }
    if (const auto range = mRanges.find(key); range != mRanges.end()) {
      const double number = std::get<double>(*converted);
      // Both bounds are allowed values: with a range of 1 to 60, 60 is stored and 60.5 keeps the
      // default.
      if (!(range->second.minimum <= number && number <= range->second.maximum)) {
        Log::Warning("Config: \"" + key + "\" in " + file + " should be a number from " +
                     Describe(range->second.minimum) + " to " + Describe(range->second.maximum) +
                     "; keeping the default " + Describe(found->second));
        continue;
      }
    }
    // Convert was given this setting's own index, so the new value has the same alternative and
    // later getter calls still match.
    found->second = std::move(*converted);
  }
  Log::Info("Config: loaded " + file);
  // Skipped entries do not turn the result into false; they only leave warnings in the log.
  return true;
}

// Call this once per Config and before Load. A second call throws on the first key, and without it
// these keys would be ignored in the file and throw when read.
void DefineEngineSettings(Config& config) {
  config.DefineString("device_model", "Desktop", "The device model the game reports (ads are switched off by model)");
  config.DefineBool("network_reachable", true, "Whether the game believes it has a network connection");
  config.DefineBool("development_build", true, "Development build: extra logging and test ad units");
  config.DefineString("log_file", "", "Also write the log to this file (\"\" = no file log)");
  config.DefineInt("http_timeout_seconds", 20, "Longest time an HTTP request may take, in seconds");
  config.DefineInt("window_width", 540, "Width of the desktop window at start, in points (portrait by default)");
  config.DefineInt("window_height", 960, "Height of the desktop window at start, in points");
  config.DefineString("language", "", "Start in this language (\"English\", \"Hindi\"; \"\" = the stored choice)");
}

}  // namespace engine
