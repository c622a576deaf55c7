#pragma once
// The Krutidev conversions of the texts shown lately, so that a Hindi text
// drawn again and again (every frame, or each time a screen opens) is
// converted once. The conversion is a pure function of the text, so a
// remembered result never goes stale, whatever the language or screen.
//
// Bounded in texts and in bytes: when either bound is passed, the text used
// longest ago is forgotten first. A text that changes every frame (a running
// clock) therefore only pushes out its own older values and texts no longer
// shown, never a text that is still drawn every frame. A text longer than the
// byte bound is converted and not kept.
//
// Main thread only, like the lookups that use it (Translation).

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

class UnicodeToKrutidevCache {
 public:
  static constexpr std::size_t kMaxTexts = 256;
  static constexpr std::size_t kMaxBytes = 64 * 1024;  // texts and their conversions, UTF-8

  explicit UnicodeToKrutidevCache(std::size_t maxTexts = kMaxTexts, std::size_t maxBytes = kMaxBytes);
  UnicodeToKrutidevCache(const UnicodeToKrutidevCache&) = delete;
  UnicodeToKrutidevCache& operator=(const UnicodeToKrutidevCache&) = delete;

  // UnicodeToKrutidev::UnicodeToKrutiDev(unicode), from memory when the text
  // was converted lately.
  std::string UnicodeToKrutiDev(const std::string& unicode);

  std::size_t texts() const { return mEntries.size(); }
  std::size_t bytes() const { return mBytes; }
  // How many texts were asked for, and how many of them were really
  // converted (not found in memory), so far.
  std::size_t lookups() const { return mLookups; }
  std::size_t conversions() const { return mConversions; }

  // The one the game's translation lookups share (a SingleInstance).
  static UnicodeToKrutidevCache& Shared();

 private:
  struct Entry {
    std::string unicode;
    std::string converted;
  };
  void ForgetOldestWhileOverBounds();

  std::size_t mMaxTexts;
  std::size_t mMaxBytes;
  std::list<Entry> mEntries;  // the one used last first
  // Keys view the entries' own text, which a list node keeps in place.
  std::unordered_map<std::string_view, std::list<Entry>::iterator> mIndex;
  std::size_t mBytes = 0;
  std::size_t mLookups = 0;
  std::size_t mConversions = 0;
};
