#pragma once
// The game's sound table on the root object "AudioManager": the twenty
// rows the game plays by name, each clip the packaged file "Sounds/<name>.ogg",
// all through the mixer group "Master". The menu music loops by default
// and plays softer than the effects.

#include <string>
#include <vector>

#include "core/Sound.h"

namespace engine {
class Scene;
}  // namespace engine

class AudioManager;

namespace app {

// The names, in the table's order.
const std::vector<std::string>& SoundNames();
std::vector<Sound> BuildSoundTable();
AudioManager& BuildAudioManager(engine::Scene& scene);

}  // namespace app
