// A puzzle from the mode selection screen to its end: the start in English
// with the first piece on offer, the stopwatch, the score screen with the
// best-time rule, OK and the end button back to the mode selection, and the
// music.

#include "PuzzleFlowFixture.h"
#include "engine/Localization.h"
#include "puzzle/PuzzleTimeText.h"
#include "shell/UnicodeToKrutidev.h"

namespace {

using Event = EventManager::_events;

// The tests click through the puzzle's screens and read the outcome from the hub's current window,
// the labels, the settings and the log.
class PuzzleScreensTest : public PuzzleFlowTest {
 protected:
  // Back to the mode selection, closing the interstitial house ad if one plays.
  void BackToModeSelection() {
    // The click comes before the window check and is repeated each time the condition is tried, so
    // an ad that opens late is closed too. Whether a click found its button is ignored, since
    // there may be no ad.
    ASSERT_TRUE(RunUntil([&] {
      engine::EventSystem::Current().Click("HouseAdCloseButton");
      return Hub().currentWindow() == Windows::MODE_SELECTION_SCREEN;
    }));
  }
  // Checks the window before each piece, so a puzzle that ends too early is reported with the
  // number of pieces placed by then. The window after the last piece is left to the caller. A
  // failed ASSERT leaves only this helper, and the calling test runs on.
  void PlaceAll() {
    for (int i = 0; i < Puzzle::kPieceCount; ++i) {
      ASSERT_EQ(Hub().currentWindow(), Windows::PUZZLE_SCREEN) << "after " << i << " pieces";
      PlaceOffered();
    }
  }
  // Stops at the first region that fails and does not say which one it was. With an empty list of
  // names the answer would be true.
  bool EveryRegionIs(const std::function<bool(const engine::SpriteRenderer&)>& holds) const {
    for (const std::string& name : Puzzle::getInstance().alphabeticList())
      if (!holds(RegionRenderer(name))) return false;
    return true;
  }
  std::string Text(const std::string& path) const { return TextAt(path).text(); }
};

TEST_F(PuzzleScreensTest, ThePuzzleButtonStartsAPuzzleInThePlayersLanguageWithTheFirstPieceOnOffer) {
  StartOnModeSelection({{GameController::USER_SELECTED_LANGUAGE, GameController::HINDI}});
  // Checked before the start as well as after it, so that the second check shows the start leaves
  // the language alone.
  ASSERT_EQ(engine::Localization::Shared().Language(), "Hindi");
  StartPuzzle();
  EXPECT_EQ(engine::Localization::Shared().Language(), "Hindi");
  const engine::Text& best = TextAt("Canvas/PuzzlePanel/BestTimePill/BestTimeText");
  // "सबसे अच्छा समय --:--" in the display font's codes, its colon and hyphens the font's own.
  EXPECT_EQ(best.text(), UnicodeToKrutidev::UnicodeToKrutiDev("सबसे अच्छा समय") + "  &&\u2236&&");
  EXPECT_EQ(best.fontName(), GameController::kHindiDisplayFontBold);
}

TEST_F(PuzzleScreensTest, AnEnglishPuzzleShowsTheBestTimeAndTheStopwatch) {
  // No settings are passed in, and the language that results is English.
  StartOnModeSelection({});
  StartPuzzle();
  EXPECT_EQ(engine::Localization::Shared().Language(), "English");
  EXPECT_TRUE(log.HasLine("TrivoraModeSelectionScr_PlayPuzzleBtnPressed"));
  EXPECT_TRUE(log.Contains("Play_Puzzle"));
  EXPECT_EQ(WindowChanges().back(), Value(Windows::PUZZLE_SCREEN));
  // Without a stored best time two spaces stand before the dashes; a real time follows a single
  // space, as in "Best Time 01:23".
  EXPECT_EQ(Text("Canvas/PuzzlePanel/BestTimePill/BestTimeText"), "Best Time  --:--");
  EXPECT_EQ(Puzzle::getInstance().remainingRandomPieces().size(), 29u);
  EXPECT_NO_THROW(Offered());
  // While the puzzle runs, the regions carry this one colour in place of their own fills.
  EXPECT_TRUE(EveryRegionIs([](const engine::SpriteRenderer& r) { return r.color() == engine::Color{0, 0, 0, 125}; }));
  // The stopwatch runs; the banner comes 6 s after the start.
  EXPECT_FALSE(log.Contains("ShowBannerAd"));
  // At 60 frames a second these 362 frames last just over 6 s. The stopwatch below reads 00:07,
  // not 00:06, because it has already been running while StartPuzzle was finishing.
  RunFrames(6 * 60 + 2);
  EXPECT_TRUE(log.HasLine("ShowBannerAd"));
  EXPECT_EQ(Text("Canvas/PuzzlePanel/TimerPill/TimerText"), "00:07");
}

TEST_F(PuzzleScreensTest, AWholePuzzleEndsOnTheScoreScreenAndTheFirstTimeIsTheBest) {
  StartOnModeSelection({{GameController::USER_SELECTED_LANGUAGE, GameController::HINDI}});
  // The fills must be copied before StartPuzzle, which paints the regions over. They are kept in
  // the order of alphabeticList(), and the check after the puzzle walks the same list to pair them
  // up.
  const std::vector<engine::Color> fills = [&] {
    std::vector<engine::Color> colours;
    for (const std::string& name : Puzzle::getInstance().alphabeticList())
      colours.push_back(RegionRenderer(name).color());
    return colours;
  }();
  StartPuzzle();
  PlaceAll();
  ASSERT_EQ(Hub().currentWindow(), Windows::PUZZLE_SCORE_SCREEN);
  // The fallback of -1 stands for a time that was never stored, so a missing value fails here too.
  EXPECT_EQ(engine::Settings::Shared().GetFloat(CONSTANTS::PUZZLE_TIMER_VALUE, -1) > 0, true);
  const float time = Stored(CONSTANTS::PUZZLE_TIMER_VALUE, -1);
  // No best time was stored before, so the first time becomes the best. The two floats can be
  // compared exactly because the same number is stored twice.
  EXPECT_EQ(Stored(CONSTANTS::PUZZLE_BEST_TIME, -1), time);
  EXPECT_TRUE(log.HasLine("showPuzzleScorePanel"));
  EXPECT_TRUE(log.HasLine("showPuzzleScorePanel:" + puzzle_text::Decimal(time)));
  EXPECT_TRUE(log.HasLine("onPuzzleGameEnded:" + puzzle_text::Decimal(time)));
  EXPECT_EQ(Text("Canvas/PuzzleScorePanel/PuzzleScoreTime"), GameController::FormatTime(time));
  EXPECT_EQ(Text("Canvas/PuzzleScorePanel/PuzzleScoreMsg"),
            UnicodeToKrutidev::UnicodeToKrutiDev("शाबाश! यह आपका सबसे अच्छा समय है!"));
  EXPECT_TRUE(GameController::IsHindiDisplayFont(TextAt("Canvas/PuzzleScorePanel/PuzzleScoreMsg").fontName()));
  EXPECT_TRUE(IsActive("Canvas/PuzzleScorePanel/PuzzleParticleEffect"));
  EXPECT_EQ(engine::Localization::Shared().Language(), "Hindi");
  // The map is itself again, and the pieces have left it.
  size_t i = 0;
  // The index i has to step once per region to stay in line with the recorded fills; the increment
  // sits in the last comparison that uses it.
  for (const std::string& name : Puzzle::getInstance().alphabeticList()) {
    EXPECT_EQ(RegionRenderer(name).sortingLayerName(), "States") << name;
    EXPECT_EQ(RegionRenderer(name).color().r, fills[i].r) << name;
    EXPECT_EQ(RegionRenderer(name).color().g, fills[i++].g) << name;
    EXPECT_FALSE(PieceNamed(name).mIsVisible) << name;
  }

  Click("PuzzleScoreOkButton");
  EXPECT_EQ(engine::Localization::Shared().Language(), "Hindi");
  EXPECT_FALSE(IsActive("Canvas/PuzzleScorePanel/PuzzleParticleEffect"));
  BackToModeSelection();
  // The next puzzle shows the best time, in Hindi.
  StartPuzzle();
  // The time goes through the display font's own conversion, separately from the words: its colon
  // and hyphens need other codes than the Hindi text gets.
  EXPECT_EQ(Text("Canvas/PuzzlePanel/BestTimePill/BestTimeText"),
            UnicodeToKrutidev::UnicodeToKrutiDev("सबसे अच्छा समय") + " " +
                puzzle_text::ForHindiDisplayFont(GameController::FormatTime(time)));
  // Placing a piece locks it, so the pieces of the last puzzle must be unlocked again for this
  // one.
  for (const std::string& name : Puzzle::getInstance().alphabeticList()) {
    EXPECT_FALSE(PieceNamed(name).mIsLocked) << name;
  }
}

// The times are written straight into the settings and the score panel is opened by hand, so no
// puzzle has to be played. A tie is no new best: 50 against 50 leaves the message at "You can do
// better!".
TEST_F(PuzzleScreensTest, OnlyAStrictlyShorterTimeIsANewBest) {
  StartOnModeSelection();
  const struct {
    float time, best;
    bool newBest;
  } cases[] = {{50, CONSTANTS::kNoBestTime, true}, {40, 50, true}, {50, 50, false}, {60, 50, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.time << " against " << c.best);
    engine::Settings::Shared().SetFloat(CONSTANTS::PUZZLE_TIMER_VALUE, c.time);
    engine::Settings::Shared().SetFloat(CONSTANTS::PUZZLE_BEST_TIME, c.best);
    Hub().showPuzzleScorePanel();
    EXPECT_EQ(Hub().currentWindow(), Windows::PUZZLE_SCORE_SCREEN);
    EXPECT_EQ(Stored(CONSTANTS::PUZZLE_BEST_TIME, -1), c.newBest ? c.time : c.best);
    EXPECT_EQ(Text("Canvas/PuzzleScorePanel/PuzzleScoreMsg"),
              c.newBest ? "Well Done! This is your best time!" : "You can do better!");
    EXPECT_EQ(IsActive("Canvas/PuzzleScorePanel/PuzzleParticleEffect"), c.newBest);
    EXPECT_EQ(Sounds().isPlaying("Accomplishment"), c.newBest);
    EXPECT_EQ(Sounds().isPlaying("ScoreScreen"), !c.newBest);
    // The sounds are stopped so that the next case starts in silence. Otherwise "Accomplishment"
    // from 40 against 50 could still be playing when 50 against 50 expects it not to be.
    Sounds().Stop("Accomplishment");
    Sounds().Stop("ScoreScreen");
  }
}

TEST_F(PuzzleScreensTest, TheStoredBestTimeIsShownOnThePuzzleScreen) {
  StartOnModeSelection();
  // Stored before the start, when the label is filled in. 83.4 s is one minute and 23 s, with the
  // fraction dropped.
  engine::Settings::Shared().SetFloat(CONSTANTS::PUZZLE_BEST_TIME, 83.4f);
  StartPuzzle();
  EXPECT_EQ(Text("Canvas/PuzzlePanel/BestTimePill/BestTimeText"), "Best Time 01:23");
}

TEST_F(PuzzleScreensTest, GivingUpGoesBackWithoutAScoreScreenAndKeepsTheBestTime) {
  StartOnModeSelection();
  // The best time is far above the second or so played here. If giving up counted as a finished
  // puzzle, the shorter time would replace the 1000.
  engine::Settings::Shared().SetFloat(CONSTANTS::PUZZLE_BEST_TIME, 1000);
  StartPuzzle();
  PlaceOffered();
  RunFrames(60);
  Click("EndGameButton", 2);
  EXPECT_GT(Stored(CONSTANTS::PUZZLE_TIMER_VALUE, -1), 1.0f);
  EXPECT_EQ(Stored(CONSTANTS::PUZZLE_BEST_TIME, -1), 1000);
  // After giving up, the regions must be back on their own layer and rid of the puzzle's colour.
  EXPECT_TRUE(EveryRegionIs([](const engine::SpriteRenderer& r) {
    return r.sortingLayerName() == "States" && r.color() != engine::Color{0, 0, 0, 125};
  }));
  BackToModeSelection();
  const std::vector<int> windows = WindowChanges();
  // The whole history of windows is searched, so a score screen shown only for a moment would be
  // found as well.
  EXPECT_EQ(std::count(windows.begin(), windows.end(), Value(Windows::PUZZLE_SCORE_SCREEN)), 0);
  EXPECT_FALSE(log.Contains("showPuzzleScorePanel"));
  // The banner due 6 s after the start is called off with the puzzle.
  RunFrames(6 * 60);
  EXPECT_FALSE(log.Contains("ShowBannerAd"));
}

TEST_F(PuzzleScreensTest, ThePuzzleMusicPlaysOnlyWhenMusicIsOn) {
  // The value is stored as the setting and also gives the expectation: 0 means the music is heard,
  // 1 means it is not.
  for (const int muted : {0, 1}) {
    SCOPED_TRACE(muted);
    StartOnModeSelection({{GameController::MUTE_MUSIC, muted}});
    EXPECT_EQ(Sounds().isPlaying("Vareve_MainMenu"), !muted);
    Click("PlayPuzzleButton", 1);
    // The button's sound plays either way.
    EXPECT_TRUE(Sounds().isPlaying("ButtonClick"));
    EXPECT_EQ(Sounds().isPlaying("Vareve"), !muted);
    // Silent in both rounds: with music on, the menu tune gives way to the puzzle's; with music
    // off, it was not playing to begin with.
    EXPECT_FALSE(Sounds().isPlaying("Vareve_MainMenu"));
    RunFrames(70);
    Click("EndGameButton", 2);
    EXPECT_FALSE(Sounds().isPlaying("Vareve"));
    EXPECT_EQ(Sounds().isPlaying("Vareve_MainMenu"), !muted);
  }
}

}  // namespace
