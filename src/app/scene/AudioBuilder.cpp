/*
 * Makes the rows that the AudioManager component is created with, turning each name in one fixed
 * list into a clip path, volume, loop flag and mixer group. Two names count as music, and that
 * test decides a row's volume, pitch variance and group. The finished table goes to the
 * component's constructor together with a separate "Master" group.
 */
#include "app/scene/AudioBuilder.h"

#include <filesystem>
#include <memory>

#include "core/AudioManager.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "shell/AudioPreferences.h"

namespace app {
namespace {

constexpr float kMusicVolume = 0.5f;
constexpr float kEffectVolume = 0.75f;  // the table's default

bool IsMusic(const std::string& name) { return name == "Vareve_MainMenu" || name == "Vareve"; }

}  // namespace

const std::vector<std::string>& SoundNames() {
  static const std::vector<std::string> names = {
      "ButtonClick",  "NewPanel",       "Vareve_MainMenu",       "Vareve",
      "NextQuestion", "CorrectAnswer",  "WrongAnswer",           "NegativeFunny",
      "pop",          "Poof",           "CoinDroppedInChest",    "ClockTicking",
      "AlarmClock",   "WellDone",       "ScoreScreen",           "Accomplishment",
      "LevelDown",    "rank_up_jingle", "puzzle_correct_answer", "QuitGame"};
  return names;
}

std::vector<Sound> BuildSoundTable() {
  std::vector<Sound> table;
  // The player turns music and effects down separately (shell/AudioPreferences).
  const auto music = std::make_shared<engine::AudioMixerGroup>(AudioPreferences::kMusicGroup);
  // Both groups are made once, before the loop, so that rows of one kind share a single group
  // object.
  const auto effects = std::make_shared<engine::AudioMixerGroup>(AudioPreferences::kEffectsGroup);
  for (const std::string& name : SoundNames()) {
    Sound row;
    row.name = name;
    // The name is the row's key and also the file's stem: "pop" gives "Sounds/pop.ogg" under the
    // asset root, so renaming an entry means renaming its file.
    const std::filesystem::path file = engine::Resources::AssetRoot() / "Sounds" / (name + ".ogg");
    row.clip = std::make_shared<engine::AudioClip>(engine::AudioClip{name, file.string()});
    row.volume = IsMusic(name) ? kMusicVolume : kEffectVolume;
    // Music keeps its pitch; effects vary a little so repeats do not drone.
    if (IsMusic(name)) row.pitchVariance = 0;
    // "Vareve" is music too, yet its row starts with looping off.
    row.loop = name == "Vareve_MainMenu";
    row.group = IsMusic(name) ? music : effects;
    table.push_back(std::move(row));
  }
  return table;
}

AudioManager& BuildAudioManager(engine::Scene& scene) {
  engine::GameObject& object = scene.CreateGameObject("AudioManager");
  return object.AddComponent<AudioManager>(BuildSoundTable(), std::make_shared<engine::AudioMixerGroup>("Master"));
}

}  // namespace app
