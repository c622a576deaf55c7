/*
 * Steps through the source frames at the clamped pitch and blends the two frames around each
 * position, channel by channel; missing samples, no frames or no channels give an empty result.
 */
#include "engine/backend/sdl/SdlPitchResampler.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<std::int16_t> SdlPitchResampler::Resample(const std::int16_t* samples, std::size_t frameCount,
                                                      int channels, float pitch) {
  std::vector<std::int16_t> out;
  if (!samples || frameCount == 0 || channels <= 0) return out;
  const double step = std::clamp(pitch, kMinPitch, kMaxPitch);
  // Rounded down: 5 frames at pitch 2 make 2, read at 0 and 2.
  const auto outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(frameCount) / step));
  const auto stride = static_cast<std::size_t>(channels);
  out.resize(outFrames * stride);
  for (std::size_t i = 0; i < outFrames; ++i) {
    const double at = static_cast<double>(i) * step;
    const std::size_t before = std::min(static_cast<std::size_t>(at), frameCount - 1);
    // The last frame has no successor and is blended with itself, which also keeps the read in
    // bounds.
    const std::size_t after = std::min(before + 1, frameCount - 1);
    const double t = at - static_cast<double>(before);
    for (std::size_t c = 0; c < stride; ++c) {
      const double a = samples[before * stride + c], b = samples[after * stride + c];
      out[i * stride + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * t));
    }
  }
  return out;
}

}  // namespace engine
