// The real game started in Hindi: every button caption, screen title and
// fixed label the scene makes from a text key shows that key's Hindi text converted for the
// display font, in the display font, on every screen (shown or waiting off
// screen) and on each dialog once it is shown; switching to English brings
// back the English texts in their own font.

#include <algorithm>
#include <string>
#include <vector>

#include "app/scene/UiKit.h"
#include "engine/Utf8.h"
#include "engine/ui/Button.h"
#include "sdl/GameScreens.h"
#include "shell/LocalizedText.h"
#include "shell/UnicodeToKrutidev.h"
#include "shell/UnicodeToKrutidevCache.h"
#include "shell/controller/ControllerFlowFixture.h"

namespace {

using engine::Localization;

// Buttons whose caption is not a text key: the developer's test button says "Test".
const std::vector<std::string> kButtonsWithoutKey = {"TestButton"};
// Labels that say a fixed text of the game (the ones the game rewrites, such
// as the player's level, are translated by the game itself).
const std::vector<std::string> kLabelsFromKeys = {"SigninBodyText", "NoScoresYetText", "TimeCaption"};

bool IsListed(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names)
    if (n == name) return true;
  return false;
}

bool HoldsDevanagari(const std::string& text) {
  for (const char32_t c : engine::Utf8Decode(text))
    if (c >= 0x0900 && c <= 0x097F) return true;
  return false;
}

// The captions of the scene's buttons, title ribbons and fixed labels,
// hidden ones included.
struct Caption {
  std::string owner;  // the button, ribbon or label
  engine::Text* text;
  LocalizedText* localized;
  bool isLabel = false;  // a label keeps its own style's font in English
};

class LocalizedSceneTest : public ControllerFlowTest {
 protected:
  std::vector<Caption> Captions() const {
    std::vector<Caption> captions;
    mEngine->world().ForEachObject(
        [&captions](engine::GameObject& object) {
          engine::GameObject* caption = nullptr;
          if (object.GetComponent<engine::Button>()) caption = object.FindChild("Text");
          if (object.name() == "TitleRibbon") caption = object.FindChild("TitleText");
          const bool isLabel = IsListed(kLabelsFromKeys, object.name());
          if (isLabel) caption = &object;
          if (!caption || !caption->GetComponent<engine::Text>()) return;
          captions.push_back({object.name(), caption->GetComponent<engine::Text>(),
                              caption->GetComponent<LocalizedText>(), isLabel});
        },
        true);
    return captions;
  }

  // The dialogs wait inactive, so their captions catch up when shown, as
  // the game shows them: activated over the screen.
  void ShowDialogs() {
    for (const std::string& dialog : game_screens::DialogNames())
      ASSERT_TRUE(game_screens::ShowDialog(mEngine->world(), dialog)) << dialog;
  }

  // The key's text in `language` as the game shows it, looked up on a
  // localization layer of its own so that the game's captions do not move.
  static std::string Shown(const std::string& language, const std::string& key) {
    engine::Localization tables;
    tables.SetLanguage(language);
    return Translation(tables, engine::Settings::Shared()).getLocaleSpecificTranslation(key);
  }
  static bool HindiHasText(const std::string& key) {
    engine::Localization hindi;
    hindi.SetLanguage(Localization::kHindi);
    return hindi.Translate(key) != key;
  }
};

TEST_F(LocalizedSceneTest, InHindiEveryCaptionIsConvertedAndInTheDisplayFont) {
  StoreSetting(GameController::USER_SELECTED_LANGUAGE, GameController::HINDI);
  StartGame();
  ASSERT_EQ(Localization::Shared().Language(), Localization::kHindi);
  ShowDialogs();
  const std::vector<Caption> captions = Captions();
  ASSERT_GE(captions.size(), 20u) << "the scene's buttons and titles";
  EXPECT_EQ(std::count_if(captions.begin(), captions.end(), [](const Caption& c) { return c.isLabel; }),
            static_cast<long>(kLabelsFromKeys.size()))
      << "every listed label is in the scene";
  for (const Caption& c : captions) {
    SCOPED_TRACE(c.owner + ": " + c.text->text());
    if (IsListed(kButtonsWithoutKey, c.owner)) {
      EXPECT_EQ(c.localized, nullptr);
      continue;
    }
    ASSERT_NE(c.localized, nullptr) << "a caption that stays in the language it was made in";
    // Bold captions and titles in the bold cut, the labels' regular text in the regular one.
    EXPECT_EQ(c.text->fontName(),
              c.isLabel ? GameController::kHindiDisplayFont : GameController::kHindiDisplayFontBold);
    EXPECT_EQ(c.text->text(), Shown(Localization::kHindi, c.localized->key()));
    EXPECT_FALSE(HoldsDevanagari(c.text->text())) << "Devanagari the display font cannot draw";
    if (HindiHasText(c.localized->key())) {
      EXPECT_NE(c.text->text(), Shown(Localization::kEnglish, c.localized->key()));
    }
  }
}

TEST_F(LocalizedSceneTest, SwitchingToEnglishBringsBackTheEnglishCaptionsInTheirFont) {
  StoreSetting(GameController::USER_SELECTED_LANGUAGE, GameController::HINDI);
  StartGame();
  ShowDialogs();
  Localization::Shared().SetLanguage(Localization::kEnglish);
  for (const Caption& c : Captions()) {
    if (!c.localized) continue;
    SCOPED_TRACE(c.owner);
    EXPECT_EQ(c.text->text(), Shown(Localization::kEnglish, c.localized->key()));
    if (c.isLabel) {
      EXPECT_FALSE(GameController::IsHindiDisplayFont(c.text->fontName()));
    } else {
      EXPECT_EQ(c.text->fontName(), app::ui::kFontBold);
    }
  }
}

TEST_F(LocalizedSceneTest, AGameStartedInEnglishShowsHindiAfterTheSwitch) {
  StartGame();
  const std::vector<Caption> captions = Captions();
  for (const Caption& c : captions) {
    if (!c.localized) continue;
    SCOPED_TRACE(c.owner);
    EXPECT_EQ(c.text->text(), Shown(Localization::kEnglish, c.localized->key()));
    EXPECT_FALSE(GameController::IsHindiDisplayFont(c.text->fontName()));
  }
  Localization::Shared().SetLanguage(Localization::kHindi);
  ShowDialogs();
  for (const Caption& c : captions) {
    if (!c.localized) continue;
    SCOPED_TRACE(c.owner);
    EXPECT_EQ(c.text->text(), Shown(Localization::kHindi, c.localized->key()));
    EXPECT_EQ(c.text->fontName(),
              c.isLabel ? GameController::kHindiDisplayFont : GameController::kHindiDisplayFontBold);
  }
}

// The captions are looked up again at every language switch and whenever a
// screen shows; in Hindi they come from the conversions kept, and frames
// that show the same screens convert nothing.
TEST_F(LocalizedSceneTest, CaptionsShownAgainInHindiAreNotConvertedAgain) {
  StoreSetting(GameController::USER_SELECTED_LANGUAGE, GameController::HINDI);
  StartGame();
  ShowDialogs();
  const UnicodeToKrutidevCache& conversions = UnicodeToKrutidevCache::Shared();
  const std::size_t afterStart = conversions.conversions();
  RunFrames(300);
  EXPECT_EQ(conversions.conversions(), afterStart) << "frames of the same screens";
  const std::size_t lookupsBefore = conversions.lookups();
  Localization::Shared().SetLanguage(Localization::kEnglish);
  Localization::Shared().SetLanguage(Localization::kHindi);
  EXPECT_GE(conversions.lookups() - lookupsBefore, Captions().size() / 2) << "the captions looked up again";
  EXPECT_EQ(conversions.conversions(), afterStart) << "back in Hindi";
  for (const Caption& c : Captions()) {
    if (!c.localized) continue;
    SCOPED_TRACE(c.owner);
    EXPECT_EQ(c.text->text(), Shown(Localization::kHindi, c.localized->key()));
  }
}

}  // namespace
