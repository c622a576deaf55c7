#pragma once
// The translation lookup every text key and map place name goes through: the
// localization layer's text in the current language (the key itself when it
// has none), converted for the Krutidev display font when that language is
// Hindi. Also the two small reads of the stored choices that go with it:
// setting the language from "USER_SELECTED_LANGUAGE" and telling whether
// "MUTE_MUSIC" is on.
//
// GameController's getLocaleSpecificTranslation, setLocale and isMusicMuted
// call these; components that keep their own copy of the lookup can use a
// Translation of their own. Hindi conversions go through a cache
// (UnicodeToKrutidevCache), so a text looked up every frame is converted once.

#include <string>

#include "content/ContentStoredSettings.h"
#include "core/SoundSettings.h"

class UnicodeToKrutidevCache;

namespace engine {
class Localization;
class Settings;
}  // namespace engine

class Translation {
 public:
  // The keys of the two stored choices it reads.
  static constexpr const char* kUserSelectedLanguageKey = ContentStoredSettings::kUserSelectedLanguage.key();
  static constexpr const char* kMuteMusicKey = SoundSettings::kMuteMusic.key();

  // Reads the game's shared localization layer and settings store at every
  // call, so a store reopened for another data folder is the one used, and
  // converts through the shared cache.
  Translation() = default;
  // Reads the given ones (tests); all must outlive this object. Without a
  // cache, the shared one.
  Translation(engine::Localization& localization, engine::Settings& settings, UnicodeToKrutidevCache* cache = nullptr);

  std::string getLocaleSpecificTranslation(const std::string& key) const;
  // Hindi when "USER_SELECTED_LANGUAGE" is non-zero, English otherwise.
  void setLocale() const;
  // Only a stored 1 mutes; any other value plays music.
  bool isMusicMuted() const;

 private:
  engine::Localization& LocalizationLayer() const;
  engine::Settings& SettingsStore() const;
  UnicodeToKrutidevCache& Conversions() const;

  engine::Localization* mLocalization = nullptr;  // null: the shared one
  engine::Settings* mSettings = nullptr;          // null: the shared one
  UnicodeToKrutidevCache* mCache = nullptr;       // null: the shared one
};
