#pragma once
// The key-value settings store for small settings and one-time flags
// ("MUTE_MUSIC", "PUZZLE_BEST_TIME", ...). Values are integers, floats or
// strings; a key keeps the type it was set with, and reading it as another
// type gives the caller's default. The store is one JSON object in
// "settings.json" in the data folder, rewritten atomically on every change,
// so a crash never loses more than the change being written.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Settings {
 public:
  static constexpr const char* kFileName = "settings.json";

  // Loads `file`: missing is an empty store; unreadable JSON is logged and
  // moved aside (to "<file>.corrupt", numbered if taken) and the store starts
  // empty; temporary files of an interrupted write are never read. A file
  // that is there but cannot be read (an I/O error, a folder in its place)
  // is logged and never written over: the store keeps its values in memory
  // for the run. A number beyond the range of its type is logged and
  // brought to the nearest value of it (99999999999 becomes 2147483647).
  explicit Settings(std::filesystem::path file);

  // The game's store (a SingleInstance), in the data folder, opened on
  // first use; forgetting it (SingleInstance<Settings>::Forget(), or the
  // reset of them all) makes the next call open the file again, as a new
  // start of the game does.
  static Settings& Shared();

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

  void SetInt(const std::string& key, int value);
  // Not-a-number and infinities are refused with a warning (JSON has no
  // spelling for them).
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  // Brings a stored integer (or float) into [min, max] when it lies outside,
  // as a settings.json edited by hand or written by another program may
  // have it: logged as a warning and written back. An absent key, or one of
  // the other type, is left alone. True when the value was changed.
  bool ClampInt(const std::string& key, int min, int max);
  bool ClampFloat(const std::string& key, float min, float max);

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  const std::filesystem::path& File() const { return mFile; }

 private:
  void Load();
  void MoveAside(const std::string& reason);
  void Store(const std::string& key, nlohmann::json value);
  void WriteLocked() const;

  std::filesystem::path mFile;
  mutable std::mutex mMutex;
  // Integers as JSON integers, floats as JSON floats, strings as strings:
  // the JSON type is the key's type.
  nlohmann::json mValues = nlohmann::json::object();
  bool mFileUnreadable = false;            // the file could not be read at start: never write it
  mutable bool mToldKeptInMemory = false;  // the first change not written has said so
};

}  // namespace engine
