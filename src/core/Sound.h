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
  engine::AudioSource* source = nullptr;  // the row's own voice, made by the manager
};
