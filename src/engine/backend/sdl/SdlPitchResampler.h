#pragma once
// SDL_mixer plays chunks at their own speed only, so a voice with a pitch
// other than 1 plays a resampled copy: linear interpolation between
// neighbouring frames, pitch 2 giving half the frames (an octave up, twice
// as fast), pitch 0.5 twice as many.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class SdlPitchResampler {
 public:
  // Pitches are clamped to this range (a pitch of 0 would never end).
  static constexpr float kMinPitch = 0.05f;
  static constexpr float kMaxPitch = 4.0f;

  // Interleaved signed 16-bit samples of `channels` channels.
  static std::vector<std::int16_t> Resample(const std::int16_t* samples, std::size_t frameCount, int channels,
                                            float pitch);
};

}  // namespace engine
