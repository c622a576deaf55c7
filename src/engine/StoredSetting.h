#pragma once
// One stored setting of the game, declared once where the feature that owns
// it lives: its key in "settings.json", its type, the value it reads as
// before anything is stored, and (for numbers the game counts with) the
// range a stored value must lie in:
//
//   static constexpr engine::StoredSetting<int> kFirstRound{"FIRST_ROUND", 0, {0, 1}};
//   if (kFirstRound.Get() == 0) ...;  kFirstRound.Set(1);
//
// Reads and writes go through a Settings store (the shared one unless one
// is given), so a declaration holds no value of its own. A value stored
// under the key with another type reads as the default, as Settings does.
// The key texts are what stored files hold: they never change once shipped.
// T is int, float or std::string.

#include <optional>
#include <string>
#include <type_traits>

namespace engine {

class Settings;

// The closed interval [min, max] a stored number must lie in.
template <class T>
struct StoredRange {
  T min;
  T max;
};

template <class T>
class StoredSetting {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string>,
                "the settings store holds integers, floats and strings");
  static constexpr bool kIsText = std::is_same_v<T, std::string>;

 public:
  // What the declaration holds of a value: text as a literal, numbers as they are.
  using Literal = std::conditional_t<kIsText, const char*, T>;

  // Any stored value is valid.
  constexpr StoredSetting(const char* key, Literal defaultValue) : mKey(key), mDefault(defaultValue) {}
  // A stored value outside `range` is brought into it at start (Clamp).
  // (Spelled with Literal, which is T for numbers, so that an explicit
  // instantiation for text compiles on every compiler.)
  constexpr StoredSetting(const char* key, Literal defaultValue, StoredRange<Literal> range) requires(!kIsText)
      : mKey(key), mDefault(defaultValue), mRange(range) {}

  constexpr const char* key() const { return mKey; }
  constexpr Literal defaultValue() const { return mDefault; }
  constexpr const std::optional<StoredRange<Literal>>& range() const { return mRange; }

  // The stored value, or the default when none of this type is stored.
  T Get() const;
  T Get(const Settings& settings) const;
  void Set(const T& value) const;
  void Set(Settings& settings, const T& value) const;

  // Brings a stored value outside the range into it (logged and written
  // back, see Settings::ClampInt). False when there is no range, nothing
  // is stored, or the value already lies in it.
  bool Clamp(Settings& settings) const;

 private:
  const char* mKey;
  Literal mDefault;
  std::optional<StoredRange<Literal>> mRange;
};

extern template class StoredSetting<int>;
extern template class StoredSetting<float>;
extern template class StoredSetting<std::string>;

}  // namespace engine
