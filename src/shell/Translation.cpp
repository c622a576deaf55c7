/*
 * Looks up display texts and applies the stored language. Each helper at the end picks the object
 * given at construction or, where that pointer is null, the shared one, anew on every call.
 */
#include "shell/Translation.h"

#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "shell/UnicodeToKrutidevCache.h"

// Only addresses are kept, so the objects passed in must outlive this one.
Translation::Translation(engine::Localization& localization, engine::Settings& settings, UnicodeToKrutidevCache* cache)
    : mLocalization(&localization), mSettings(&settings), mCache(cache) {}

std::string Translation::getLocaleSpecificTranslation(const std::string& key) const {
  engine::Localization& localization = LocalizationLayer();
  std::string text = localization.Translate(key);
  // The result depends on the language at the time of the call, so Hindi text must be fetched
  // again after a switch, not reused.
  if (localization.Language() == engine::Localization::kHindi) text = Conversions().UnicodeToKrutiDev(text);
  return text;
}

void Translation::setLocale() const {
  // 0 gives English and any other value Hindi, so the dropdown's 1 selects Hindi.
  if (ContentStoredSettings::kUserSelectedLanguage.Get(SettingsStore()) != 0) {
    LocalizationLayer().SetLanguage(engine::Localization::kHindi);
    return;
  }
  engine::Log::Info("We are using English localization settings ");
  LocalizationLayer().SetLanguage(engine::Localization::kEnglish);
}

bool Translation::isMusicMuted() const { return SoundSettings::kMuteMusic.Get(SettingsStore()) == 1; }

engine::Localization& Translation::LocalizationLayer() const {
  return mLocalization != nullptr ? *mLocalization : engine::Localization::Shared();
}

engine::Settings& Translation::SettingsStore() const {
  return mSettings != nullptr ? *mSettings : engine::Settings::Shared();
}

UnicodeToKrutidevCache& Translation::Conversions() const {
  return mCache != nullptr ? *mCache : UnicodeToKrutidevCache::Shared();
}
