/*
 * Keeps frame time in two parallel tallies: an unbroken total for the log and the stored result,
 * and an hours, minutes and seconds split for the text. Update advances both together unless
 * paused, and Reset clears both, so they describe the same run. The handlers bound in the
 * constructor take effect only between OnEnable and OnDisable.
 */
#include "puzzle/TimeCounter.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "puzzle/CONSTANTS.h"
#include "puzzle/PuzzleTimeText.h"

TimeCounter::TimeCounter() {
  mListeners.On<GameEvents::PuzzleGameStarted>(this, &TimeCounter::onPuzzleGameStarted)
      .On<GameEvents::PuzzleGameEnded>(this, &TimeCounter::onPuzzleGameEnded);
}

void TimeCounter::OnEnable() { mListeners.Start(); }

void TimeCounter::OnDisable() { mListeners.Stop(); }

void TimeCounter::Reset() {
  if (mTimerTextToUpdate) mTimerTextToUpdate->SetText("");
  mSecondsCount = 0;
  mMinuteCount = 0;
  mHourCount = 0;
  mSeconds = 0;
  mTotalTimeElapsed = 0;
  mIsPaused = false;
}

void TimeCounter::Update() {
  if (mIsPaused) return;
  const float dt = engine::Engine::Current().time().deltaTime;
  mTotalTimeElapsed += dt;
  mSecondsCount += dt;
  if (mSecondsCount >= 60) {
    ++mMinuteCount;
    mSecondsCount = std::fmod(mSecondsCount, 60.0f);
    if (mMinuteCount >= 60) {
      mMinuteCount %= 60;
      ++mHourCount;
    }
  }
  const int seconds = static_cast<int>(mSecondsCount);
  // Going from 7.2 to 7.9 seconds leaves "00:07" untouched. Reset leaves mSeconds at 0, so the
  // text stays empty until "00:01".
  if (seconds == mSeconds) return;
  mSeconds = seconds;
  if (mTimerTextToUpdate) mTimerTextToUpdate->SetText(puzzle_text::Stopwatch(mHourCount, mMinuteCount, seconds));
}

void TimeCounter::onPuzzleGameStarted() { Reset(); }

void TimeCounter::onPuzzleGameEnded() {
  engine::Log::Info("onPuzzleGameEnded:" + puzzle_text::Decimal(mTotalTimeElapsed));
  mIsPaused = true;
  CONSTANTS::kPuzzleTimerValue.Set(mTotalTimeElapsed);
}
