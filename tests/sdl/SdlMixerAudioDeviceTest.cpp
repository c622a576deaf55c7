// The SDL_mixer device (on SDL's dummy sound driver): voices play, stop,
// loop and report it; each voice has its own channel; pitched copies are
// cached; without a sound device the game keeps the silent one.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "SdlEngineHarness.h"
#include "engine/Resources.h"
#include "engine/SilentAudioDevice.h"
#include "engine/backend/sdl/SdlMixerAudioDevice.h"

namespace {

using engine::AudioClip;

// Tests playback without needing sound hardware. The fixture opens a device, the device hands out
// voices, and the tests play packaged sounds or freshly written beeps on them and ask IsPlaying.
// Tests about a clip's end depend on real time, so they poll up to a deadline instead of running
// frames. The last two tests open a whole backend to see which audio device it picks; the driver
// is named by an environment variable, which must be set before the opening.
constexpr int kBeepRateHz = 22050;

// A short mono 16-bit WAV of a square wave, `milliseconds` long.
std::filesystem::path WriteBeep(const std::string& name, int milliseconds) {
  const auto path = std::filesystem::path(TRIVORA_BINARY_DIR) / "test-data" / "sdl" / (name + ".wav");
  std::filesystem::create_directories(path.parent_path());
  // For 20 ms this is 22050 * 20 / 1000 = 441 samples, or 882 bytes at two bytes each.
  const std::uint32_t samples = static_cast<std::uint32_t>(kBeepRateHz * milliseconds / 1000);
  const std::uint32_t dataBytes = samples * 2;
  // The stream closes when the function returns, so the file is complete by the time the caller
  // plays it.
  std::ofstream out(path, std::ios::binary);
  const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 36 bytes of header remain, plus the samples.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kBeepRateHz);
  // Bytes per second, then bytes per sample frame, then bits per sample; the three must agree with
  // mono 16-bit or the file is read wrongly.
  u32(kBeepRateHz * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  // The sign changes every 25 samples, so a full wave takes 50 and the tone is 22050 / 50 = 441
  // Hz.
  for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 25) % 2 ? 8000 : -8000));
  return path;
}

AudioClip Clip(const std::filesystem::path& path) { return {path.stem().string(), path.string(), 0}; }

AudioClip PackagedClip(const char* file) {
  return {file, (engine::Resources::AssetRoot() / "Sounds" / file).string(), 0};
}

// Waits (at most a few seconds of real time: the dummy driver mixes in
// real time) for a voice to stop by itself.
bool EndsWithin(const engine::AudioVoice& voice, Uint32 milliseconds) {
  const Uint32 deadline = SDL_GetTicks() + milliseconds;
  while (voice.IsPlaying() && SDL_GetTicks() < deadline) SDL_Delay(5);
  // Asked again after the loop, so running out of time gives false unless the voice has just
  // stopped.
  return !voice.IsPlaying();
}

class SdlMixerAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver already set in the environment. It has to come before
    // Open, which reads the choice.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_TRUE(device.Open());
  }
  // Declared before the device and so destroyed after it: messages from its closing are still
  // captured.
  engine::ScopedLogCapture log;
  engine::SdlMixerAudioDevice device;
};

TEST_F(SdlMixerAudioDeviceTest, AVoicePlaysUntilStopped) {
  auto voice = device.CreateVoice();
  EXPECT_FALSE(voice->IsPlaying());
  voice->Play(PackagedClip("ButtonClick.ogg"), 1, 1, false);
  EXPECT_TRUE(voice->IsPlaying());
  voice->Stop();
  EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(SdlMixerAudioDeviceTest, AShortClipEndsButALoopKeepsPlaying) {
  const AudioClip beep = Clip(WriteBeep("beep20ms", 20));
  auto once = device.CreateVoice();
  auto looped = device.CreateVoice();
  once->Play(beep, 1, 1, false);
  looped->Play(beep, 1, 1, true);
  EXPECT_TRUE(EndsWithin(*once, 3000));
  EXPECT_TRUE(looped->IsPlaying()) << "many lengths later";
  looped->Stop();
  EXPECT_FALSE(looped->IsPlaying());
}

TEST_F(SdlMixerAudioDeviceTest, EachVoiceHasItsOwnChannelAndFreedOnesAreReused) {
  auto first = device.CreateVoice();
  auto second = device.CreateVoice();
  EXPECT_EQ(device.allocatedChannelCount(), 2);
  first->Play(PackagedClip("ButtonClick.ogg"), 1, 1, true);
  second->Play(PackagedClip("ButtonClick.ogg"), 1, 1, true);
  second->Stop();
  EXPECT_TRUE(first->IsPlaying()) << "stopping one voice leaves the other";
  // Destroying the voice gives its channel back; merely stopping it does not. The third voice
  // takes that channel, so the count stays at 2 instead of rising to 3.
  second.reset();
  auto third = device.CreateVoice();
  EXPECT_EQ(device.allocatedChannelCount(), 2);
  third->Play(PackagedClip("ButtonClick.ogg"), 1, 1, true);
  EXPECT_TRUE(third->IsPlaying());
  EXPECT_TRUE(first->IsPlaying()) << "the reused channel was free, not the first voice's";
}

TEST_F(SdlMixerAudioDeviceTest, ClipLengthIsReadFromTheSound) {
  const AudioClip clip = PackagedClip("CorrectAnswer.ogg");
  // The length worked out from the file's headers serves as a second opinion on the device's own
  // answer.
  const float fromHeaders = engine::OggVorbisLengthSeconds(clip.path);
  ASSERT_GT(fromHeaders, 0);
  EXPECT_NEAR(device.ClipLengthSeconds(clip), fromHeaders, 0.02f);
  EXPECT_NEAR(device.ClipLengthSeconds(Clip(WriteBeep("beep500ms", 500))), 0.5f, 0.01f);
}

TEST_F(SdlMixerAudioDeviceTest, PitchedCopiesAreMadeOncePerPitchStep) {
  const AudioClip clip = PackagedClip("pop.ogg");
  auto voice = device.CreateVoice();
  const struct {
    float pitch;
    // The counts add up over the plays: 1.502 falls into the same step as 1.5, and going back to
    // 1.0 finds the first copy, so five plays leave three.
    int chunksAfter;
  } plays[] = {{1.0f, 1}, {1.5f, 2}, {1.502f, 2}, {0.8f, 3}, {1.0f, 3}};
  for (const auto& play : plays) {
    SCOPED_TRACE(play.pitch);
    voice->Play(clip, 1, play.pitch, false);
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_EQ(device.cachedChunkCount(), play.chunksAfter);
  }
}

TEST_F(SdlMixerAudioDeviceTest, AFasterPitchEndsSooner) {
  const AudioClip beep = Clip(WriteBeep("beep300ms", 300));
  auto normal = device.CreateVoice();
  auto fast = device.CreateVoice();
  normal->Play(beep, 1, 1, false);
  // At three times the pitch the 300 ms beep lasts about 100 ms, leaving some 200 ms in which the
  // normal one still plays.
  fast->Play(beep, 1, 3, false);
  ASSERT_TRUE(EndsWithin(*fast, 3000));
  EXPECT_TRUE(normal->IsPlaying()) << "a third of the length has passed, not all of it";
}

TEST_F(SdlMixerAudioDeviceTest, VoicesOutlivingTheDeviceGoQuiet) {
  auto voice = device.CreateVoice();
  voice->Play(PackagedClip("ButtonClick.ogg"), 1, 1, true);
  // The voice outlives the close, so it must notice that the mixer is gone, both when asked and
  // when told to play again.
  device.Close();
  EXPECT_FALSE(voice->IsPlaying());
  voice->Play(PackagedClip("ButtonClick.ogg"), 1, 1, true);
  EXPECT_FALSE(voice->IsPlaying());
}

TEST(SdlBackendSoundTest, WithoutASoundDeviceTheSilentDeviceKeepsTime) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  // Copied into a string, because the setenv below may invalidate the pointer getenv returned.
  const std::string restore = previous ? previous : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    // The inner block destroys the harness before the variable is put back.
    SdlEngineHarness harness;
    EXPECT_TRUE(harness.backend.isOpen());
    EXPECT_FALSE(harness.backend.soundOpen());
    EXPECT_NE(dynamic_cast<engine::SilentAudioDevice*>(&harness.backend.Audio()), nullptr);
    // One calm line says so; nothing is reported as a fault.
    EXPECT_EQ(harness.log.sink().CountContaining("playing without sound"), 1);
    for (const auto& entry : harness.log.sink().Entries())
      EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.line;
  }
  // Later tests in this process set the variable without overwriting, so a driver name left here
  // would still hold for them.
  if (restore.empty()) unsetenv("SDL_AUDIODRIVER"); else setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
}

TEST(SdlBackendSoundTest, WithTheDummyDriverTheGameGetsTheMixer) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SdlEngineHarness harness;
  EXPECT_TRUE(harness.backend.soundOpen());
  // A pointer cast gives null for any other device type, so this checks the type without throwing.
  EXPECT_NE(dynamic_cast<engine::SdlMixerAudioDevice*>(&harness.backend.Audio()), nullptr);
}

}  // namespace
