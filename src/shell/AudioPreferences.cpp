/*
 * Reads and writes the stored sound choices and turns them into mixer group volumes. The setters
 * change only the stored values; Apply must run afterwards for the groups to follow. Captions are
 * worked out from the same stored values.
 */
#include "shell/AudioPreferences.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "engine/Audio.h"

bool AudioPreferences::musicMuted() { return SoundSettings::kMuteMusic.Get() == 1; }

bool AudioPreferences::effectsMuted() { return SoundSettings::kMuteSounds.Get() == 1; }

int AudioPreferences::volumePercent() {
  const int stored = SoundSettings::kSoundVolume.Get();
  // The steps run from loudest down, so the first one not above the stored value is the nearest
  // below: 80 gives 75, and 10 matches none and gives 100.
  for (const int step : kVolumeSteps)
    if (stored >= step) return step;
  return kVolumeSteps.front();
}

int AudioPreferences::NextVolumePercent(int percent) {
  const auto* at = std::find(kVolumeSteps.begin(), kVolumeSteps.end(), percent);
  // The last step wraps round, 25 to 100, and a percent that is not a step also restarts at 100.
  if (at == kVolumeSteps.end() || at + 1 == kVolumeSteps.end()) return kVolumeSteps.front();
  return *(at + 1);
}

void AudioPreferences::SetMusicMuted(bool muted) { SoundSettings::kMuteMusic.Set(muted ? 1 : 0); }

void AudioPreferences::SetEffectsMuted(bool muted) { SoundSettings::kMuteSounds.Set(muted ? 1 : 0); }

void AudioPreferences::SetVolumePercent(int percent) { SoundSettings::kSoundVolume.Set(percent); }

void AudioPreferences::Apply(AudioManager& sounds) {
  const float volume = static_cast<float>(volumePercent()) / 100.0f;
  const float music = musicMuted() ? 0.0f : volume;
  const float effects = effectsMuted() ? 0.0f : volume;
  for (const Sound& row : sounds.sounds) {
    // Rows without a group keep their volume.
    if (!row.group) continue;
    if (row.group->name() == kMusicGroup) row.group->SetVolume(music);
    if (row.group->name() == kEffectsGroup) row.group->SetVolume(effects);
  }
}

std::string AudioPreferences::MusicCaptionKey() { return musicMuted() ? "music_off" : "music_on"; }

std::string AudioPreferences::EffectsCaptionKey() { return effectsMuted() ? "sounds_off" : "sounds_on"; }

std::string AudioPreferences::VolumeCaptionKey() { return "volume_" + std::to_string(volumePercent()); }
