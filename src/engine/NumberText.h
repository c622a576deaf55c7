#pragma once
// The shortest decimal text that reads back as the same number, written as
// std::to_chars writes it ("0.1", "61.5", "100", "1e+20"). Standard
// libraries without floating-point to_chars (the browser build's) get the
// same text from printf.

#include <string>

namespace engine {

std::string ShortestText(float value);
std::string ShortestText(double value);

// The printf way, whatever the library has; `asFloat`: the shortest text
// that reads back as the same float. Public for the tests.
std::string ShortestTextByPrintf(double value, bool asFloat);

}  // namespace engine
