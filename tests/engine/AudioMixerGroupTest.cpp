// The mixer group's volume reaches the voices that play through it: a
// change while they play sets their volume at once (source volume × group
// volume); stopped voices, sources of other groups and sources gone or
// moved to another group are left alone.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace {

// Voices that remember the volume they play at.
class VolumeRecordingDevice : public engine::AudioDevice {
 public:
  // A volume of -1 marks a voice that was never given one, which no volume set in these tests can
  // be mistaken for.
  struct VoiceState {
    bool playing = false;
    float volume = -1;
  };
  std::unique_ptr<engine::AudioVoice> CreateVoice() override {
    states.push_back(std::make_unique<VoiceState>());
    return std::make_unique<Voice>(*states.back());
  }
  // The device owns the states, so they can be read after their voices are destroyed. Each is
  // allocated separately because voices keep references, which growth of a plain vector of states
  // would break.
  std::vector<std::unique_ptr<VoiceState>> states;

 private:
  class Voice : public engine::AudioVoice {
   public:
    explicit Voice(VoiceState& state) : mState(state) {}
    // Records the volume it starts at and ignores the clip and the remaining arguments.
    void Play(const engine::AudioClip&, float volume, float, bool) override {
      mState.playing = true;
      mState.volume = volume;
    }
    void Stop() override { mState.playing = false; }
    bool IsPlaying() const override { return mState.playing; }
    void SetVolume(float volume) override { mState.volume = volume; }

   private:
    VoiceState& mState;
  };
};

class VolumeRecordingBackend : public engine::HeadlessBackend {
 public:
  engine::AudioDevice& Audio() override { return device; }
  VolumeRecordingDevice device;
};

// Three sources play one clip through the shared master group, on a backend that differs from the
// headless one in its audio device.
class AudioMixerGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.world().RegisterScene("S", [this](engine::Scene& scene) {
      for (int i = 0; i < 3; ++i)
        sources.push_back(&scene.CreateGameObject("Sound").AddComponent<engine::AudioSource>());
    });
    engine.world().LoadSceneNow("S");
    for (engine::AudioSource* source : sources) {
      source->SetClip(clip);
      source->SetOutputAudioMixerGroup(master);
    }
  }
  void TearDown() override { engine.world().Shutdown(); }
  // Takes the voice's index to be the source's: this holds as long as sources create one voice
  // each, in the order they were added.
  float VolumeOf(int source) const { return backend.device.states[static_cast<size_t>(source)]->volume; }

  // Declared before the engine, which is built on it and so is destroyed first.
  VolumeRecordingBackend backend;
  engine::Engine engine{backend};
  std::shared_ptr<const engine::AudioClip> clip =
      std::make_shared<engine::AudioClip>(engine::AudioClip{"Click", "", 1});
  std::shared_ptr<engine::AudioMixerGroup> master = std::make_shared<engine::AudioMixerGroup>("Master");
  std::vector<engine::AudioSource*> sources;
};

TEST_F(AudioMixerGroupTest, AGroupVolumeChangeReachesEveryPlayingVoiceAtOnce) {
  sources[0]->SetVolume(0.5f);
  sources[0]->Play();
  sources[1]->Play();
  // Set while two voices play: 0.5 × 0.4 = 0.2 for the first, and 1 × 0.4 = 0.4 for the second,
  // whose own volume was left alone.
  master->SetVolume(0.4f);
  EXPECT_FLOAT_EQ(VolumeOf(0), 0.2f) << "the source's own volume times the group's";
  EXPECT_FLOAT_EQ(VolumeOf(1), 0.4f);
  EXPECT_FLOAT_EQ(VolumeOf(2), -1) << "a voice that never played is left alone";
  sources[2]->Play();
  EXPECT_FLOAT_EQ(VolumeOf(2), 0.4f) << "a new one starts at the group's volume";
}

TEST_F(AudioMixerGroupTest, OnlyThePlayingVoicesOfTheGroupFollowIt) {
  // Each case cuts the link between voice and group in a different way; the volume must then stay
  // at the 1.0 it started with.
  const struct {
    const char* what;
    void (*before)(engine::AudioSource& source);
    float expectedVolume;
  } cases[] = {
      {"a stopped voice", [](engine::AudioSource& s) { s.Stop(); }, 1.0f},
      {"a source moved to another group",
       [](engine::AudioSource& s) { s.SetOutputAudioMixerGroup(std::make_shared<engine::AudioMixerGroup>("Effects")); },
       1.0f},
      {"a source taken out of every group", [](engine::AudioSource& s) { s.SetOutputAudioMixerGroup(nullptr); }, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the case before: that one left the group at 0.25 and may have moved the source
    // elsewhere.
    master->SetVolume(1.0f);
    sources[0]->SetOutputAudioMixerGroup(master);
    sources[0]->Play();
    ASSERT_FLOAT_EQ(VolumeOf(0), 1.0f);
    c.before(*sources[0]);
    // A voice still following the group would drop to 0.25 here.
    master->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(VolumeOf(0), c.expectedVolume);
  }
}

TEST_F(AudioMixerGroupTest, JoiningAGroupWhilePlayingTakesItsVolume) {
  sources[0]->SetOutputAudioMixerGroup(nullptr);
  sources[0]->Play();
  auto quiet = std::make_shared<engine::AudioMixerGroup>("Quiet");
  quiet->SetVolume(0.1f);
  // The voice is already playing at full volume, so joining the group has to update it without
  // another Play or a change of the group's volume.
  sources[0]->SetOutputAudioMixerGroup(quiet);
  EXPECT_FLOAT_EQ(VolumeOf(0), 0.1f);
}

TEST_F(AudioMixerGroupTest, ASourceDestroyedBeforeItsGroupIsNoLongerTold) {
  sources[0]->Play();
  // From here on the pointers in sources dangle and must not be used. TearDown calls Shutdown
  // again, so a second call has to be harmless.
  engine.world().Shutdown();  // the scene and its sources go; the group lives on here
  master->SetVolume(0.3f);    // must not reach a destroyed source
  EXPECT_FLOAT_EQ(master->volume(), 0.3f);
  // Readable although the voice belonged to a destroyed source, since the device keeps the state.
  EXPECT_FALSE(backend.device.states[0]->playing) << "the source stopped its voice as it went";
}

}  // namespace
