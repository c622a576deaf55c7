// Skipping the sign-in: an anonymous cloud account and the player
// "Anonymous", the mode selection screen, and the quiz's main menu with the
// player's details in English and in Hindi; and what the screen does when
// the anonymous sign-in cannot run.

#include "ControllerFlowFixture.h"
#include "content/Model.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "services/firebase/auth/FirebaseAuth.h"
#include "shell/UnicodeToKrutidev.h"

namespace {

// Ends in a slash so that a child's name can be appended. The tests wrap it in std::string first,
// because two C strings cannot be joined with a plus.
constexpr const char* kMenu = "Canvas/MainMenuUIPanel/";

TEST_F(ControllerFlowTest, SkippingMakesTheAnonymousPlayerAndShowsTheModeSelection) {
  StartGame();
  Click("SkipButton");
  ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
  EXPECT_EQ(Hub().mCurrentPlayerName, GameController::ANONYMOUS);
  EXPECT_TRUE(Hub().mFirebaseAuthenticationDone);
  ASSERT_TRUE(Hub().mFirebaseUser.has_value());
  EXPECT_TRUE(Hub().mFirebaseUser->isAnonymous);
  // Compares the controller's copy with the auth service's own current user, so the two cannot
  // drift apart unnoticed.
  EXPECT_EQ(Hub().mFirebaseUser, services::FirebaseAuth::DefaultInstance().CurrentUser());
  const Player* anonymous = Hub().model()->getPlayer(GameController::ANONYMOUS);
  ASSERT_NE(anonymous, nullptr);
  EXPECT_EQ(anonymous->mLevel, Player::Level::BEGINNER);
  EXPECT_TRUE(log.HasLine("signinCompletedListener"));  // the question bank's version check
  EXPECT_FALSE(IsActive("Canvas/SigninPanel/LoadingAnimation"));
  // Exactly one change follows the first screen, so a skip must raise the mode selection once and
  // nothing in between.
  EXPECT_EQ(WindowChanges(), (std::vector<int>{Value(Windows::SIGNIN_SCREEN), Value(Windows::MODE_SELECTION_SCREEN)}));
}

// Two starts on one data folder: the account id, the profile and its coins have to survive the
// restart, while the second skip must reuse them instead of adding to them.
TEST_F(ControllerFlowTest, SkippingAgainOnALaterStartKeepsTheCloudAccountAndAddsNoProfile) {
  StartGame();
  Click("SkipButton");
  ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
  const std::string firstUserId = Hub().mFirebaseUser->userId;
  // A mark for the second start. Reading 7 there means that the stored profile was used, and the
  // player count of 1 rules out a second one beside it.
  Hub().model()->SetGoldCoinCountOfPlayer(GameController::ANONYMOUS, 7);
  StartGame();
  // Cleared after the restart and just before the skip, since the capture still holds the first
  // start's lines, among them the one that must be absent below.
  log.sink().Clear();
  Click("SkipButton");
  ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
  EXPECT_EQ(Hub().mFirebaseUser->userId, firstUserId);
  EXPECT_EQ(Hub().mCurrentPlayerName, GameController::ANONYMOUS);
  EXPECT_EQ(Hub().model()->GetPlayerCount(), 1);
  EXPECT_EQ(Hub().model()->GetGoldCoinCountOfPlayer(GameController::ANONYMOUS), 7);
  EXPECT_FALSE(log.HasLine("signinCompletedListener"));
}

TEST_F(ControllerFlowTest, TheMainMenuShowsTheAnonymousPlayersDetails) {
  StartGame();
  Click("SkipButton");
  ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
  // The stored-score check answers from the database's thread and sets a
  // fresh device's first gems: let it land before changing the counts.
  ASSERT_TRUE(RunUntil([] { return engine::Settings::Shared().GetInt(GameController::FIRST_SIGNIN, 0) == 1; }));
  // The counts 12, 2 and 5 all differ, so a number shown in the wrong field is caught. The first
  // gem text has to show the BEGINNER count 2, the third the EXPERT count 5, and the second 0,
  // which is not set here.
  Hub().model()->SetGoldCoinCountOfPlayer(GameController::ANONYMOUS, 12);
  Hub().model()->SetGemStoneCountOfPlayer(GameController::ANONYMOUS, 2, Player::Level::BEGINNER);
  Hub().model()->SetGemStoneCountOfPlayer(GameController::ANONYMOUS, 5, Player::Level::EXPERT);
  // Seventy frames last a little longer than the slower panel slide of one second, at thirty
  // frames to half a second, so the menu has come to rest.
  Click("PlayQuizButton", 70);
  EXPECT_EQ(Hub().currentWindow(), Windows::MAIN_MENU);
  EXPECT_EQ(TextAt(std::string(kMenu) + "PlayerNameText").text(), "Anonymous");
  EXPECT_EQ(TextAt(std::string(kMenu) + "PlayerLevelText").text(), "Beginner");
  EXPECT_EQ(TextAt(std::string(kMenu) + "PlayerScoreText").text(), "12");
  EXPECT_EQ(TextAt(std::string(kMenu) + "Gem1ScoreText").text(), "2");
  EXPECT_EQ(TextAt(std::string(kMenu) + "Gem2ScoreText").text(), "0");
  EXPECT_EQ(TextAt(std::string(kMenu) + "Gem3ScoreText").text(), "5");
  EXPECT_FALSE(GameController::IsHindiDisplayFont(TextAt(std::string(kMenu) + "PlayerLevelText").fontName()));
  EXPECT_TRUE(log.HasLine("DownloadImage:AllocMem"));
  EXPECT_EQ(WindowChanges().back(), Value(Windows::MAIN_MENU));
  // Sign-in, mode selection and main menu: one raise for each screen, with none added by filling
  // in the player's details.
  EXPECT_EQ(WindowChanges().size(), 3u);
}

// The anonymous player's picture is a deployment setting: a picture at the
// address replaces the menu's own, none (or one that cannot be had) keeps it.
TEST_F(ControllerFlowTest, TheAnonymousPlayersPictureComesFromItsSetting) {
  // A file address lets the picture go through the normal download path without needing a network.
  const std::string heart = "file://" + std::string(TRIVORA_ASSET_DIR) + "/Resources/Sprites/Heart.png";
  const struct {
    const char* name;
    std::string address;
    bool replaced;
    // Kept apart from `replaced` because the first and last case both keep the built-in picture
    // and differ only in whether an error is logged.
    bool errorLogged;
  } cases[] = {
      {"no address", "", false, false},
      {"a packaged picture", heart, true, false},
      {"a missing file", "file://" + std::string(TRIVORA_ASSET_DIR) + "/no-such-picture.png", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StopGame();  // its services' threads write into the folder until they stop
    // Each case needs a fresh device. Otherwise the anonymous profile stored by the case before,
    // with its picture address, would still be there.
    std::filesystem::remove_all(mData);
    // An empty address passes no configuration at all, so that case runs on the defaults. Any
    // other address is pasted into the JSON as it stands and must therefore hold no quotes or
    // backslashes.
    StartGame(c.address.empty() ? "" : R"({"anonymous_picture_url": ")" + c.address + R"("})");
    engine::Image& avatar = *Find(std::string(kMenu) + "AvatarImage")->GetComponent<engine::Image>();
    // Taken before the menu is opened, as the reference for telling later whether the picture was
    // replaced.
    const auto builtIn = avatar.sprite();
    Click("SkipButton");
    ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
    // From here on the log holds only what opening the menu produces, so an error from the start
    // or the sign-in is not counted against the picture.
    log.sink().Clear();
    Click("PlayQuizButton");
    ASSERT_EQ(Hub().currentWindow(), Windows::MAIN_MENU);
    EXPECT_TRUE(log.HasLine("DownloadImage:AllocMem"));
    // Two steps are needed: the request has to finish first, and then a few frames have to run so
    // that its result can reach the image.
    engine::Http::Shared().WaitUntilIdle(std::chrono::seconds(5));
    RunFrames(3);
    EXPECT_EQ(Hub().model()->getPlayer(GameController::ANONYMOUS)->mPhoto_url, c.address);
    ASSERT_NE(avatar.sprite(), nullptr);
    EXPECT_EQ(avatar.sprite() != builtIn, c.replaced);
    if (c.replaced) {
      // A different sprite alone could be the wrong one. The texture name ties it to the address
      // that was configured.
      EXPECT_EQ(avatar.sprite()->textureName(), c.address);
    }
    // The error lines are collected instead of just counted, so that a failing case prints them.
    std::vector<std::string> errors;
    for (const auto& entry : log.sink().Entries())
      if (entry.level == engine::LogLevel::Error) errors.push_back(entry.line);
    EXPECT_EQ(!errors.empty(), c.errorLogged) << testing::PrintToString(errors);
  }
}

TEST_F(ControllerFlowTest, InHindiTheLevelIsShownConvertedInTheDisplayFont) {
  // Written before StartGame, which resets the single instances: the game gets the language from
  // the stored settings, as on a device where it was chosen earlier.
  StoreSetting(GameController::USER_SELECTED_LANGUAGE, GameController::HINDI);
  StartGame();
  Click("SkipButton");
  ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
  Click("PlayQuizButton");
  const engine::Text& level = TextAt(std::string(kMenu) + "PlayerLevelText");
  // The expected text comes from the same converter the game has, so this checks that the
  // conversion is applied, not that its result is correct.
  EXPECT_EQ(level.text(), UnicodeToKrutidev::UnicodeToKrutiDev("शुरुआती"));
  EXPECT_EQ(level.fontName(), GameController::kHindiDisplayFont);
  // The name is the player's own, not a translation: it keeps its font.
  EXPECT_EQ(TextAt(std::string(kMenu) + "PlayerNameText").text(), "Anonymous");
  EXPECT_FALSE(GameController::IsHindiDisplayFont(TextAt(std::string(kMenu) + "PlayerNameText").fontName()));
  // The dropdown's entry index and the stored language number are the same value, so the entries
  // have to stay in the order of those numbers.
  EXPECT_EQ(Find(std::string(kMenu) + "LanguageDropdown")->GetComponent<engine::Dropdown>()->value(),
            GameController::HINDI);
}

TEST_F(ControllerFlowTest, BackInEnglishTheLevelGetsItsOwnFontAgain) {
  StoreSetting(GameController::USER_SELECTED_LANGUAGE, GameController::HINDI);
  StartGame();
  Click("SkipButton");
  ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
  // Has to be read before the menu is opened, because opening it in Hindi switches this text to
  // the display font and its own font could no longer be read from it.
  const std::string latinFont = TextAt(std::string(kMenu) + "PlayerLevelText").fontName();
  Click("PlayQuizButton");
  engine::Localization::Shared().SetLanguage(engine::Localization::kEnglish);
  // Showing the menu again writes its texts in the new language. Both the text and the font must
  // change back, as plain English in the display font would be unreadable.
  Hub().showMainMenu();
  EXPECT_EQ(TextAt(std::string(kMenu) + "PlayerLevelText").text(), "Beginner");
  EXPECT_EQ(TextAt(std::string(kMenu) + "PlayerLevelText").fontName(), latinFont);
}

TEST_F(ControllerFlowTest, WithoutAProfileTheMainMenuShowsOnlyTheCoinsAndTheLanguage) {
  StartGame();
  // A leftover value, so that the "0" below proves that showMainMenu wrote the text and did not
  // just leave it alone.
  TextAt(std::string(kMenu) + "PlayerScoreText").SetText("old");
  Hub().showMainMenu();
  EXPECT_EQ(TextAt(std::string(kMenu) + "PlayerNameText").text(), "");
  EXPECT_EQ(TextAt(std::string(kMenu) + "PlayerScoreText").text(), "0");
  // Without a profile the picture step is not reached at all. With a profile this line is logged
  // even when the address is empty, as the picture test shows.
  EXPECT_FALSE(log.Contains("DownloadImage:AllocMem"));
  EXPECT_EQ(Hub().currentWindow(), Windows::MAIN_MENU);
}

TEST_F(ControllerFlowTest, SkippingWithoutNetworkShowsTheFailureAndStays) {
  StartGame(R"({"network_reachable": false})");
  Click("SkipButton");
  ASSERT_TRUE(RunUntilDialog());
  EXPECT_EQ(Hub().currentWindow(), Windows::SIGNIN_SCREEN);
  EXPECT_EQ(ShownDialog(), "Sign-in failed|Please check your internet connection and try again.");
  EXPECT_FALSE(Hub().mFirebaseAuthenticationDone);
  EXPECT_EQ(Hub().model()->GetPlayerCount(), 0);
  EXPECT_FALSE(IsActive("Canvas/SigninPanel/LoadingAnimation"));
  // Still only the first screen's raise: a failed skip must not show the sign-in screen a second
  // time.
  EXPECT_EQ(WindowChanges().size(), 1u);
  // Once the network is back, skipping works.
  Click("DialogOkButton");
  // Changed in the running game instead of through a restart, so the same controller has to
  // recover from its failed attempt.
  engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  Click("SkipButton");
  ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
  // An empty string means that the dialog is hidden, so the earlier failure message must not come
  // back after the successful skip.
  EXPECT_EQ(ShownDialog(), "");
}

TEST_F(ControllerFlowTest, InHindiTheFailureDialogIsConvertedAndInTheDisplayFont) {
  StoreSetting(GameController::USER_SELECTED_LANGUAGE, GameController::HINDI);
  StartGame(R"({"network_reachable": false})");
  Click("SkipButton");
  ASSERT_TRUE(RunUntilDialog());
  // The reference stays valid for the second dialog, which reuses the same text object. That is
  // why its font has to be set back and would otherwise carry over.
  const engine::Text& title = TextAt("DialogCanvas/DialogPanel/Window/DialogTitleText");
  EXPECT_EQ(title.text(), UnicodeToKrutidev::UnicodeToKrutiDev("साइन इन नहीं हो सका"));
  EXPECT_EQ(title.fontName(), GameController::kHindiDisplayFontBold);
  // A dialog with texts given as they are uses the texts' own fonts again.
  Hub().ShowInfoDialog("SIGN-IN TO GOOGLE PLAY GAMES", "To view your achievements");
  EXPECT_FALSE(GameController::IsHindiDisplayFont(title.fontName()));
}

}  // namespace
