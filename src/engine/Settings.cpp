#include "engine/Settings.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/AtomicFile.h"
#include "engine/Config.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/NumberText.h"

namespace engine {
namespace {

struct SharedSettings {
  std::mutex mutex;
  std::unique_ptr<Settings> store;
};

SharedSettings& SharedState() {
  static SharedSettings shared;
  return shared;
}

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

// The shortest decimal that reads back as the same float, so that the file
// says 0.1 rather than 0.10000000149011612.
double ShortestDecimal(float value) { return std::strtod(ShortestText(value).c_str(), nullptr); }

}  // namespace

Settings::Settings(std::filesystem::path file) : mFile(std::move(file)) { Load(); }

Settings& Settings::Shared() {
  SharedSettings& shared = SharedState();
  std::lock_guard lock(shared.mutex);
  if (!shared.store) shared.store = std::make_unique<Settings>(DataFolder::PathFor(kFileName));
  return *shared.store;
}

void Settings::ResetShared() {
  SharedSettings& shared = SharedState();
  std::lock_guard lock(shared.mutex);
  shared.store.reset();
}

void Settings::Load() {
  const std::optional<std::string> text = AtomicFile::Read(mFile);
  if (!text) return;  // no file yet (or unreadable, already logged): an empty store
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& error) {  // bad syntax, or a number beyond any type (1e999)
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
    } else if (FitsFloat(value)) {
      mValues[key] = ShortestDecimal(value.get<float>());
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
  std::error_code error;
  if (mFile.has_parent_path()) std::filesystem::create_directories(mFile.parent_path(), error);
  // A failed write is logged by AtomicFile; the value stays in memory for
  // this run and the next change tries again.
  AtomicFile::Write(mFile, mValues.dump(2) + "\n");
}

}  // namespace engine
