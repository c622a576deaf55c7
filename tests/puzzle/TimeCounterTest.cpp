// The puzzle's stopwatch: the text once per whole second, the carries into
// minutes and hours, and the total stored when the puzzle ends.

#include <string>

#include "PuzzleBehaviourFixture.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "puzzle/CONSTANTS.h"
#include "puzzle/TimeCounter.h"

namespace {

// Puts a stopwatch and its label on one object. The tests start and stop it through game events
// and set the length of the frames themselves, so the expected times are exact.
class TimeCounterTest : public PuzzleBehaviourTest {
 protected:
  void SetUp() override {
    // The base must go first, as the scene used below comes from it.
    PuzzleBehaviourTest::SetUp();
    engine::GameObject& object = scene->CreateGameObject("TimerText");
    text = &object.AddComponent<engine::Text>();
    text->SetText("00:00");
    counter = &object.AddComponent<TimeCounter>();
    counter->mTimerTextToUpdate = text;
    RunFrames(1);
  }
  // Gives -1 when no time has been stored.
  float StoredTime() const { return engine::Settings::Shared().GetFloat(CONSTANTS::PUZZLE_TIMER_VALUE, -1); }

  engine::Text* text = nullptr;
  TimeCounter* counter = nullptr;
};

TEST_F(TimeCounterTest, ItStandsStillUntilAPuzzleStarts) {
  // Ten quarter seconds, 2.5 s in all, pass without being counted.
  RunFramesOf(0.25f, 10);
  EXPECT_TRUE(counter->isPaused());
  EXPECT_EQ(counter->GetSecondsElapsed(), 0);
  EXPECT_EQ(text->text(), "00:00");
}

TEST_F(TimeCounterTest, AfterAStartTheTextIsEmptyUntilTheFirstWholeSecond) {
  GameEvents::Raise(GameEvents::PuzzleGameStarted{});
  EXPECT_EQ(text->text(), "");
  // Three frames make 0.75 s, still short of a whole second; the fourth brings the total to 1.0
  // and the first text.
  RunFramesOf(0.25f, 3);
  EXPECT_EQ(text->text(), "");
  RunFramesOf(0.25f, 1);
  EXPECT_EQ(text->text(), "00:01");
  EXPECT_FLOAT_EQ(counter->GetSecondsElapsed(), 1.0f);
}

TEST_F(TimeCounterTest, TheTextCarriesIntoMinutesAndHours) {
  const struct {
    float seconds;
    const char* shown;
  } cases[] = {{59, "00:59"}, {60, "01:00"}, {61, "01:01"}, {725, "12:05"}, {3600, "60:00"}, {3825, "63:45"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    // Each start counts from zero, so the cases do not add up. Hours are shown as minutes: 3825 s
    // is 1 h 3 min 45 s and reads "63:45".
    GameEvents::Raise(GameEvents::PuzzleGameStarted{});
    // Quarter seconds add up exactly in a float.
    RunFramesOf(0.25f, static_cast<int>(c.seconds * 4));
    EXPECT_EQ(text->text(), c.shown);
    EXPECT_FLOAT_EQ(counter->GetSecondsElapsed(), c.seconds);
  }
}

TEST_F(TimeCounterTest, ALongFrameAdvancesTheSecondsInOneStepAndNeverShowsSixty) {
  // Raises the engine's limit on the length of a frame, so that frames of 2.5 s and 58 s count in
  // full.
  engine.time().maximumDeltaTime = 100;
  GameEvents::Raise(GameEvents::PuzzleGameStarted{});
  RunFramesOf(2.5f, 1);
  EXPECT_EQ(text->text(), "00:02");
  RunFramesOf(58.0f, 1);  // 60.5 s
  EXPECT_EQ(text->text(), "01:00");
}

TEST_F(TimeCounterTest, TheEndStopsTheClockAndStoresTheTotal) {
  GameEvents::Raise(GameEvents::PuzzleGameStarted{});
  RunFramesOf(0.25f, 10);
  GameEvents::Raise(GameEvents::PuzzleGameEnded{});
  EXPECT_TRUE(counter->isPaused());
  // The stored total keeps the half second that the text "00:02" leaves out.
  EXPECT_FLOAT_EQ(StoredTime(), 2.5f);
  EXPECT_TRUE(log.HasLine("onPuzzleGameEnded:2.5"));
  RunFramesOf(0.25f, 8);
  EXPECT_FLOAT_EQ(counter->GetSecondsElapsed(), 2.5f);
  EXPECT_EQ(text->text(), "00:02");  // the last time shown stays
  // The next start counts from zero again.
  GameEvents::Raise(GameEvents::PuzzleGameStarted{});
  // Four quarters give 1.0; had the old total been kept, 3.5 would be stored.
  RunFramesOf(0.25f, 4);
  GameEvents::Raise(GameEvents::PuzzleGameEnded{});
  EXPECT_FLOAT_EQ(StoredTime(), 1.0f);
}

TEST_F(TimeCounterTest, WithoutATextItStillCountsAndStores) {
  // The label still exists but the stopwatch no longer refers to it, so it keeps its first text
  // while 14 quarters add up to 3.5 s.
  counter->mTimerTextToUpdate = nullptr;
  GameEvents::Raise(GameEvents::PuzzleGameStarted{});
  RunFramesOf(0.25f, 14);
  GameEvents::Raise(GameEvents::PuzzleGameEnded{});
  EXPECT_FLOAT_EQ(StoredTime(), 3.5f);
  EXPECT_EQ(text->text(), "00:00");
}

TEST_F(TimeCounterTest, ADisabledStopwatchHearsNoStart) {
  counter->SetEnabled(false);
  GameEvents::Raise(GameEvents::PuzzleGameStarted{});
  EXPECT_TRUE(counter->isPaused());
  counter->SetEnabled(true);
  // A new start is raised after enabling, and this one has to be heard: the stopwatch listens
  // again once it is enabled.
  GameEvents::Raise(GameEvents::PuzzleGameStarted{});
  EXPECT_FALSE(counter->isPaused());
}

}  // namespace
