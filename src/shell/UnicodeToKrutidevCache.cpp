/*
 * Looks each text up in an index over a list kept in order of use. A hit moves its entry to the
 * front; a miss converts, stores the result at the front and then trims from the back. List and
 * index change together, so each key has its entry.
 */
#include "shell/UnicodeToKrutidevCache.h"

#include "engine/SingleInstance.h"
#include "shell/UnicodeToKrutidev.h"

UnicodeToKrutidevCache::UnicodeToKrutidevCache(std::size_t maxTexts, std::size_t maxBytes)
    : mMaxTexts(maxTexts), mMaxBytes(maxBytes) {}

std::string UnicodeToKrutidevCache::UnicodeToKrutiDev(const std::string& unicode) {
  ++mLookups;
  if (const auto found = mIndex.find(unicode); found != mIndex.end()) {
    mEntries.splice(mEntries.begin(), mEntries, found->second);  // now the one used last
    return found->second->converted;
  }
  ++mConversions;
  std::string converted = UnicodeToKrutidev::UnicodeToKrutiDev(unicode);
  const std::size_t size = unicode.size() + converted.size();
  if (mMaxTexts == 0 || size > mMaxBytes) return converted;
  mEntries.push_front({unicode, converted});
  mIndex.emplace(mEntries.front().unicode, mEntries.begin());
  mBytes += size;
  ForgetOldestWhileOverBounds();
  return converted;
}

void UnicodeToKrutidevCache::ForgetOldestWhileOverBounds() {
  while (mEntries.size() > mMaxTexts || mBytes > mMaxBytes) {
    const Entry& oldest = mEntries.back();
    mBytes -= oldest.unicode.size() + oldest.converted.size();
    // The key views the entry's own string, so it must leave the index before pop_back frees that
    // string.
    mIndex.erase(oldest.unicode);
    mEntries.pop_back();
  }
}

UnicodeToKrutidevCache& UnicodeToKrutidevCache::Shared() {
  return engine::SingleInstance<UnicodeToKrutidevCache>::Get();
}
