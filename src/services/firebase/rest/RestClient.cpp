/*
 * Percent-encodes text byte by byte for use as one URL component, so a slash or an ampersand is
 * escaped too.
 */
#include "services/firebase/rest/RestClient.h"

namespace services {

std::string RestClient::Escape(std::string_view text) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '_' || byte == '.' || byte == '~';
    if (plain) {
      escaped.push_back(c);
    } else {
      escaped.push_back('%');
      // High four bits first, then the low four: a space, 0x20, becomes %20.
      escaped.push_back(kHex[byte >> 4]);
      escaped.push_back(kHex[byte & 0x0f]);
    }
  }
  return escaped;
}

}  // namespace services
