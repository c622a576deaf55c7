/*
 * Ties the sounds table to audio sources and starts, stops and queries them by name. Awake must
 * run first: it publishes the manager that getInstance hands out and gives each row its source.
 * After that, every request goes through Find to a row and acts on that row's source.
 */
#include "core/AudioManager.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SingleInstance.h"

AudioManager::~AudioManager() { engine::SingleInstance<AudioManager>::Withdraw(this); }

AudioManager& AudioManager::getInstance() {
  AudioManager* const instance = engine::SingleInstance<AudioManager>::Placed();
  if (!instance) throw AudioManagerException("Instance not yet initialized");
  return *instance;
}

void AudioManager::Awake() {
  if (const AudioManager* first = engine::SingleInstance<AudioManager>::Placed(); first && first != this) {
    // The first manager stays for the whole game; a later copy goes.
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  engine::SingleInstance<AudioManager>::PutInPlace(this);
  engine::GameObject::DontDestroyOnLoad(&gameObject());
  for (Sound& s : sounds) {
    s.source = &gameObject().AddComponent<engine::AudioSource>();
    s.source->SetClip(s.clip);
    s.source->SetLoop(s.loop);
    s.source->SetOutputAudioMixerGroup(s.group ? s.group : mixerGroup);
  }
}

void AudioManager::OnDestroy() { engine::SingleInstance<AudioManager>::Withdraw(this); }

// The first row with the name wins, so a later duplicate is unreachable. The pointer leads into
// the table and is good only until the table is resized.
Sound* AudioManager::Find(const std::string& sound) {
  for (Sound& s : sounds)
    if (s.name == sound) return &s;
  engine::Log::Warning("Sound: " + sound + " not found!");
  return nullptr;
}

void AudioManager::Play(const std::string& sound, bool loop) {
  Sound* s = Find(sound);
  if (!s || !s->source) return;
  // Half the variance goes each way: volume 0.5 with variance 0.2 draws from -0.1 to 0.1 and plays
  // between 0.45 and 0.55.
  s->source->SetVolume(s->volume * (1.0f + engine::Random::Range(-s->volumeVariance / 2.0f, s->volumeVariance / 2.0f)));
  s->source->SetPitch(s->pitch * (1.0f + engine::Random::Range(-s->pitchVariance / 2.0f, s->pitchVariance / 2.0f)));
  // The caller's choice replaces the table's loop setting applied in Awake.
  s->source->SetLoop(loop);
  s->source->Play();
}

void AudioManager::Stop(const std::string& sound) {
  Sound* s = Find(sound);
  if (s && s->source) s->source->Stop();
}

bool AudioManager::isPlaying(const std::string& sound) {
  Sound* s = Find(sound);
  return s && s->source && s->source->isPlaying();
}
