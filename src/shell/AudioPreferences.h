#pragma once
// What the player chose for the game's sound on the main menu, kept in the
// stored settings: music on or off ("MUTE_MUSIC", 1: off), sound effects on
// or off ("MUTE_SOUNDS", 1: off) and one volume for both ("SOUND_VOLUME",
// percent, one of kVolumeSteps). The choice reaches the sound table through
// its two mixer groups, "Music" and "Effects": a muted group plays at volume
// 0, so an effect the game starts while effects are off still runs its
// course (the clock's ticking still knows it is ticking) but is not heard.
// Muted music is also not started at all, as the game has always done.

#include <array>
#include <string>

#include "core/SoundSettings.h"

class AudioManager;

class AudioPreferences {
 public:
  // The stored choices' keys (declared in SoundSettings).
  static constexpr const char* MUTE_MUSIC = SoundSettings::kMuteMusic.key();
  static constexpr const char* MUTE_SOUNDS = SoundSettings::kMuteSounds.key();
  static constexpr const char* SOUND_VOLUME = SoundSettings::kSoundVolume.key();
  static constexpr const char* kMusicGroup = "Music";
  static constexpr const char* kEffectsGroup = "Effects";
  // The volume button steps through these, loudest first, and round again.
  static constexpr std::array<int, 4> kVolumeSteps{100, 75, 50, 25};
  static_assert(kVolumeSteps.front() == SoundSettings::kSoundVolume.defaultValue(), "a fresh game plays loudest");

  static bool musicMuted();
  static bool effectsMuted();
  // The stored volume, percent; a value that is not a step reads as the
  // nearest step below it (100 when there is none).
  static int volumePercent();
  static int NextVolumePercent(int percent);

  static void SetMusicMuted(bool muted);
  static void SetEffectsMuted(bool muted);
  static void SetVolumePercent(int percent);

  // Gives the table's groups the stored choice.
  static void Apply(AudioManager& sounds);

  // Translation keys of the buttons' captions for the stored choice.
  static std::string MusicCaptionKey();
  static std::string EffectsCaptionKey();
  static std::string VolumeCaptionKey();
};
