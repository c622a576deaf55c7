#pragma once
// What the cloud clients share for their REST addresses: %-encoding of path
// and query components. The requests themselves go through engine::Http.

#include <string>
#include <string_view>

namespace services {

class RestClient {
 public:
  // %-encodes a query or path component.
  static std::string Escape(std::string_view text);
};

}  // namespace services
