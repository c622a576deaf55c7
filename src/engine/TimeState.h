#pragma once
// The clocks of one engine, advanced once per frame.

namespace engine {

struct TimeState {
  double time = 0;                 // game time, seconds, scaled
  double unscaledTime = 0;         // seconds since start, unscaled
  float deltaTime = 0;             // seconds of this frame, scaled
  float unscaledDeltaTime = 0;     // seconds of this frame, unscaled
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;  // a long stall counts as at most this
  long long frameCount = 0;

  // `gameTimeStands`: the application is paused; a phone would deliver no
  // frames, so game time does not move (real time does).
  void Advance(float rawSeconds, bool gameTimeStands = false) {
    if (rawSeconds < 0) rawSeconds = 0;
    unscaledDeltaTime = rawSeconds;
    unscaledTime += rawSeconds;
    const float clamped = rawSeconds > maximumDeltaTime ? maximumDeltaTime : rawSeconds;
    deltaTime = gameTimeStands ? 0.0f : clamped * timeScale;
    time += deltaTime;
    ++frameCount;
  }
};

}  // namespace engine
