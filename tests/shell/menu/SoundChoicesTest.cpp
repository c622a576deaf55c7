// The main menu's sound choices on the real game: music and sound effects
// turn off and on separately, the volume steps through its levels, each
// button says what it is set to, and the choices are still there when the
// game starts again.

#include <gtest/gtest.h>

#include <string>

#include "core/AudioManager.h"
#include "shell/AudioPreferences.h"
#include "shell/controller/ControllerFlowFixture.h"

namespace {

constexpr const char* kMenu = "Canvas/MainMenuUIPanel/";

class SoundChoicesTest : public ControllerFlowTest {
 protected:
  void OpenMainMenu() {
    StartGame();
    Click("SkipButton");
    ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
    ASSERT_TRUE(RunUntil([] { return engine::Settings::Shared().GetInt(GameController::FIRST_SIGNIN, 0) == 1; }));
    Click("PlayQuizButton", 70);
    ASSERT_EQ(Hub().currentWindow(), Windows::MAIN_MENU);
  }
  std::string Caption(const char* button) const { return TextAt(std::string(kMenu) + button + "/Text").text(); }
  // The volume the table's row plays through (its group's).
  float GroupVolumeOf(const std::string& sound) const {
    for (const Sound& row : AudioManager::getInstance().sounds)
      if (row.name == sound) return row.group ? row.group->volume() : -1;
    return -1;
  }
  float Music() const { return GroupVolumeOf("Vareve"); }
  float Effects() const { return GroupVolumeOf("ButtonClick"); }
};

TEST_F(SoundChoicesTest, MusicAndEffectsTurnOffSeparatelyAndTheButtonsSaySo) {
  ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
  EXPECT_EQ(Caption("MuteMusicButton"), "Music on");
  EXPECT_EQ(Caption("MuteSoundsButton"), "Sounds on");
  EXPECT_EQ(Music(), 1.0f);
  EXPECT_EQ(Effects(), 1.0f);

  Click("MuteSoundsButton", 1);
  EXPECT_EQ(engine::Settings::Shared().GetInt(AudioPreferences::MUTE_SOUNDS, -1), 1);
  EXPECT_EQ(Caption("MuteSoundsButton"), "Sounds off");
  EXPECT_EQ(Effects(), 0.0f);
  EXPECT_EQ(Music(), 1.0f) << "the music plays on";
  EXPECT_TRUE(AudioManager::getInstance().isPlaying("Vareve_MainMenu"));

  Click("MuteMusicButton", 1);
  EXPECT_EQ(Caption("MuteMusicButton"), "Music off");
  EXPECT_EQ(Caption("MuteSoundsButton"), "Sounds off");
  EXPECT_FALSE(AudioManager::getInstance().isPlaying("Vareve_MainMenu"));

  Click("MuteSoundsButton", 1);
  EXPECT_EQ(Caption("MuteSoundsButton"), "Sounds on");
  EXPECT_EQ(Effects(), 1.0f);
  EXPECT_EQ(Caption("MuteMusicButton"), "Music off") << "the effects' button leaves the music off";
  EXPECT_FALSE(AudioManager::getInstance().isPlaying("Vareve_MainMenu"));
}

struct VolumeStep {
  int clicks;
  float volume;
  const char* caption;
};

class VolumeStepsTest : public SoundChoicesTest, public ::testing::WithParamInterface<VolumeStep> {};

TEST_P(VolumeStepsTest, TheVolumeButtonStepsDownAndRoundAgainForMusicAndEffects) {
  const VolumeStep& step = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
  for (int i = 0; i < step.clicks; ++i) Click("VolumeButton", 1);
  EXPECT_EQ(Caption("VolumeButton"), step.caption);
  EXPECT_FLOAT_EQ(Music(), step.volume);
  EXPECT_FLOAT_EQ(Effects(), step.volume);
  // Stored from the first step on (a device that never chose plays at full volume).
  EXPECT_EQ(engine::Settings::Shared().GetInt(AudioPreferences::SOUND_VOLUME, 100),
            static_cast<int>(step.volume * 100 + 0.5f));
}

INSTANTIATE_TEST_SUITE_P(Steps, VolumeStepsTest,
                         ::testing::Values(VolumeStep{0, 1.0f, "Volume 100%"}, VolumeStep{1, 0.75f, "Volume 75%"},
                                           VolumeStep{2, 0.5f, "Volume 50%"}, VolumeStep{3, 0.25f, "Volume 25%"},
                                           VolumeStep{4, 1.0f, "Volume 100%"}));

// What a player chose last time, as the next start finds it in the stored
// settings (a value between the steps reads as the step below it).
struct StoredChoice {
  const char* name;
  int muteMusic, muteSounds, volume;
  const char* musicCaption;
  const char* soundsCaption;
  const char* volumeCaption;
  float music, effects;
};

class StoredChoiceTest : public SoundChoicesTest, public ::testing::WithParamInterface<StoredChoice> {};

TEST_P(StoredChoiceTest, TheNextStartKeepsTheChoice) {
  const StoredChoice& c = GetParam();
  engine::Settings::Shared().SetInt(AudioPreferences::MUTE_MUSIC, c.muteMusic);
  engine::Settings::Shared().SetInt(AudioPreferences::MUTE_SOUNDS, c.muteSounds);
  engine::Settings::Shared().SetInt(AudioPreferences::SOUND_VOLUME, c.volume);
  ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
  EXPECT_EQ(Caption("MuteMusicButton"), c.musicCaption);
  EXPECT_EQ(Caption("MuteSoundsButton"), c.soundsCaption);
  EXPECT_EQ(Caption("VolumeButton"), c.volumeCaption);
  EXPECT_FLOAT_EQ(Music(), c.music);
  EXPECT_FLOAT_EQ(Effects(), c.effects);
  EXPECT_EQ(AudioManager::getInstance().isPlaying("Vareve_MainMenu"), c.muteMusic == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, StoredChoiceTest,
    ::testing::Values(StoredChoice{"EffectsOffAtHalf", 0, 1, 50, "Music on", "Sounds off", "Volume 50%", 0.5f, 0.0f},
                      StoredChoice{"MusicOffQuiet", 1, 0, 25, "Music off", "Sounds on", "Volume 25%", 0.0f, 0.25f},
                      StoredChoice{"BetweenSteps", 0, 0, 60, "Music on", "Sounds on", "Volume 50%", 0.5f, 0.5f}),
    [](const ::testing::TestParamInfo<StoredChoice>& info) { return std::string(info.param.name); });

}  // namespace
