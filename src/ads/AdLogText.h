#pragma once
// How the ad log lines spell values: booleans as "True" / "False", numbers
// in their shortest exact decimal form ("93312000", "0.5").

#include <string>

namespace AdLogText {

const char* Bool(bool value);
std::string Number(double value);
std::string Number(float value);

}  // namespace AdLogText
