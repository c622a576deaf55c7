#pragma once
// The game's fonts by name, opened once from the packaged "Fonts/" folder:
// "NotoSans-Regular" and "NotoSans-Bold" for Latin text (shaped by HarfBuzz
// when SDL_ttf has it), "TrivoraDevaDisplay-Regular" and "-Bold" for Hindi texts that
// were converted to the Krutidev layout. An empty or unknown name uses the
// default font. One open font per file; its size is set per use.

#include <string>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlFonts {
 public:
  static constexpr const char* kDefaultFont = "NotoSans-Regular";

  SdlFonts() = default;
  ~SdlFonts();
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  // The font at a size in pixels; nullptr when even the default font
  // cannot be opened.
  TTF_Font* Get(const std::string& fontName, int pixelSize);

 private:
  TTF_Font* Open(const std::string& fontName);

  std::unordered_map<std::string, TTF_Font*> mFonts;  // nullptr: could not be opened
  bool mInitialised = false;
};

}  // namespace engine
