#pragma once
// An audio device that makes no sound but keeps time: a voice plays for the
// clip's length divided by its pitch (looping voices until stopped), on the
// engine's unscaled clock. Used headless, and wherever no sound device
// opens, so the game behaves the same with or without speakers.

#include "engine/Audio.h"

namespace engine {

struct TimeState;

class SilentAudioDevice : public AudioDevice {
 public:
  // Clips of unknown length count as this long (seconds).
  static constexpr float kUnknownClipSeconds = 1.0f;

  explicit SilentAudioDevice(const TimeState* clock = nullptr) : mClock(clock) {}
  void SetClock(const TimeState* clock) { mClock = clock; }
  std::unique_ptr<AudioVoice> CreateVoice() override;
  float ClipLengthSeconds(const AudioClip& clip) override;

 private:
  const TimeState* mClock;
};

// Length of an Ogg Vorbis file in seconds from its headers (0 if unreadable).
float OggVorbisLengthSeconds(const std::string& path);

}  // namespace engine
