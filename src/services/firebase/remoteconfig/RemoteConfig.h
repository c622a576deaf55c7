#pragma once
// The remote configuration service: in-app defaults, a fetch of the values
// the game's operators publish, their activation, and typed reads. The
// three steps are asynchronous and complete on the main thread (completed,
// cancelled, or faulted with an error); reads are immediate and only see
// activated values (or the defaults where the active set has no value).
//
// Main thread only: every operation and every completion.

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "services/Task.h"
#include "services/firebase/remoteconfig/RemoteConfigValue.h"

namespace services {

// An in-app default: a boolean, a whole number, a number or a text.
using RemoteConfigDefault = std::variant<bool, std::int64_t, double, std::string>;
using RemoteConfigDefaults = std::map<std::string, RemoteConfigDefault>;

// Codes of faulted steps (TaskResult::errorCode).
enum class RemoteConfigError {
  NoNetwork = 1,    // the device has no network connection
  Transfer = 2,     // the document could not be read (HTTP error, missing file, refused connection)
  BadDocument = 3,  // the body is not a JSON object of keys
};

class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;

  // Replaces the in-app defaults.
  virtual void SetDefaultsAsync(const RemoteConfigDefaults& defaults, TaskCallback<NoValue> done) = 0;
  // Fetches the published values; they take effect only when activated.
  virtual void FetchAsync(TaskCallback<NoValue> done) = 0;
  // Makes the last fetched values the active ones. The value says whether a
  // fetched set was waiting (false: nothing new to activate).
  virtual void ActivateAsync(TaskCallback<bool> done) = 0;
  // The active value of a key (see RemoteConfigValue for the conversions).
  virtual RemoteConfigValue GetValue(const std::string& key) const = 0;

  bool GetBoolean(const std::string& key) const { return GetValue(key).BooleanValue(); }
  std::int64_t GetLong(const std::string& key) const { return GetValue(key).LongValue(); }
  std::string GetString(const std::string& key) const { return GetValue(key).StringValue(); }

  // The service the game talks to: the one installed by the application
  // (not owned), or else an embedded one with no address, whose defaults
  // always apply.
  static RemoteConfig& DefaultInstance();
  static void SetDefaultInstance(RemoteConfig* instance);
};

}  // namespace services
