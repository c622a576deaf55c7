#pragma once
// The localization layer: the current language by name ("English" or
// "Hindi") and the translation of a text key from that language's table, a
// flat JSON object of key to text in "<folder>/<Language>.json" (the folder
// is assets/localization unless set). A key without a text comes back as
// the key itself.

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Localization {
 public:
  static constexpr const char* kEnglish = "English";
  static constexpr const char* kHindi = "Hindi";

  using LanguageChangedListener = std::function<void(const std::string& language)>;
  using ListenerId = int;

  // Starts in English, with the packaged tables.
  Localization();

  // The game's localization layer (a SingleInstance).
  static Localization& Shared();

  // Switches to a known language and tells the listeners if it changed. An
  // unknown name is warned about and English is used instead. Returns
  // whether the requested language is now current.
  bool SetLanguage(const std::string& language);
  std::string Language() const;
  static bool IsKnownLanguage(std::string_view language);

  // The current language's text for `key`, or `key` when there is none.
  std::string Translate(const std::string& key) const;

  // Where the tables are read from (tests); tables already read are dropped.
  void SetTableFolder(const std::filesystem::path& folder);
  std::filesystem::path TableFolder() const;

  // Listeners run on the calling thread (the main thread) after the change.
  ListenerId AddLanguageChangedListener(LanguageChangedListener listener);
  void RemoveLanguageChangedListener(ListenerId id);

 private:
  using Table = std::map<std::string, std::string, std::less<>>;

  void ChangeLanguage(const std::string& language);
  const Table& TableLocked() const;
  Table ReadTable(const std::string& language) const;

  mutable std::mutex mMutex;
  std::string mLanguage = kEnglish;
  std::optional<std::filesystem::path> mTableFolder;  // unset: the packaged folder
  mutable std::optional<Table> mTable;                // the current language's, read on first use
  std::vector<std::pair<ListenerId, LanguageChangedListener>> mListeners;
  ListenerId mNextListenerId = 1;
};

}  // namespace engine
