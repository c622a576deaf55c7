#pragma once
// Plays the game's short effects and music by name. Each row of the table
// gets its own voice when the manager wakes, so one name never plays twice
// at once: playing it again restarts it. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/AudioManagerException.h"
#include "core/Sound.h"
#include "engine/Audio.h"
#include "engine/Component.h"

class AudioManager : public engine::Component {
 public:
  AudioManager() = default;
  AudioManager(std::vector<Sound> table, std::shared_ptr<engine::AudioMixerGroup> group)
      : mixerGroup(std::move(group)), sounds(std::move(table)) {}
  ~AudioManager() override;

  // The manager, or AudioManagerException "Instance not yet initialized".
  static AudioManager& getInstance();

  void Play(const std::string& sound, bool loop);
  void Stop(const std::string& sound);
  bool isPlaying(const std::string& sound);

  std::shared_ptr<engine::AudioMixerGroup> mixerGroup;
  std::vector<Sound> sounds;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Sound* Find(const std::string& sound);
};
