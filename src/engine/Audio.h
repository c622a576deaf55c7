#pragma once
// Audio as the game sees it: clips (sound data by name), mixer groups
// (a shared volume) and voices that play one clip at a time. The backend
// supplies the device that makes voices: SDL_mixer on the desktop, a silent
// clock-driven device headless.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  std::string path;         // packaged file, empty for generated clips
  float lengthSeconds = 0;  // known length; 0 when unknown
};

// A shared volume for many sources (the game's "Master" group). Sources
// that play through the group listen to it, so a change of the group's
// volume reaches the voices that are already playing at once.
class AudioMixerGroup {
 public:
  class Listener {
   public:
    virtual void OnMixerGroupVolumeChanged() = 0;

   protected:
    ~Listener() = default;
  };

  explicit AudioMixerGroup(std::string name) : mName(std::move(name)) {}
  AudioMixerGroup(const AudioMixerGroup&) = delete;  // the listeners are this group's
  AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

  const std::string& name() const { return mName; }
  float volume() const { return mVolume; }
  void SetVolume(float volume) {
    if (volume == mVolume) return;
    mVolume = volume;
    // A copy: a listener may leave the group while it is told.
    const std::vector<Listener*> listeners = mListeners;
    for (Listener* listener : listeners)
      if (std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end())
        listener->OnMixerGroupVolumeChanged();
  }

  void AddListener(Listener& listener) {
    if (std::find(mListeners.begin(), mListeners.end(), &listener) == mListeners.end()) mListeners.push_back(&listener);
  }
  void RemoveListener(Listener& listener) { std::erase(mListeners, &listener); }

 private:
  std::string mName;
  float mVolume = 1;
  std::vector<Listener*> mListeners;
};

// One playback voice: plays one clip at a time; playing again restarts it.
class AudioVoice {
 public:
  virtual ~AudioVoice() = default;
  virtual void Play(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
  // Volume changes while playing (mixer group or source volume).
  virtual void SetVolume(float volume) = 0;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;
  // Reads a clip's length when the device can (0 otherwise).
  virtual float ClipLengthSeconds(const AudioClip& clip) { return clip.lengthSeconds; }
};

}  // namespace engine
