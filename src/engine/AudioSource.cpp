#include "engine/AudioSource.h"

#include "engine/Engine.h"

namespace engine {

AudioSource::AudioSource() {
  if (Engine::HasCurrent()) mVoice = Engine::Current().audio().CreateVoice();
}

AudioSource::~AudioSource() {
  if (mVoice) mVoice->Stop();
}

float AudioSource::EffectiveVolume() const { return mVolume * (mGroup ? mGroup->volume() : 1.0f); }

void AudioSource::SetVolume(float volume) {
  mVolume = volume;
  if (mVoice && mVoice->IsPlaying()) mVoice->SetVolume(EffectiveVolume());
}

void AudioSource::Play() {
  if (!mVoice || !mClip) return;
  mVoice->Play(*mClip, EffectiveVolume(), mPitch, mLoop);
}

void AudioSource::Stop() {
  if (mVoice) mVoice->Stop();
}

bool AudioSource::isPlaying() const { return mVoice && mVoice->IsPlaying(); }

}  // namespace engine
