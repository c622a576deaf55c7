/*
 * Puts a key's translation on a Text and picks the matching font. Enabling refreshes first and
 * then subscribes to language changes; disabling unsubscribes, so a disabled caption keeps its old
 * text until it is enabled or Refresh is called directly.
 */
#include "shell/LocalizedText.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "shell/HindiDisplayFont.h"

LocalizedText::LocalizedText(std::string key) : mKey(std::move(key)) {}

void LocalizedText::SetKey(std::string key) {
  mKey = std::move(key);
  if (isActiveAndEnabled()) Refresh();
}

void LocalizedText::Refresh() {
  engine::Text* text = gameObject().GetComponent<engine::Text>();
  if (!text) {
    engine::Log::Warning("LocalizedText: no Text on " + gameObject().name() + " for the key " + mKey);
    return;
  }
  text->SetText(mTranslation.getLocaleSpecificTranslation(mKey));
  UseDisplayFont(*text, IsHindiShown(), mLatinFont);
}

void LocalizedText::UseDisplayFont(engine::Text& text, bool krutidev, std::optional<std::string>& latinFont) {
  if (krutidev) {
    // Saved only on the first switch: on a second Hindi refresh fontName() would already give the
    // display font, and the Latin one would be lost.
    if (!latinFont) latinFont = text.fontName();
    text.SetFontName(HindiDisplayFont::HindiDisplayFontFor(*latinFont));
  } else if (latinFont) {
    text.SetFontName(std::move(*latinFont));
    latinFont.reset();
  }
}

bool LocalizedText::IsHindiShown() { return engine::Localization::Shared().Language() == engine::Localization::kHindi; }

void LocalizedText::OnEnable() {
  // The language may have changed while this caption was hidden.
  Refresh();
  mListening = std::make_shared<int>(0);
  mListener = engine::Localization::Shared().AddLanguageChangedListener(
      [this, listening = std::weak_ptr<int>(mListening)](const std::string&) {
        if (!listening.expired()) Refresh();
      });
}

void LocalizedText::OnDisable() { StopListening(); }

void LocalizedText::StopListening() {
  // Dropping the only strong reference expires the listener's weak pointer, so a late call returns
  // before it touches this caption.
  mListening.reset();
  if (mListener == 0) return;
  engine::Localization::Shared().RemoveLanguageChangedListener(mListener);
  mListener = 0;
}
