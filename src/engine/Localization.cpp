/*
 * Holds the current language and a lazily read table of its texts, with one mutex over both and
 * over the listener list. Changing the language or the folder only drops the table; the next
 * Translate reads the new one. File trouble is logged and leaves an empty table, so callers get
 * their keys back and see no error.
 */
#include "engine/Localization.h"

#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/Config.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SingleInstance.h"

namespace engine {

Localization::Localization() = default;

Localization& Localization::Shared() { return SingleInstance<Localization>::Get(); }

bool Localization::IsKnownLanguage(std::string_view language) { return language == kEnglish || language == kHindi; }

bool Localization::SetLanguage(const std::string& language) {
  if (!IsKnownLanguage(language)) {
    Log::Warning("Localization: unknown language \"" + language + "\"; using " + kEnglish);
    // This is a real switch: if Hindi was current, the listeners are told about English.
    ChangeLanguage(kEnglish);
    return false;
  }
  ChangeLanguage(language);
  return true;
}

void Localization::ChangeLanguage(const std::string& language) {
  std::vector<LanguageChangedListener> toNotify;
  {
    std::lock_guard lock(mMutex);
    if (mLanguage == language) return;
    mLanguage = language;
    mTable.reset();
    // Copies are called after the lock is released, so a listener removed by an earlier one in the
    // same round still runs this time.
    for (const auto& entry : mListeners) toNotify.push_back(entry.second);
  }
  // Outside the lock: a listener may translate, or add and remove listeners.
  for (const auto& listener : toNotify) listener(language);
}

std::string Localization::Language() const {
  std::lock_guard lock(mMutex);
  return mLanguage;
}

// The first call after a change reads the file while holding the lock, so other threads wait for
// it.
std::string Localization::Translate(const std::string& key) const {
  std::lock_guard lock(mMutex);
  const Table& table = TableLocked();
  const auto found = table.find(key);
  return found != table.end() ? found->second : key;
}

void Localization::SetTableFolder(const std::filesystem::path& folder) {
  std::lock_guard lock(mMutex);
  mTableFolder = folder;
  // Listeners are not told about a new folder; texts already shown stay until they are translated
  // again.
  mTable.reset();
}

std::filesystem::path Localization::TableFolder() const {
  std::lock_guard lock(mMutex);
  return mTableFolder ? *mTableFolder : Resources::AssetRoot() / "localization";
}

Localization::ListenerId Localization::AddLanguageChangedListener(LanguageChangedListener listener) {
  std::lock_guard lock(mMutex);
  // Ids only count up, so a removed listener's id is not handed to a later one.
  const ListenerId id = mNextListenerId++;
  mListeners.emplace_back(id, std::move(listener));
  return id;
}

void Localization::RemoveLanguageChangedListener(ListenerId id) {
  std::lock_guard lock(mMutex);
  std::erase_if(mListeners, [id](const auto& entry) { return entry.first == id; });
}

// The caller must hold mMutex, and may use the reference only while holding it. An empty table
// from a failed read is kept too, so the failure is logged once and not for every key.
const Localization::Table& Localization::TableLocked() const {
  if (!mTable) mTable = ReadTable(mLanguage);
  return *mTable;
}

Localization::Table Localization::ReadTable(const std::string& language) const {
  // Repeats the choice made in TableFolder because calling that here would lock mMutex a second
  // time, and the mutex is not recursive.
  const std::filesystem::path folder = mTableFolder ? *mTableFolder : Resources::AssetRoot() / "localization";
  const std::filesystem::path file = folder / (language + ".json");
  Table table;
  const std::optional<std::string> text = AtomicFile::Read(file);
  if (!text) {
    Log::Warning("Localization: no table " + file.string() + "; keys show as themselves");
    return table;
  }
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& error) {  // bad syntax, or a number beyond any type (1e999)
    Log::Error("Localization: " + file.string() + " is not valid JSON (" + Config::ParseErrorReason(error.what()) +
               "); keys show as themselves");
    return table;
  }
  if (!document.is_object()) {
    Log::Error("Localization: " + file.string() + " is not a JSON object of texts; keys show as themselves");
    return table;
  }
  for (const auto& [key, value] : document.items()) {
    if (value.is_string()) {
      table.emplace(key, value.get<std::string>());
    } else {
      Log::Warning("Localization: \"" + key + "\" in " + file.string() + " is not a text (ignored)");
    }
  }
  return table;
}

}  // namespace engine
