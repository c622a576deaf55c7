#pragma once
// The player's sound choices, kept in the stored settings: music and sound
// effects each on (0) or off (1), and one volume for both in percent. The
// main menu's buttons change them (AudioPreferences); the music player and
// the sound table read them.

#include "engine/StoredSetting.h"

struct SoundSettings {
  // Only a stored 1 mutes the music; any other value plays it.
  static constexpr engine::StoredSetting<int> kMuteMusic{"MUTE_MUSIC", 0};
  static constexpr engine::StoredSetting<int> kMuteSounds{"MUTE_SOUNDS", 0, {0, 1}};
  static constexpr engine::StoredSetting<int> kSoundVolume{"SOUND_VOLUME", 100, {0, 100}};
};
