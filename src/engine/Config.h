#pragma once
// The configuration file ("trivora.json" in the data folder, or the file
// given with `--config FILE`): one flat JSON object of deployment settings.
// Every setting is defined with its type, default and a one-line
// description before the file is loaded; each layer adds its own with a
// Define...Settings(Config&) function. A missing file means all defaults;
// a malformed file is reported with its line and all defaults are used; an
// unknown key or a value of the wrong type is warned about and skipped.

#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Config {
 public:
  static constexpr const char* kFileName = "trivora.json";

  using Value = std::variant<bool, int, double, std::string>;

  struct Definition {
    std::string key;
    Value defaultValue;
    std::string description;
  };

  // Defining a key twice is a programming error (std::logic_error).
  void DefineBool(const std::string& key, bool defaultValue, const std::string& description);
  void DefineInt(const std::string& key, int defaultValue, const std::string& description);
  void DefineDouble(const std::string& key, double defaultValue, const std::string& description);
  // A number the game turns into a duration or a count: a file value outside
  // [minimum, maximum] is warned about and the default kept, so that 1e300
  // seconds never reaches a conversion to whole milliseconds or seconds.
  void DefineDouble(const std::string& key, double defaultValue, double minimum, double maximum,
                    const std::string& description);
  void DefineString(const std::string& key, const std::string& defaultValue, const std::string& description);

  // Resets every setting to its default, then applies the file. Returns
  // false when the file exists but could not be used at all.
  bool Load(const std::filesystem::path& path);

  // Reading a key that was never defined, or as another type than it was
  // defined with, is a programming error (std::logic_error).
  bool GetBool(const std::string& key) const;
  int GetInt(const std::string& key) const;
  double GetDouble(const std::string& key) const;
  std::string GetString(const std::string& key) const;

  // Command-line options and tests; the same type rules as the getters.
  void SetBool(const std::string& key, bool value);
  void SetInt(const std::string& key, int value);
  void SetDouble(const std::string& key, double value);
  void SetString(const std::string& key, const std::string& value);

  bool IsDefined(const std::string& key) const { return mValues.contains(key); }
  // In definition order, for `--help` and for documentation.
  const std::vector<Definition>& Definitions() const { return mDefinitions; }

  // The line (counted from 1) holding the byte at `byteOffset` (counted from
  // 0) of `text`; offsets past the end give the last line.
  static int LineOfOffset(const std::string& text, std::size_t byteOffset);
  // What a JSON parse error says went wrong, without the text it last read:
  // the log must not show the file's contents (they may hold a secret).
  static std::string ParseErrorReason(const std::string& what);

 private:
  void Define(const std::string& key, Value defaultValue, const std::string& description);
  const Value& Find(const std::string& key, std::size_t typeIndex) const;
  Value& FindMutable(const std::string& key, std::size_t typeIndex);
  void UseDefaults();
  void LogDefaultsUsed() const;

  struct Range {
    double minimum;
    double maximum;
  };

  std::vector<Definition> mDefinitions;
  std::map<std::string, Value> mValues;
  std::map<std::string, Range> mRanges;  // numbers with a valid range
};

// The engine's own settings: "device_model", "network_reachable",
// "development_build", "log_file", "http_timeout_seconds", "window_width",
// "window_height", "language".
void DefineEngineSettings(Config& config);

}  // namespace engine
