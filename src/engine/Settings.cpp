#include "engine/Settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/AtomicFile.h"
#include "engine/Config.h"
#include "engine/DataFolder.h"
#include "engine/JsonNumbers.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/SingleInstance.h"

namespace engine {
namespace {

bool FitsInt(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
  if (!value.is_number_integer()) return false;
  const auto number = value.get<std::int64_t>();
  return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

bool FitsFloat(const nlohmann::json& value) {
  if (!value.is_number_float()) return false;
  const double number = value.get<double>();
  return std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max();
}

// An integer beyond the 32 bits of a stored integer, brought to the nearest end.
int NearestInt(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return std::numeric_limits<int>::max();
  return value.get<std::int64_t>() < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}

// The shortest decimal that reads back as the same float, so that the file
// says 0.1 rather than 0.10000000149011612.
double ShortestDecimal(float value) { return std::strtod(ShortestText(value).c_str(), nullptr); }

}  // namespace

Settings::Settings(std::filesystem::path file) : mFile(std::move(file)) { Load(); }

Settings& Settings::Shared() {
  return SingleInstance<Settings>::Get([] { return std::make_unique<Settings>(DataFolder::PathFor(kFileName)); });
}

void Settings::Load() {
  const AtomicFile::ReadResult file = AtomicFile::ReadWhole(mFile);
  if (file.outcome == AtomicFile::ReadResult::Outcome::Missing) return;  // no file yet: an empty store
  if (file.unreadable()) {
    // Whatever the file holds (first-time flags, best times, achievement
    // steps) stays there for a later start; this run keeps its settings in
    // memory.
    mFileUnreadable = true;
    Log::Error("Settings: " + mFile.string() + " is there but cannot be read (" + file.reason +
               "); playing on with settings in memory and leaving the file as it is");
    return;
  }
  nlohmann::json document;
  try {
    // A number beyond a double (1e999) is capped, and then clamped below
    // like any other number out of its type's range.
    document = nlohmann::json::parse(JsonNumbers::CapOverflowingNumbers(file.contents));
  } catch (const nlohmann::json::exception& error) {  // bad syntax
    MoveAside(Config::ParseErrorReason(error.what()));
    return;
  }
  if (!document.is_object()) {
    MoveAside("the top level is not an object");
    return;
  }
  for (auto& [key, value] : document.items()) {
    if (FitsInt(value)) {
      mValues[key] = value.get<int>();
    } else if (value.is_number_integer()) {
      const int nearest = NearestInt(value);
      Log::Warning("Settings: \"" + key + "\" in " + mFile.string() + " is out of range (" + value.dump() +
                   "); using " + std::to_string(nearest));
      mValues[key] = nearest;
    } else if (FitsFloat(value)) {
      mValues[key] = ShortestDecimal(value.get<float>());
    } else if (value.is_number_float()) {
      // Finite (the parser refuses the others) but beyond a float.
      const float nearest =
          value.get<double>() < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
      Log::Warning("Settings: \"" + key + "\" in " + mFile.string() + " is out of range (" + value.dump() +
                   "); using " + nlohmann::json(ShortestDecimal(nearest)).dump());
      mValues[key] = ShortestDecimal(nearest);
    } else if (value.is_string()) {
      mValues[key] = value;
    } else {
      Log::Warning("Settings: ignoring \"" + key + "\" in " + mFile.string() + ": not an integer, float or string");
    }
  }
}

void Settings::MoveAside(const std::string& reason) {
  std::filesystem::path aside = mFile;
  aside += ".corrupt";
  std::error_code error;
  for (int number = 1; std::filesystem::exists(aside, error); ++number) {
    aside = mFile;
    aside += ".corrupt-" + std::to_string(number);
  }
  std::filesystem::rename(mFile, aside, error);
  if (error) {
    // Keep the damaged file where it is; the first change will then replace
    // it, which is logged here so the loss is never silent.
    Log::Error("Settings: " + mFile.string() + " is not valid (" + reason + ") and could not be moved aside (" +
               error.message() + "); starting with empty settings");
    return;
  }
  Log::Error("Settings: " + mFile.string() + " is not valid (" + reason + "); moved it to " + aside.string() +
             " and started with empty settings");
}

int Settings::GetInt(const std::string& key, int defaultValue) const {
  std::lock_guard lock(mMutex);
  const auto found = mValues.find(key);
  return found != mValues.end() && found->is_number_integer() ? found->get<int>() : defaultValue;
}

float Settings::GetFloat(const std::string& key, float defaultValue) const {
  std::lock_guard lock(mMutex);
  const auto found = mValues.find(key);
  return found != mValues.end() && found->is_number_float() ? found->get<float>() : defaultValue;
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
  std::lock_guard lock(mMutex);
  const auto found = mValues.find(key);
  return found != mValues.end() && found->is_string() ? found->get<std::string>() : defaultValue;
}

void Settings::SetInt(const std::string& key, int value) { Store(key, value); }

void Settings::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    Log::Warning("Settings: refusing a non-finite value for \"" + key + "\"");
    return;
  }
  Store(key, ShortestDecimal(value));
}

void Settings::SetString(const std::string& key, const std::string& value) { Store(key, value); }

bool Settings::ClampInt(const std::string& key, int min, int max) {
  std::lock_guard lock(mMutex);
  const auto found = mValues.find(key);
  if (found == mValues.end() || !found->is_number_integer()) return false;
  const int value = found->get<int>();
  const int clamped = std::clamp(value, min, max);
  if (clamped == value) return false;
  Log::Warning("Settings: \"" + key + "\" = " + std::to_string(value) + " is out of its range " + std::to_string(min) +
               " .. " + std::to_string(max) + "; using " + std::to_string(clamped));
  *found = clamped;
  WriteLocked();
  return true;
}

bool Settings::ClampFloat(const std::string& key, float min, float max) {
  std::lock_guard lock(mMutex);
  const auto found = mValues.find(key);
  if (found == mValues.end() || !found->is_number_float()) return false;
  const float value = found->get<float>();
  const float clamped = std::clamp(value, min, max);
  if (clamped == value) return false;
  Log::Warning("Settings: \"" + key + "\" = " + found->dump() + " is out of its range " +
               nlohmann::json(ShortestDecimal(min)).dump() + " .. " + nlohmann::json(ShortestDecimal(max)).dump() +
               "; using " + nlohmann::json(ShortestDecimal(clamped)).dump());
  *found = ShortestDecimal(clamped);
  WriteLocked();
  return true;
}

bool Settings::HasKey(const std::string& key) const {
  std::lock_guard lock(mMutex);
  return mValues.contains(key);
}

void Settings::DeleteKey(const std::string& key) {
  std::lock_guard lock(mMutex);
  if (mValues.erase(key) > 0) WriteLocked();
}

void Settings::DeleteAll() {
  std::lock_guard lock(mMutex);
  mValues = nlohmann::json::object();
  WriteLocked();
}

void Settings::Store(const std::string& key, nlohmann::json value) {
  std::lock_guard lock(mMutex);
  const auto found = mValues.find(key);
  // An unchanged value costs no disk write (the game sets some flags every frame).
  if (found != mValues.end() && *found == value && found->type() == value.type()) return;
  mValues[key] = std::move(value);
  WriteLocked();
}

void Settings::WriteLocked() const {
  if (mFileUnreadable) {
    if (!mToldKeptInMemory)
      Log::Warning("Settings: " + mFile.string() +
                   " could not be read at start; changes are kept in memory only and the file is left as it is");
    mToldKeptInMemory = true;
    return;
  }
  std::error_code error;
  if (mFile.has_parent_path()) std::filesystem::create_directories(mFile.parent_path(), error);
  // A failed write is logged by AtomicFile; the value stays in memory for
  // this run and the next change tries again.
  AtomicFile::Write(mFile, mValues.dump(2) + "\n");
}

}  // namespace engine
