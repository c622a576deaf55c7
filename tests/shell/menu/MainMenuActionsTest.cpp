// The quiz main menu's actions on the real game: the language dropdown,
// music, share, rate, achievements and quit, and the answers of the rating
// dialog. Links are recorded, never opened.

#include <gtest/gtest.h>

#include <string>

#include "engine/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "services/review/StoreListing.h"
#include "services/share/ClipboardShareSheet.h"
#include "shell/UnicodeToKrutidev.h"
#include "shell/controller/ControllerFlowFixture.h"
#include "content/Model.h"
#include "core/AudioManager.h"

namespace {

using engine::Localization;

// The trailing slash lets a child's name be appended directly. Wrap it in std::string first:
// adding a literal to this pointer would not compile.
constexpr const char* kMenu = "Canvas/MainMenuUIPanel/";

// Tells Unicode Hindi from text already converted for the display font, which has no code points
// in this block. It decodes first because a Devanagari letter takes three bytes in UTF-8: "हि" is
// U+0939 and U+093F, so the first one already gives true. Empty text gives false.
bool HoldsDevanagari(const std::string& text) {
  for (const char32_t c : engine::Utf8Decode(text))
    if (c >= 0x0900 && c <= 0x097F) return true;
  return false;
}

// Each test starts its own game through OpenMainMenu and then acts by clicks, by the dropdown's
// value or by calls on the hub. Delays are stepped in frames, so no test waits on the clock.
class MainMenuActionsTest : public ControllerFlowTest {
 protected:
  void SetUp() override {
    ControllerFlowTest::SetUp();
    engine::Application::SetUrlLaunchEnabled(false);
  }
  // Skips the sign-in and opens the quiz's main menu.
  void OpenMainMenu(const std::string& configJson = "") {
    StartGame(configJson);
    engine::Application::SetUrlLaunchEnabled(false);
    Click("SkipButton");
    // A failed ASSERT here leaves this helper but not the test that called it, which is why the
    // tests wrap the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
    // The stored score answers from the database's thread; let it land.
    ASSERT_TRUE(RunUntil([] { return engine::Settings::Shared().GetInt(GameController::FIRST_SIGNIN, 0) == 1; }));
    Click("PlayQuizButton", 70);
    ASSERT_EQ(Hub().currentWindow(), Windows::MAIN_MENU);
  }
  // Looked up anew at each call, so a test that stops one game and starts another does not keep a
  // dropdown of the old one. The menu must exist, since the result is dereferenced unchecked.
  engine::Dropdown& Languages() const {
    return *Find(std::string(kMenu) + "LanguageDropdown")->GetComponent<engine::Dropdown>();
  }
  // Returns a copy, so a name taken before a language switch can still be compared after the label
  // has changed.
  std::string MapLabelOf(const std::string& place) const {
    engine::GameObject* label = Find(place)->FindChild("Label");
    return label->FindChild("Text")->GetComponent<engine::Text>()->text();
  }
  // Runs the frames of `seconds` of game time (the headless frame is 1/60 s).
  void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

// Whichever language the game starts in and whichever is chosen, the button
// names the chosen language in its own script and font, and the open list
// names both so: a player who cannot read the other script still finds theirs.
TEST_F(MainMenuActionsTest, TheLanguageButtonAndListNameEachLanguageInItsOwnScript) {
  const std::string hindiName = UnicodeToKrutidev::UnicodeToKrutiDev("हिन्दी");
  // Covers both start languages with both choices. Where start and choice are equal, SetValue
  // changes nothing, so the caption must already be right from the start; the other two rows test
  // the switch itself.
  const struct {
    int startLanguage;
    int chosen;
    std::string caption;
    const char* font;
  } cases[] = {
      {GameController::ENGLISH, GameController::ENGLISH, "English", "NotoSans-Bold"},
      {GameController::ENGLISH, GameController::HINDI, hindiName, GameController::kHindiDisplayFontBold},
      {GameController::HINDI, GameController::HINDI, hindiName, GameController::kHindiDisplayFontBold},
      {GameController::HINDI, GameController::ENGLISH, "English", "NotoSans-Bold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("start " + std::to_string(c.startLanguage) + ", chosen " + std::to_string(c.chosen));
    // Stored before the game starts, because the start language is taken from this setting.
    StoreSetting(GameController::USER_SELECTED_LANGUAGE, c.startLanguage);
    ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
    Languages().SetValue(c.chosen);
    const engine::Text& caption = TextAt(std::string(kMenu) + "LanguageDropdown/Label");
    EXPECT_EQ(caption.text(), c.caption);
    EXPECT_EQ(caption.fontName(), c.font);
    // The order matters as well as the names: the language constants are passed to SetValue as
    // they are, so English has to stay first and Hindi second.
    ASSERT_EQ(Languages().options().size(), 2u);
    EXPECT_EQ(Languages().options()[0].text, "English");
    EXPECT_EQ(Languages().options()[0].fontName, "NotoSans-Bold");
    EXPECT_EQ(Languages().options()[1].text, hindiName);
    EXPECT_EQ(Languages().options()[1].fontName, GameController::kHindiDisplayFontBold);
    StopGame();
  }
}

TEST_F(MainMenuActionsTest, ChoosingHindiSwitchesTheBankTheTextsAndTheMapAndIsRemembered) {
  ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
  const std::string englishKerala = MapLabelOf("Kerala");
  // Drops the lines logged while starting, so the ones checked below come from the switch.
  log.sink().Clear();

  Languages().SetValue(GameController::HINDI);
  EXPECT_TRUE(log.HasLine("Using Hindi localization settings "));
  EXPECT_TRUE(log.Contains("quizData_Hindi.json")) << "the Hindi bank is loaded";
  EXPECT_TRUE(log.Contains("Hindi_Selected"));
  EXPECT_EQ(Localization::Shared().Language(), Localization::kHindi);
  // The default of -1 is neither language, so a setting that was never written fails here instead
  // of passing as one of them.
  EXPECT_EQ(engine::Settings::Shared().GetInt(GameController::USER_SELECTED_LANGUAGE, -1), GameController::HINDI);
  // Held by reference through both switches: the same object is read again after the return to
  // English, which shows that the label is rewritten in place.
  const engine::Text& level = TextAt(std::string(kMenu) + "PlayerLevelText");
  EXPECT_EQ(level.text(), UnicodeToKrutidev::UnicodeToKrutiDev("शुरुआती"));
  EXPECT_EQ(level.fontName(), GameController::kHindiDisplayFont);
  EXPECT_NE(MapLabelOf("Kerala"), englishKerala) << "the map's names follow the language";

  // The value it already has: nothing happens.
  log.sink().Clear();
  Languages().SetValue(GameController::HINDI);
  // These words occur in both the Hindi and the English line checked in this test, so their
  // absence rules out a switch in either direction. It needs the log cleared just before.
  EXPECT_FALSE(log.Contains("localization settings"));

  Languages().SetValue(GameController::ENGLISH);
  EXPECT_TRUE(log.HasLine("We are using English localization settings "));
  EXPECT_TRUE(log.Contains("English_Selected"));
  EXPECT_EQ(Localization::Shared().Language(), Localization::kEnglish);
  EXPECT_EQ(level.text(), "Beginner");
  EXPECT_EQ(MapLabelOf("Kerala"), englishKerala);
  EXPECT_EQ(engine::Settings::Shared().GetInt(GameController::USER_SELECTED_LANGUAGE, -1), GameController::ENGLISH);
}

TEST_F(MainMenuActionsTest, TheMusicButtonMutesAndUnmutesAndShowsWhichItIs) {
  ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
  AudioManager& sounds = AudioManager::getInstance();
  const engine::Image& picture = *Find(std::string(kMenu) + "MuteMusicButton")->GetComponent<engine::Image>();
  ASSERT_TRUE(sounds.isPlaying("Vareve_MainMenu"));
  // Kept from the unmuted state, so the second click can be shown to bring back this very picture
  // and not just a different one.
  const auto unmutedPicture = picture.sprite();

  Click("MuteMusicButton", 1);
  EXPECT_EQ(engine::Settings::Shared().GetInt(GameController::MUTE_MUSIC, -1), 1);
  EXPECT_FALSE(sounds.isPlaying("Vareve_MainMenu")) << "muting stops the music at once";
  EXPECT_NE(picture.sprite(), unmutedPicture);

  Click("MuteMusicButton", 1);
  EXPECT_EQ(engine::Settings::Shared().GetInt(GameController::MUTE_MUSIC, -1), 0);
  EXPECT_TRUE(sounds.isPlaying("Vareve_MainMenu"));
  EXPECT_EQ(picture.sprite(), unmutedPicture);
  // The log is not cleared between the clicks, so the count covers both: one line for muting and
  // one for unmuting.
  EXPECT_EQ(log.sink().CountContaining("MainMenuUI_AudioBtnClicked"), 2);
}

TEST_F(MainMenuActionsTest, ShareHandsOnTheInvitationInUnicodeAFifthOfASecondLater) {
  for (const int language : {GameController::ENGLISH, GameController::HINDI}) {
    SCOPED_TRACE(language == GameController::HINDI ? "Hindi" : "English");
    StoreSetting(GameController::USER_SELECTED_LANGUAGE, language);
    ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
    // Without this the Hindi pass could still see the English invitation copied in the first pass,
    // and the check for an empty text below would fail. Link launching is switched off again after
    // the reset.
    engine::Application::Reset();
    engine::Application::SetUrlLaunchEnabled(false);
    Click("ShareButton", 1);
    EXPECT_TRUE(log.Contains("MainMenuUI_ShareBtnClicked"));
    EXPECT_EQ(engine::Application::LastCopiedText(), "") << "not before the click has sounded";
    // 0.25 s gives 15 frames (0.25 * 60 + 0.5, cut to a whole number), just past the 12 frames of
    // a fifth of a second.
    RunSeconds(0.25f);
    const Localization& texts = Localization::Shared();
    // Expects the plain translation, not the one converted for the display font: the invitation is
    // read in other programs, where the converted codes would show as Latin gibberish.
    EXPECT_EQ(engine::Application::LastCopiedText(),
              services::ClipboardShareSheet::ClipboardText(texts.Translate("share_title"), texts.Translate("share_body")));
    // Checks both directions: the Hindi invitation must contain Devanagari and the English one
    // must not. A converted Hindi text would fail here.
    EXPECT_EQ(HoldsDevanagari(engine::Application::LastCopiedText()), language == GameController::HINDI);
  }
}

// A desktop has no share sheet to show: a short note says the invitation
// is on the clipboard, and goes again; with no clipboard it never claims so.
TEST_F(MainMenuActionsTest, AShareThatCopiedTheInvitationSaysSoForAMoment) {
  const std::string toast = std::string(kMenu) + "ShareToast";
  for (const bool clipboard : {true, false}) {
    SCOPED_TRACE(clipboard ? "with a clipboard" : "without a clipboard");
    ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
    // An empty writer means there is no clipboard; the lambda reports a successful copy without
    // touching the real one. Both branches name the type because a lambda and an empty writer have
    // no common type for the conditional.
    engine::Application::SetClipboardWriter(clipboard ? engine::Application::ClipboardWriter([](const std::string&) { return true; })
                                                      : engine::Application::ClipboardWriter());
    EXPECT_FALSE(IsActive(toast));
    Click("ShareButton", 1);
    RunSeconds(0.25f);
    EXPECT_EQ(IsActive(toast), clipboard);
    if (clipboard) {
      // Unlike the invitation, the note is drawn by the game, so it is compared with the text as
      // converted for display.
      EXPECT_EQ(Find(toast + "/Text")->GetComponent<engine::Text>()->text(),
                Hub().getLocaleSpecificTranslation("share_copied"));
    }
    // Counted from a moment when the note is already up, so the whole display time has passed by
    // the next check.
    RunSeconds(GameController::kShareToastSeconds);
    EXPECT_FALSE(IsActive(toast)) << "the note goes by itself";
    // The writer is shared by the whole process, so it is removed before the next pass or test.
    engine::Application::SetClipboardWriter(nullptr);
  }
}

TEST_F(MainMenuActionsTest, RateOpensTheGamesStorePage) {
  ASSERT_NO_FATAL_FAILURE(OpenMainMenu(R"({"store_package_id": "org.example.mapgame"})"));
  services::StoreListing::SetPackageId("org.example.mapgame");  // as the application applies it at start
  Click("RateButton", 1);
  EXPECT_EQ(engine::Application::LastOpenedURL(), "");
  RunSeconds(0.25f);
  EXPECT_EQ(engine::Application::LastOpenedURL(), "https://play.google.com/store/apps/details?id=org.example.mapgame");
  EXPECT_TRUE(log.Contains("RateBtnClicked"));
  // The package id is static and would otherwise carry over into later tests that ask for the
  // store page.
  services::StoreListing::Reset();
}

TEST_F(MainMenuActionsTest, AchievementsWithoutPlayGamesOfferTheSignInAndItsOkStartsIt) {
  ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
  Click("AchievementsButton", 1);
  EXPECT_EQ(ShownDialog(), "Sign in to Google Play Games|Sign in to view your achievements.");
  EXPECT_TRUE(log.Contains("achievement_btn_clicked"));

  // Cancel is tried first because it leaves the menu open, so the same button can bring the dialog
  // up again for the OK.
  Click("DialogCanvas/DialogPanel/Window/DialogCancelButton", 1);
  EXPECT_TRUE(log.HasLine("Doing nothing"));
  EXPECT_EQ(Hub().currentWindow(), Windows::MAIN_MENU);

  Click("AchievementsButton", 1);
  log.sink().Clear();
  Click("DialogCanvas/DialogPanel/Window/DialogOkButton", 1);
  EXPECT_EQ(Hub().currentWindow(), Windows::SIGNIN_SCREEN);
  // The Play Games sign-in starts at once: the skip button goes, the sign-in button is connecting.
  EXPECT_FALSE(IsActive("Canvas/SigninPanel/SkipButton"));
  EXPECT_FALSE(Find("Canvas/SigninPanel/SigninButton")->GetComponent<engine::Button>()->interactable());
}

TEST_F(MainMenuActionsTest, QuitEndsTheGame) {
  ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  Click("QuitButton", 1);
  // Quitting is recorded as a request, so the test process lives on to read it.
  EXPECT_TRUE(engine::Application::IsQuitRequested());
}

// The rating dialog, as the score screen's OK offers it: "yes" launches the
// store's review flow and returns to the mode selection a second later;
// "no" returns at once; a store without a review still returns.
TEST_F(MainMenuActionsTest, TheRatingAnswersReviewOrGoBackToTheModeSelection) {
  const struct {
    const char* name;
    std::string config;
    bool yes;
    bool storeOpened;
  } cases[] = {
      {"yes", "", true, true},
      {"yes, but the store has no review", R"({"review_available": false})", true, false},
      {"no", "", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(OpenMainMenu(c.config));
    // Forgets the page opened by the previous case; otherwise the second case, which expects none,
    // would still find the first one's address.
    engine::Application::Reset();
    engine::Application::SetUrlLaunchEnabled(false);
    log.sink().Clear();
    if (c.yes) {
      Hub().askRating();
      EXPECT_TRUE(log.Contains("UserLikesGame"));
      RunSeconds(0.5f);
      EXPECT_EQ(Hub().currentWindow(), Windows::MAIN_MENU) << "back only a second later";
      // 30 frames and then 36 make 66, or 1.1 s: the first check falls before the one-second
      // return and the next one after it.
      RunSeconds(0.6f);
    } else {
      // No frames are run on this path, so the window check below also proves that the return is
      // immediate.
      Hub().UserDislikesGame();
      EXPECT_TRUE(log.Contains("UserDislikesGame"));
    }
    EXPECT_EQ(Hub().currentWindow(), Windows::MODE_SELECTION_SCREEN);
    // Compared as two booleans, so a case that expects no store page fails if one was opened, just
    // as the first case fails if none was.
    EXPECT_EQ(engine::Application::LastOpenedURL() == services::StoreListing::PageUrl(), c.storeOpened);
  }
}

}  // namespace
