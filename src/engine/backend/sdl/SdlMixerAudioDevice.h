#pragma once
// The desktop's sound: SDL_mixer, one mixer channel per voice (so every
// sound row of the game plays on its own and restarts on its own), the
// voice's volume (source volume × mixer group volume), looping, and pitch
// through resampled copies of the clip cached per (clip, pitch to 0.01).
// Clips load once by path (Ogg Vorbis, WAV) and stay until the device
// closes. When no sound device opens, the backend keeps the silent device.

#include <memory>
#include <string>

#include "engine/Audio.h"

namespace engine {

class SdlMixerAudioDevice : public AudioDevice {
 public:
  static constexpr int kFrequencyHz = 44100;
  static constexpr int kChannels = 2;
  static constexpr int kChunkFrames = 1024;

  SdlMixerAudioDevice();
  ~SdlMixerAudioDevice() override;
  SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
  SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

  // Opens the sound device; false when there is none (`lastError` says
  // why; the caller tells the player once). The sound library's own
  // complaints about missing cards never reach the terminal.
  bool Open();
  const std::string& lastError() const { return mLastError; }
  // Stops every voice and frees the clips; voices left over go quiet.
  void Close();
  bool isOpen() const;

  std::unique_ptr<AudioVoice> CreateVoice() override;
  float ClipLengthSeconds(const AudioClip& clip) override;

  // Mixer channels given to voices (freed ones are reused).
  int allocatedChannelCount() const;
  // Clips and pitched copies held.
  int cachedChunkCount() const;

  struct State;  // shared with the voices, which may outlive an open device

 private:
  std::shared_ptr<State> mState;
  std::string mLastError;
};

}  // namespace engine
