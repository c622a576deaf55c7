/*
 * Plays sounds by name through a manager built from a two-row table and checks the voices it
 * creates, using engine time to see when a clip has ended. Setup puts the manager into a scene,
 * where each row gains its own audio source, and the tests then start, stop and query rows by
 * name. The manager is also reachable through a static accessor, so the last tests cover a second
 * manager, a scene change and the absence of one.
 */
#include "core/AudioManager.h"

#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/EngineFixture.h"

namespace {
// The click is short and does not loop, the music is long and does, so both kinds of row are
// covered. Volume and pitch keep the defaults of Sound, on which the limits in the variation test
// depend.
std::vector<Sound> Table() {
  auto clip = [](const char* name, float seconds) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = name;
    c->lengthSeconds = seconds;
    return std::shared_ptr<const engine::AudioClip>(c);
  };
  Sound click;
  click.name = "ButtonClick";
  click.clip = clip("ButtonClick", 0.2f);
  Sound music;
  music.name = "Vareve_MainMenu";
  music.clip = clip("Vareve_MainMenu", 4.0f);
  music.loop = true;
  return {click, music};
}
}  // namespace

class AudioManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    group = std::make_shared<engine::AudioMixerGroup>("Master");
    LoadScene([this](engine::Scene& s) {
      manager = &s.CreateGameObject("AudioManager").AddComponent<AudioManager>(Table(), group);
    });
  }
  // Goes through the manager's own rows, because the source is filled in there and not in the
  // table passed in. An unknown name throws, so a misspelt test cannot go on with the wrong voice.
  engine::AudioSource& SourceOf(const std::string& name) {
    for (auto& s : manager->sounds)
      if (s.name == name) return *s.source;
    throw std::runtime_error("no row " + name);
  }
  std::shared_ptr<engine::AudioMixerGroup> group;
  AudioManager* manager = nullptr;
};

// Separate sources let the click and the music sound together; with a shared one, starting either
// would cut off the other.
TEST_F(AudioManagerTest, EveryRowGetsItsOwnVoiceWithItsClipLoopFlagAndGroup) {
  ASSERT_EQ(manager->gameObject().GetComponents<engine::AudioSource>().size(), 2u);
  EXPECT_NE(&SourceOf("ButtonClick"), &SourceOf("Vareve_MainMenu"));
  EXPECT_EQ(SourceOf("ButtonClick").clip()->name, "ButtonClick");
  EXPECT_FALSE(SourceOf("ButtonClick").loop());
  EXPECT_TRUE(SourceOf("Vareve_MainMenu").loop());
  EXPECT_EQ(SourceOf("Vareve_MainMenu").outputAudioMixerGroup(), group.get());
  EXPECT_EQ(&AudioManager::getInstance(), manager);
}

// The limits are 5 percent either side of the base values: 0.75 gives 0.7125 to 0.7875 and a pitch
// of 1 gives 0.95 to 1.05. The small extra term allows for float rounding.
TEST_F(AudioManagerTest, VolumeAndPitchVaryWithinHalfTheVarianceEachWay) {
  // The starting extremes lie outside the possible range, so the first play replaces all four.
  float lowestVolume = 10, highestVolume = 0, lowestPitch = 10, highestPitch = 0;
  for (int i = 0; i < 500; ++i) {
    manager->Play("ButtonClick", false);
    const auto& source = SourceOf("ButtonClick");
    lowestVolume = std::min(lowestVolume, source.volume());
    highestVolume = std::max(highestVolume, source.volume());
    lowestPitch = std::min(lowestPitch, source.pitch());
    highestPitch = std::max(highestPitch, source.pitch());
  }
  EXPECT_GE(lowestVolume, 0.7125f - 1e-6f);
  EXPECT_LE(highestVolume, 0.7875f + 1e-6f);
  EXPECT_GE(lowestPitch, 0.95f - 1e-6f);
  EXPECT_LE(highestPitch, 1.05f + 1e-6f);
  // The spread is really used, not a constant.
  EXPECT_GT(highestVolume - lowestVolume, 0.05f);
  // The full widths are 0.1 for pitch and 0.075 for volume. Over 500 plays, a random spread should
  // cover well over the 0.07 and 0.05 asked for.
  EXPECT_GT(highestPitch - lowestPitch, 0.07f);
}

// The clip lasts 0.2 s. At 0.30 s the first play would have been over since 0.20, but the restart
// at 0.15 runs until 0.35, so the sound is still on; at 0.50 it has ended.
TEST_F(AudioManagerTest, PlayingAgainRestartsTheSameVoiceAndStopEndsIt) {
  manager->Play("ButtonClick", false);
  RunSeconds(0.15f);
  manager->Play("ButtonClick", false);  // restarts: plays a full 0.2 s from here
  RunSeconds(0.15f);
  EXPECT_TRUE(manager->isPlaying("ButtonClick"));
  RunSeconds(0.2f);
  EXPECT_FALSE(manager->isPlaying("ButtonClick"));
  manager->Play("ButtonClick", false);
  manager->Stop("ButtonClick");
  EXPECT_FALSE(manager->isPlaying("ButtonClick"));
}

// The click's row says no loop, yet after 2 s, ten times its length, it still plays. Playing it
// again with false must clear the flag, or it would still be heard 0.5 s later.
TEST_F(AudioManagerTest, TheLoopArgumentReplacesTheRowsFlag) {
  manager->Play("ButtonClick", true);
  RunSeconds(2);
  EXPECT_TRUE(manager->isPlaying("ButtonClick"));
  manager->Play("ButtonClick", false);
  RunSeconds(0.5f);
  EXPECT_FALSE(manager->isPlaying("ButtonClick"));
}

TEST_F(AudioManagerTest, UnknownNamesAreWarnedAboutAndDoNothing) {
  struct Case {
    std::function<void()> call;
  };
  manager->Play("Trumpet", false);
  manager->Stop("Trumpet");
  EXPECT_FALSE(manager->isPlaying("Trumpet"));
  // Play, Stop and isPlaying each warn once, which makes three.
  EXPECT_EQ(log.sink().CountContaining("Sound: Trumpet not found!"), 3);
  EXPECT_FALSE(manager->isPlaying("buttonclick"));  // names match exactly
}

TEST_F(AudioManagerTest, ASecondManagerIsDiscardedAndTheFirstSurvivesSceneLoads) {
  world().Find("AudioManager")->CreateChild("unused");
  auto& second = world().activeScene().CreateGameObject("AudioManager2").AddComponent<AudioManager>(Table(), group);
  (void)second;
  // The discarded object is looked for only after a frame has run, by which time it must be gone.
  RunFrames(1);
  EXPECT_EQ(world().Find("AudioManager2"), nullptr);
  EXPECT_EQ(&AudioManager::getInstance(), manager);
  // Loading another scene normally destroys the objects of the old one. The manager has to outlive
  // that, since the pointer is used again below.
  LoadScene([](engine::Scene& s) { s.CreateGameObject("Menu"); }, "Menu");
  EXPECT_EQ(&AudioManager::getInstance(), manager);
  manager->Play("Vareve_MainMenu", true);
  EXPECT_TRUE(manager->isPlaying("Vareve_MainMenu"));
}

// A fixture of its own, because the other one creates a manager in its setup.
class AudioManagerAbsentTest : public EngineTest {};

TEST_F(AudioManagerAbsentTest, GetInstanceBeforeAnyManagerThrows) {
  try {
    AudioManager::getInstance();
    // Without this line the test would pass if nothing were thrown.
    FAIL() << "expected AudioManagerException";
  } catch (const AudioManagerException& e) {
    EXPECT_STREQ(e.what(), "Instance not yet initialized");
  }
}
