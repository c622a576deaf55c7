#pragma once
// The font the translated texts are drawn with while the language is Hindi
// (they hold Krutidev codes then), in a regular and a bold cut.

#include <string>

struct HindiDisplayFont {
  static constexpr const char* kHindiDisplayFont = "TrivoraDevaDisplay-Regular";
  // Its bold cut, for the texts whose Latin font is bold (headings, buttons).
  static constexpr const char* kHindiDisplayFontBold = "TrivoraDevaDisplay-Bold";
  // The display font that matches a text's Latin font: bold for a bold one.
  static const char* HindiDisplayFontFor(const std::string& latinFont) {
    return latinFont.ends_with("-Bold") ? kHindiDisplayFontBold : kHindiDisplayFont;
  }
  // Either cut of the display font.
  static bool IsHindiDisplayFont(const std::string& fontName) {
    return fontName == kHindiDisplayFont || fontName == kHindiDisplayFontBold;
  }
};
