#pragma once
// How the puzzle writes times: one way on every screen, "01:15" (minutes
// and seconds, at least two digits each; an hour and more counts on in
// minutes, "63:45"), the stopwatch included; and a float in the log as the
// shortest decimal that reads back to the same value ("83.4", "60").

#include <string>

namespace puzzle_text {

// "{0:00}:{1:00}" of the whole seconds: 75.9 s -> "01:15", 3725 s -> "62:05".
std::string MinutesAndSeconds(float seconds);
// The stopwatch's text, as MinutesAndSeconds: 0 h 3 m 7 s -> "03:07", 1 h 3 m 45 s -> "63:45".
std::string Stopwatch(int hours, int minutes, int seconds);
std::string Decimal(float value);
// A time written for the Hindi display font, where ':' and '-' are codes of
// Devanagari forms: the same digits with the font's own colon (U+2236) and
// hyphen ('&') codes, so "--:--" and "01:15" read as they do in Latin.
std::string ForHindiDisplayFont(const std::string& time);

}  // namespace puzzle_text
