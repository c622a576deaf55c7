/*
 * Carries a typed setting to and from the Settings store: the overloads without a store pass the
 * shared one on, and the others pick the integer, float or string call at compile time. The
 * template bodies are compiled here, so the three explicit instantiations at the end are what
 * other files link against.
 */
#include "engine/StoredSetting.h"

#include "engine/Settings.h"

namespace engine {

template <class T>
T StoredSetting<T>::Get() const {
  return Get(Settings::Shared());
}

template <class T>
T StoredSetting<T>::Get(const Settings& settings) const {
  if constexpr (std::is_same_v<T, int>) {
    return settings.GetInt(mKey, mDefault);
  } else if constexpr (std::is_same_v<T, float>) {
    return settings.GetFloat(mKey, mDefault);
  } else {
    return settings.GetString(mKey, mDefault);
  }
}

template <class T>
void StoredSetting<T>::Set(const T& value) const {
  Set(Settings::Shared(), value);
}

template <class T>
void StoredSetting<T>::Set(Settings& settings, const T& value) const {
  if constexpr (std::is_same_v<T, int>) {
    settings.SetInt(mKey, value);
  } else if constexpr (std::is_same_v<T, float>) {
    settings.SetFloat(mKey, value);
  } else {
    settings.SetString(mKey, value);
  }
}

template <class T>
bool StoredSetting<T>::Clamp(Settings& settings) const {
  // Without a range the store is not touched at all.
  if (!mRange) return false;
  if constexpr (std::is_same_v<T, int>) {
    return settings.ClampInt(mKey, mRange->min, mRange->max);
  } else if constexpr (std::is_same_v<T, float>) {
    return settings.ClampFloat(mKey, mRange->min, mRange->max);
  } else {
    // Text can have no range, so for it this branch only has to compile.
    return false;
  }
}

template class StoredSetting<int>;
template class StoredSetting<float>;
template class StoredSetting<std::string>;

}  // namespace engine
