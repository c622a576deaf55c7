#pragma once
// The stored settings the question banks depend on: the player's language
// (which bank is read; the translations and the hints follow it too) and
// the version of the downloaded banks.

#include "engine/StoredSetting.h"

struct ContentStoredSettings {
  // 0 English; any other value Hindi.
  static constexpr engine::StoredSetting<int> kUserSelectedLanguage{"USER_SELECTED_LANGUAGE", 0};
  // The version of the question banks stored in the data folder; 0: the
  // packaged ones.
  static constexpr engine::StoredSetting<int> kQuestionBankVersion{"version", 0};
};
