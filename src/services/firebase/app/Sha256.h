#pragma once
// SHA-256 (FIPS 180-4) of a byte string: the embedded services derive
// stable identifiers from it where the cloud service would hand out the same
// one every time (an account per provider identity).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace services {

class Sha256 {
 public:
  using Digest = std::array<std::uint8_t, 32>;

  static Digest Of(std::string_view bytes);
  // The digest as 64 lower-case hexadecimal digits.
  static std::string HexOf(std::string_view bytes);
};

}  // namespace services
