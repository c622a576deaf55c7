// Pitch by resampling: the length scales by 1 / pitch and samples between
// frames are interpolated, channel by channel.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/SdlPitchResampler.h"

namespace {

using engine::SdlPitchResampler;
using Samples = std::vector<std::int16_t>;

// Output frame i is read at input position i * pitch. At pitch 0.5 the eight frames become
// sixteen: position 0.5 lies halfway between 0 and 100 and gives 50, while the last position, 7.5,
// has no following frame to blend with and repeats 700.
TEST(SdlPitchResamplerTest, MonoSamplesAtEachPitch) {
  const Samples ramp = {0, 100, 200, 300, 400, 500, 600, 700};
  const struct {
    float pitch;
    Samples expected;
  } cases[] = {
      {1.0f, ramp},
      {2.0f, {0, 200, 400, 600}},
      {0.5f, {0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 700}},
      {4.0f, {0, 400}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pitch);
    EXPECT_EQ(SdlPitchResampler::Resample(ramp.data(), ramp.size(), 1, c.pitch), c.expected);
  }
}

TEST(SdlPitchResamplerTest, StereoChannelsStayApart) {
  const Samples stereo = {0, -1000, 100, -2000, 200, -3000, 300, -4000};  // left ramps up, right down
  // The length is passed in frames, not samples: these eight values are 4 frames of 2 channels.
  EXPECT_EQ(SdlPitchResampler::Resample(stereo.data(), 4, 2, 2.0f), (Samples{0, -1000, 200, -3000}));
  EXPECT_EQ(SdlPitchResampler::Resample(stereo.data(), 4, 2, 0.5f),
            (Samples{0, -1000, 50, -1500, 100, -2000, 150, -2500, 200, -3000, 250, -3500, 300, -4000, 300, -4000}));
}

TEST(SdlPitchResamplerTest, PitchesOutsideTheRangeAreClamped) {
  const Samples one(100, 7);
  EXPECT_EQ(SdlPitchResampler::Resample(one.data(), one.size(), 1, 0.0f),
            SdlPitchResampler::Resample(one.data(), one.size(), 1, SdlPitchResampler::kMinPitch));
  // More than 1000 frames out of 100 also requires kMinPitch to be below 0.1.
  EXPECT_GT(SdlPitchResampler::Resample(one.data(), one.size(), 1, 0.0f).size(), 1000u) << "a pitch of 0 still ends";
  // 100 frames shrink to 25, not 10, so a pitch of 10 is held at 4.
  EXPECT_EQ(SdlPitchResampler::Resample(one.data(), one.size(), 1, 10.0f).size(), 25u);
  EXPECT_TRUE(SdlPitchResampler::Resample(nullptr, 0, 1, 1.0f).empty());
}

}  // namespace
