/*
 * Spells values for the ad log, leaving number formatting to the engine's shortest-text function.
 */
#include "ads/AdLogText.h"

#include "engine/NumberText.h"

namespace AdLogText {

const char* Bool(bool value) { return value ? "True" : "False"; }
std::string Number(double value) { return engine::ShortestText(value); }
std::string Number(float value) { return engine::ShortestText(value); }

}  // namespace AdLogText
