/*
 * Plays a clip through one voice, created once in the constructor; with no current engine there is
 * no voice, and playback calls then do nothing. Volume changes are pushed only to a playing voice,
 * because Play works out the effective volume afresh.
 */
#include "engine/AudioSource.h"

#include "engine/Engine.h"

namespace engine {

AudioSource::AudioSource() {
  if (Engine::HasCurrent()) mVoice = Engine::Current().audio().CreateVoice();
}

AudioSource::~AudioSource() {
  // The group keeps a plain pointer to this source and can outlive it, so the source must leave
  // first.
  if (mGroup) mGroup->RemoveListener(*this);
  if (mVoice) mVoice->Stop();
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
  if (group == mGroup) return;
  if (mGroup) mGroup->RemoveListener(*this);
  mGroup = std::move(group);
  if (mGroup) mGroup->AddListener(*this);
  if (mVoice && mVoice->IsPlaying()) mVoice->SetVolume(EffectiveVolume());
}

void AudioSource::OnMixerGroupVolumeChanged() {
  if (mVoice && mVoice->IsPlaying()) mVoice->SetVolume(EffectiveVolume());
}

float AudioSource::EffectiveVolume() const { return mVolume * (mGroup ? mGroup->volume() : 1.0f); }

void AudioSource::SetVolume(float volume) {
  mVolume = volume;
  if (mVoice && mVoice->IsPlaying()) mVoice->SetVolume(EffectiveVolume());
}

void AudioSource::Play() {
  if (!mVoice || !mClip) return;
  // Pitch and loop reach the voice only here, so changing them mid-play waits for the next Play.
  mVoice->Play(*mClip, EffectiveVolume(), mPitch, mLoop);
}

void AudioSource::Stop() {
  if (mVoice) mVoice->Stop();
}

bool AudioSource::isPlaying() const { return mVoice && mVoice->IsPlaying(); }

}  // namespace engine
