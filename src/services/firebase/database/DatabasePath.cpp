/*
 * Turns slash-separated text into a list of keys and back, checking keys on the way in. Parse cuts
 * the text and passes each non-empty segment to KeyProblem, which leaves the encoding to
 * IsValidUtf8. Parent and Child return changed copies and check nothing, so whoever gives Child a
 * plain string must have checked that key first.
 */
#include "services/firebase/database/DatabasePath.h"

namespace services {

std::string DatabasePath::KeyProblem(std::string_view key) {
  if (key.empty()) return "empty key";
  if (key.size() > kMaxKeyBytes) return "key longer than 768 bytes";
  if (!IsValidUtf8(key)) return "key is not UTF-8";
  // Looking at single bytes is enough: in UTF-8 the bytes of a multi-byte character are all 0x80
  // or above, so none can be mistaken for a character refused here.
  for (const char c : key) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return "control character in key";
    switch (c) {
      case '.':
      case '#':
      case '$':
      case '[':
      case ']':
      case '/':
        return std::string("'") + c + "' in key";
      default:
        break;
    }
  }
  return {};
}

bool DatabasePath::IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t codePoint = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      codePoint = lead & 0x07;
    } else {
      return false;
    }
    // A sequence cut short by the end of the text has to be caught before its continuation bytes
    // are read.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 = 0xE9.
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by sequence length. C0 AF decodes to 0x2F, but two bytes must encode at
    // least 0x80, so it is refused.
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
      return false;
    i += length;
  }
  return true;
}

std::optional<DatabasePath> DatabasePath::Parse(std::string_view text, std::string* reason) {
  DatabasePath path;
  std::size_t start = 0;
  // The end itself is a valid start: for "a/" the second round begins there, finds an empty
  // segment and stops. Empty text takes the same way and gives the root.
  while (start <= text.size()) {
    const std::size_t slash = text.find('/', start);
    const std::size_t end = slash == std::string_view::npos ? text.size() : slash;
    const std::string_view segment = text.substr(start, end - start);
    if (!segment.empty()) {
      const std::string problem = KeyProblem(segment);
      if (!problem.empty()) {
        if (reason) *reason = problem;
        return std::nullopt;
      }
      path.mKeys.emplace_back(segment);
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return path;
}

DatabasePath DatabasePath::Parent() const {
  DatabasePath parent = *this;
  // The root is its own parent.
  if (!parent.mKeys.empty()) parent.mKeys.pop_back();
  return parent;
}

DatabasePath DatabasePath::Child(const DatabasePath& relative) const {
  DatabasePath child = *this;
  child.mKeys.insert(child.mKeys.end(), relative.mKeys.begin(), relative.mKeys.end());
  return child;
}

DatabasePath DatabasePath::Child(const std::string& validKey) const {
  DatabasePath child = *this;
  child.mKeys.push_back(validKey);
  return child;
}

std::string DatabasePath::ToString() const {
  std::string text;
  for (const std::string& key : mKeys) {
    if (!text.empty()) text += '/';
    text += key;
  }
  return text;
}

}  // namespace services
