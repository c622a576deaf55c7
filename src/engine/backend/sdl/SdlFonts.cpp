/*
 * Opens fonts on first use, keeps them by requested name and sets their size at each request. Get
 * turns an empty name into the default and passes it to Open. Open answers from the map if it can;
 * otherwise it starts SDL_ttf when needed and loads the file, turning to the default font when
 * that fails.
 */
#include "engine/backend/sdl/SdlFonts.h"

#include <SDL_ttf.h>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace {

// Fonts open at this size and are resized per text, pixels.
constexpr int kOpeningPixelSize = 32;

// "NotoSans-Bold" becomes "Fonts/NotoSans-Bold.ttf", while "Fonts/A.otf" stays as it is. The
// endings are matched in lower case, so "A.TTF" becomes "Fonts/A.TTF.ttf".
std::string FontFileName(const std::string& fontName) {
  const std::string name = fontName.empty() ? SdlFonts::kDefaultFont : fontName;
  const bool hasExtension = name.size() > 4 && (name.ends_with(".ttf") || name.ends_with(".otf"));
  const bool hasFolder = name.starts_with("Fonts/");
  return (hasFolder ? "" : "Fonts/") + name + (hasExtension ? "" : ".ttf");
}

}  // namespace

SdlFonts::~SdlFonts() {
  for (auto& entry : mFonts)
    if (entry.second) TTF_CloseFont(entry.second);
  mFonts.clear();
  if (mInitialised) TTF_Quit();
}

TTF_Font* SdlFonts::Open(const std::string& fontName) {
  if (const auto it = mFonts.find(fontName); it != mFonts.end()) return it->second;
  if (!mInitialised) {
    // A failed start leaves no map entry, so the next request tries again.
    if (TTF_Init() != 0) {
      Log::Error(std::string("SdlFonts: cannot start SDL_ttf: ") + TTF_GetError());
      return nullptr;
    }
    mInitialised = true;
    int major = 0, minor = 0, patch = 0;
    TTF_GetHarfBuzzVersion(&major, &minor, &patch);
    Log::Info(major > 0 ? "SdlFonts: text shaped with HarfBuzz " + std::to_string(major) + "." + std::to_string(minor) +
                              "." + std::to_string(patch)
                        : std::string("SdlFonts: SDL_ttf has no HarfBuzz; text is not shaped"));
  }
  // Stays valid through the nested Open below: unordered_map references survive a rehash.
  TTF_Font*& font = mFonts[fontName];
  const std::string file = FontFileName(fontName);
  const auto path = Resources::IsSafeRelativePath(file) ? Resources::ResolvePath(file) : std::nullopt;
  if (path) font = TTF_OpenFont(path->string().c_str(), kOpeningPixelSize);
  if (!font) {
    Log::Warning("SdlFonts: cannot open the font '" + fontName + "' (" + file + "); using " + kDefaultFont);
    if (fontName != kDefaultFont) font = Open(kDefaultFont);
    return font;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  TTF_SetFontKerning(font, 1);
  TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
  return font;
}

TTF_Font* SdlFonts::Get(const std::string& fontName, int pixelSize) {
  TTF_Font* font = Open(fontName.empty() ? kDefaultFont : fontName);
  // The font object is shared, so this also resizes it for whoever got it earlier; measure or draw
  // before asking for another size.
  if (font) TTF_SetFontSize(font, pixelSize > 0 ? pixelSize : 1);
  return font;
}

}  // namespace engine
