/*
 * Builds random strings by drawing each character independently from an alphabet, which is all the
 * two public functions differ in.
 */
#include "services/RandomIdentifier.h"

#include <random>
#include <string_view>

namespace services {
namespace {

std::string FromAlphabet(std::string_view alphabet, std::size_t length) {
  std::random_device source;
  // Both bounds are inclusive: ten digits give picks 0 to 9. The alphabet must not be empty, or
  // size() - 1 wraps around.
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string text;
  text.reserve(length);
  for (std::size_t i = 0; i < length; ++i) text.push_back(alphabet[pick(source)]);
  return text;
}

}  // namespace

std::string MakeRandomIdentifier(std::size_t length) {
  return FromAlphabet("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", length);
}

std::string MakeRandomDigits(std::size_t length) { return FromAlphabet("0123456789", length); }

}  // namespace services
