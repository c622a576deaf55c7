/*
 * Stands in for audio output: voices make no sound but report playing for as long as the clip
 * would last. Play works out a duration from the clip's length and pitch, and IsPlaying compares
 * it with the unscaled clock. A clip without a stated length has it read from its Ogg Vorbis file.
 */
#include "engine/SilentAudioDevice.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/TimeState.h"

namespace engine {
namespace {

class SilentVoice : public AudioVoice {
 public:
  SilentVoice(const TimeState* clock, SilentAudioDevice& device) : mClock(clock), mDevice(device) {}

  void Play(const AudioClip& clip, float /*volume*/, float pitch, bool loop) override {
    float length = mDevice.ClipLengthSeconds(clip);
    if (length <= 0) length = SilentAudioDevice::kUnknownClipSeconds;
    // A 3 second clip at pitch 2 lasts 1.5 seconds; a pitch of zero or below leaves the length as
    // it is, which also avoids dividing by zero.
    mDuration = pitch > 0 ? length / pitch : length;
    mStartedAt = Now();
    mLoop = loop;
    mPlaying = true;
  }
  void Stop() override { mPlaying = false; }
  bool IsPlaying() const override {
    if (!mPlaying) return false;
    return mLoop || Now() - mStartedAt < mDuration;
  }
  void SetVolume(float) override {}

 private:
  // Without a clock time stands at 0, so a voice does not run out by itself.
  double Now() const { return mClock ? mClock->unscaledTime : 0.0; }

  const TimeState* mClock;
  SilentAudioDevice& mDevice;
  double mStartedAt = 0;
  double mDuration = 0;
  bool mLoop = false;
  bool mPlaying = false;
};

// Starts at the last byte, the most significant one: 44 AC 00 00 (hex) gives 44100.
std::uint64_t ReadLittleEndian(const unsigned char* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

std::unique_ptr<AudioVoice> SilentAudioDevice::CreateVoice() { return std::make_unique<SilentVoice>(mClock, *this); }

float SilentAudioDevice::ClipLengthSeconds(const AudioClip& clip) {
  // The file is opened only when the length is missing and there is a path.
  if (clip.lengthSeconds > 0 || clip.path.empty()) return clip.lengthSeconds;
  return OggVorbisLengthSeconds(clip.path);
}

float OggVorbisLengthSeconds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Sample rate from the identification header: "\x01vorbis", version (4),
  // channels (1), rate (4).
  static const unsigned char kIdHeader[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
  std::uint64_t rate = 0;
  // The 9 extra bytes are the version, channels and rate, so the read below stays inside the data.
  for (size_t i = 0; i + sizeof kIdHeader + 9 <= data.size(); ++i) {
    if (std::memcmp(&data[i], kIdHeader, sizeof kIdHeader) == 0) {
      rate = ReadLittleEndian(&data[i + sizeof kIdHeader + 5], 4);
      break;
    }
  }
  if (rate == 0) return 0;
  // The last page's granule position counts the samples of the whole stream.
  for (size_t i = data.size() >= 14 ? data.size() - 14 : 0;; --i) {
    // Searching backwards makes the first match the last page. The 14 bytes kept free hold the
    // 4-byte mark, 2 more bytes and the 8-byte granule position at offset 6.
    if (std::memcmp(&data[i], "OggS", 4) == 0) {
      const std::uint64_t granule = ReadLittleEndian(&data[i + 6], 8);
      // 441000 samples at a rate of 44100 make 10 seconds.
      return static_cast<float>(static_cast<double>(granule) / static_cast<double>(rate));
    }
    // Tested before the decrement, since an unsigned index would wrap round below 0.
    if (i == 0) break;
  }
  return 0;
}

}  // namespace engine
