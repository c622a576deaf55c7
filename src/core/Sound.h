#pragma once
// One row of the game's sound table, configured with the scene.

#include <memory>
#include <string>

#include "engine/Audio.h"

namespace engine {
class AudioSource;
}

struct Sound {
  std::string name;  // looked up by exact equality
  std::shared_ptr<const engine::AudioClip> clip;
  float volume = 0.75f;
  float volumeVariance = 0.1f;  // relative spread per play
  float pitch = 1.0f;
  float pitchVariance = 0.1f;   // relative spread per play
  bool loop = false;            // given to the voice when it is created
  // The mixer group the row's voice plays through (music and effects each
  // have their own, so that each can be turned down); the manager's
  // mixerGroup when none is given.
  std::shared_ptr<engine::AudioMixerGroup> group;
  engine::AudioSource* source = nullptr;  // the row's own voice, made by the manager
};
