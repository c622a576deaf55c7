#pragma once
// The map puzzle's stopwatch. It restarts from zero when a puzzle starts,
// shows the running time on the puzzle screen's text once per whole second
// ("00:07", "63:45", as the other puzzle screens write times), stops when the puzzle ends and leaves the total,
// in seconds, under "PUZZLE_TIMER_VALUE" in the settings store, where the
// score screen reads it. It counts frame time only, so time without frames
// (the game in the background) is not counted.
//
// Listens while enabled:
//   PUZZLE_GAME_STARTED  Reset(): cleared text, running from the next frame
//   PUZZLE_GAME_ENDED    paused; the total stored (finished or abandoned)
// Main thread only.

#include "core/GameEvents.h"
#include "engine/Component.h"

namespace engine {
class Text;
}

class TimeCounter : public engine::Component {
 public:
  TimeCounter();

  // Scene setting: the text that shows the running time; may be empty.
  engine::Text* mTimerTextToUpdate = nullptr;

  void Reset();
  void PauseTimer(bool pause) { mIsPaused = pause; }
  float GetSecondsElapsed() const { return mTotalTimeElapsed; }
  bool isPaused() const { return mIsPaused; }

  void onPuzzleGameStarted();
  void onPuzzleGameEnded();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float mSecondsCount = 0;  // seconds within the current minute, with fractions
  int mMinuteCount = 0;     // 0 to 59
  int mHourCount = 0;
  bool mIsPaused = true;
  float mTotalTimeElapsed = 0;  // seconds since the last reset
  GameEvents::Listeners mListeners;
  int mSeconds = 0;  // the whole second the text shows now
};
