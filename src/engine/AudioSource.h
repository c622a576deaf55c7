#pragma once
// A component that owns one voice of the audio device: the clip, volume,
// pitch and loop flag it plays with, and the mixer group it plays through.
// The voice's volume is the source's times the group's, kept up to date
// while it plays when either changes.

#include <memory>

#include "engine/Audio.h"
#include "engine/Component.h"

namespace engine {

class AudioSource : public Component, private AudioMixerGroup::Listener {
 public:
  AudioSource();
  ~AudioSource() override;

  const AudioClip* clip() const { return mClip.get(); }
  void SetClip(std::shared_ptr<const AudioClip> clip) { mClip = std::move(clip); }
  float volume() const { return mVolume; }
  void SetVolume(float volume);
  float pitch() const { return mPitch; }
  void SetPitch(float pitch) { mPitch = pitch; }
  bool loop() const { return mLoop; }
  void SetLoop(bool loop) { mLoop = loop; }
  AudioMixerGroup* outputAudioMixerGroup() const { return mGroup.get(); }
  void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

  // Starts the clip from its beginning (a playing clip restarts).
  void Play();
  void Stop();
  bool isPlaying() const;

 private:
  float EffectiveVolume() const;
  void OnMixerGroupVolumeChanged() override;

  std::shared_ptr<const AudioClip> mClip;
  std::shared_ptr<AudioMixerGroup> mGroup;
  std::unique_ptr<AudioVoice> mVoice;
  float mVolume = 1;
  float mPitch = 1;
  bool mLoop = false;
};

}  // namespace engine
