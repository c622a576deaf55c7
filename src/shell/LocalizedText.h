#pragma once
// A text that follows the language. It holds a translation key and shows the
// key's translation on the Text of its object (the game's lookup: the
// current language's text, or the key itself when there is none, converted
// for the Krutidev display font in Hindi) each time it is enabled and at
// every language change while it is enabled. While the language is Hindi the
// Text is drawn in the display font, otherwise in the Latin font it had
// before: Krutidev codes are Latin-1 characters that only the display font
// draws as Devanagari.
//
// Button captions and screen titles carry one (app/scene/UiKit attaches it),
// so that a scene built in one language reads right in the other after the
// menu's language switch. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Localization.h"
#include "shell/Translation.h"

namespace engine {
class Text;
}

class LocalizedText : public engine::Component {
 public:
  explicit LocalizedText(std::string key);

  const std::string& key() const { return mKey; }
  // Shows another key's translation from now on (at once on a live object).
  void SetKey(std::string key);
  // Shows the key's translation in the current language now, enabled or not
  // (the scene builder calls it so that a caption on a hidden screen is right
  // before it is first shown).
  void Refresh();

  // The display-font rule every translated text follows: `krutidev` text in
  // the Hindi display font, remembering the font it had in `latinFont`; other
  // text back in the remembered font (and `latinFont` cleared). A text that
  // was never switched keeps its font.
  static void UseDisplayFont(engine::Text& text, bool krutidev, std::optional<std::string>& latinFont);
  static bool IsHindiShown();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StopListening();

  std::string mKey;
  Translation mTranslation;                        // the shared localization layer
  std::optional<std::string> mLatinFont;           // set while the display font is on
  engine::Localization::ListenerId mListener = 0;  // 0: not listening
  // Watched by the language listener: the layer may still call a listener
  // copied just before this caption stopped listening.
  std::shared_ptr<int> mListening;
};
