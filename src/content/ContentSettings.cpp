/*
 * Keeps the question store's download addresses in one shared record. DefineContentSettings
 * registers the five keys with empty defaults, and ApplyConfig reads the same keys back and
 * replaces the whole record.
 */
#include "content/ContentSettings.h"

#include "engine/Config.h"

namespace {

constexpr const char* kVersionUrl = "questions_version_url";
constexpr const char* kEnglishTestUrl = "questions_english_test_url";
constexpr const char* kEnglishReleaseUrl = "questions_english_release_url";
constexpr const char* kHindiTestUrl = "questions_hindi_test_url";
constexpr const char* kHindiReleaseUrl = "questions_hindi_release_url";

// Main thread only, like every game store.
QuestionBankAddresses& Current() {
  // Built on the first call, so it is ready whatever order other statics are initialised in.
  static QuestionBankAddresses addresses;
  return addresses;
}

}  // namespace

void DefineContentSettings(engine::Config& config) {
  config.DefineString(kVersionUrl, "", "Address of the question files' version number (text); empty: no refresh");
  config.DefineString(kEnglishTestUrl, "", "English question file downloaded by development builds");
  config.DefineString(kEnglishReleaseUrl, "", "English question file downloaded by release builds");
  config.DefineString(kHindiTestUrl, "", "Hindi question file downloaded by development builds");
  config.DefineString(kHindiReleaseUrl, "", "Hindi question file downloaded by release builds");
}

void ContentSettings::ApplyConfig(const engine::Config& config) {
  // Filled by position: the order must match the fields of QuestionBankAddresses, as all are
  // strings and a swap would still compile.
  SetAddresses({config.GetString(kVersionUrl), config.GetString(kEnglishTestUrl), config.GetString(kEnglishReleaseUrl),
                config.GetString(kHindiTestUrl), config.GetString(kHindiReleaseUrl)});
}

// Refers to the live record, so a later SetAddresses or Reset shows through a kept reference.
const QuestionBankAddresses& ContentSettings::Addresses() { return Current(); }

void ContentSettings::SetAddresses(const QuestionBankAddresses& addresses) { Current() = addresses; }

void ContentSettings::Reset() { Current() = {}; }
