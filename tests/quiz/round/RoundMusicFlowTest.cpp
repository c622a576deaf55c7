// The round's tune is twelve seconds long and the round two minutes: it
// plays from the round's start to its end, round again, and stops with it.

#include "QuizRoundFixture.h"

namespace {

constexpr const char* kRoundMusic = "Vareve";

TEST_F(QuizRoundTest, TheRoundsMusicPlaysForTheWholeRoundAndStopsWithIt) {
  StartOnMainMenu();
  StartRound();
  ASSERT_TRUE(Sounds().isPlaying(kRoundMusic));
  EXPECT_FALSE(Sounds().isPlaying("Vareve_MainMenu"));
  float played = 0;
  for (const float at : {5.0f, 13.0f, 25.0f, 60.0f, 115.0f}) {
    RunFrames(static_cast<int>((at - played) * kFramesPerSecond));
    played = at;
    ASSERT_TRUE(Hub().isRoundActive) << at << " s";
    EXPECT_TRUE(Sounds().isPlaying(kRoundMusic)) << at << " s into the round";
  }
  ASSERT_TRUE(RunFramesUntil([&] { return !Hub().isRoundActive; }, 10 * kFramesPerSecond));
  EXPECT_FALSE(Sounds().isPlaying(kRoundMusic));
}

}  // namespace
