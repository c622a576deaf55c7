#include "ads/AdLogText.h"

#include <charconv>

namespace AdLogText {
namespace {

template <class T>
std::string Shortest(T value) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

}  // namespace

const char* Bool(bool value) { return value ? "True" : "False"; }
std::string Number(double value) { return Shortest(value); }
std::string Number(float value) { return Shortest(value); }

}  // namespace AdLogText
