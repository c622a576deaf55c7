#include "engine/backend/sdl/SdlMixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/backend/sdl/SdlPitchResampler.h"

namespace engine {

namespace {

// Pitches closer than this share one resampled copy.
constexpr float kPitchStep = 0.01f;

int PitchKey(float pitch) {
  return static_cast<int>(std::lround(std::clamp(pitch, SdlPitchResampler::kMinPitch, SdlPitchResampler::kMaxPitch) /
                                      kPitchStep));
}

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

std::string ClipFile(const AudioClip& clip) {
  const std::filesystem::path path(clip.path);
  if (path.is_absolute() || std::filesystem::exists(path)) return clip.path;
  if (Resources::IsSafeRelativePath(clip.path)) return (Resources::AssetRoot() / path).string();
  return clip.path;
}

// ALSA writes its errors straight to stderr ("ALSA lib confmisc.c: cannot
// find card '0'" and a dozen more) while SDL probes it on a machine without
// a sound card. SDL loads the library itself; this loads the same one first
// and gives it a handler that keeps quiet. The library stays loaded so the
// handler lives as long as SDL may call into it. It also tells whether ALSA
// sees any sound card.
#ifndef __EMSCRIPTEN__
void QuietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}
#endif

struct AlsaFacts {
  bool loaded = false;    // libasound is there (SDL's ALSA driver can start)
  bool hasCard = false;   // it sees at least one sound card
};

AlsaFacts SilenceAlsaErrors() {
#ifndef __EMSCRIPTEN__  // the browser has no ALSA, and its build no dlopen
  static void* const alsa = [] {
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!library) return library;  // no ALSA: nothing to say anything
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"))) set(&QuietAlsaErrors);
    return library;
  }();
  if (!alsa) return {};
  // Cards come and go (a USB headset), so this is asked at every opening.
  using NextCard = int (*)(int*);
  auto next = reinterpret_cast<NextCard>(dlsym(alsa, "snd_card_next"));
  int card = -1;
  return {true, !next || (next(&card) == 0 && card >= 0)};
#else
  return {};
#endif
}

// The audio drivers SDL would try by itself, in its order, without ALSA.
// SDL's ALSA driver starts a thread that looks for new cards every five
// seconds and is waited for when the audio shuts: up to a tenth of a second
// at every exit, even when it found nothing to play on. Where ALSA sees no
// card it has nothing to give, so it is left out (the sound servers are still
// tried). Empty when SDL has no other driver. "dummy" and "disk" are only
// used when named, as in SDL's own choice.
std::string DriversWithoutAlsa() {
  std::string list;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const std::string name = SDL_GetAudioDriver(i);
    if (name == "alsa" || name == "dummy" || name == "disk") continue;
    list += (list.empty() ? "" : ",") + name;
  }
  return list;
}

}  // namespace

struct SdlMixerAudioDevice::State {
  struct Pitched {
    std::vector<std::int16_t> samples;  // owned here: the chunk only points at them
    Mix_Chunk* chunk = nullptr;
  };

  bool open = false;
  bool subsystemStarted = false;
  int frequency = kFrequencyHz;
  int channels = kChannels;
  Uint16 format = AUDIO_S16SYS;
  int allocated = 0;
  std::vector<int> freeChannels;
  std::map<std::string, Mix_Chunk*> clips;  // nullptr: could not be read
  std::map<std::pair<std::string, int>, Pitched> pitched;

  Mix_Chunk* Clip(const std::string& file) {
    if (const auto it = clips.find(file); it != clips.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) Log::Warning("SdlMixerAudioDevice: cannot read the sound " + file + ": " + Mix_GetError());
    clips[file] = chunk;
    return chunk;
  }

  Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch) {
    const std::string file = ClipFile(clip);
    Mix_Chunk* original = Clip(file);
    const int key = PitchKey(pitch);
    if (!original || key == PitchKey(1.0f)) return original;
    if (format != AUDIO_S16SYS) return original;  // only 16-bit output is resampled
    Pitched& copy = pitched[{file, key}];
    if (!copy.chunk) {
      const std::size_t frames = original->alen / (sizeof(std::int16_t) * static_cast<std::size_t>(channels));
      copy.samples = SdlPitchResampler::Resample(reinterpret_cast<const std::int16_t*>(original->abuf), frames,
                                                 channels, static_cast<float>(key) * kPitchStep);
      copy.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(copy.samples.data()),
                                     static_cast<Uint32>(copy.samples.size() * sizeof(std::int16_t)));
    }
    return copy.chunk ? copy.chunk : original;
  }

  int TakeChannel() {
    if (!freeChannels.empty()) {
      const int channel = freeChannels.back();
      freeChannels.pop_back();
      return channel;
    }
    Mix_AllocateChannels(allocated + 1);
    return allocated++;
  }

  void FreeAll() {
    if (!open) return;
    Mix_HaltChannel(-1);
    for (auto& entry : pitched)
      if (entry.second.chunk) Mix_FreeChunk(entry.second.chunk);
    for (auto& entry : clips)
      if (entry.second) Mix_FreeChunk(entry.second);
    pitched.clear();
    clips.clear();
    Mix_CloseAudio();
    Mix_Quit();
    open = false;
  }
};

namespace {

class SdlMixerVoice : public AudioVoice {
 public:
  // A voice made while the device is shut has no channel and stays quiet.
  explicit SdlMixerVoice(std::shared_ptr<SdlMixerAudioDevice::State> state)
      : mState(std::move(state)), mChannel(mState->open ? mState->TakeChannel() : -1) {}
  ~SdlMixerVoice() override {
    if (!Live()) return;
    Mix_HaltChannel(mChannel);
    mState->freeChannels.push_back(mChannel);
  }

  void Play(const AudioClip& clip, float volume, float pitch, bool loop) override {
    if (!Live()) return;
    Mix_Chunk* chunk = mState->ChunkFor(clip, pitch);
    if (!chunk) return;
    Mix_Volume(mChannel, MixVolume(volume));
    if (Mix_PlayChannel(mChannel, chunk, loop ? -1 : 0) < 0)
      Log::Warning("SdlMixerAudioDevice: cannot play " + clip.name + ": " + Mix_GetError());
  }
  void Stop() override {
    if (Live()) Mix_HaltChannel(mChannel);
  }
  bool IsPlaying() const override { return Live() && Mix_Playing(mChannel) != 0; }
  void SetVolume(float volume) override {
    if (Live()) Mix_Volume(mChannel, MixVolume(volume));
  }

 private:
  bool Live() const { return mChannel >= 0 && mState->open; }

  std::shared_ptr<SdlMixerAudioDevice::State> mState;
  int mChannel;
};

}  // namespace

SdlMixerAudioDevice::SdlMixerAudioDevice() : mState(std::make_shared<State>()) {}

SdlMixerAudioDevice::~SdlMixerAudioDevice() { Close(); }

bool SdlMixerAudioDevice::Open() {
  if (mState->open) return true;
  mLastError.clear();
  const AlsaFacts alsa = SilenceAlsaErrors();
  if (!mState->subsystemStarted) {
    // A driver the player names (SDL_AUDIODRIVER) is used as it is.
    const char* named = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    const bool skipAlsa = alsa.loaded && !alsa.hasCard && !(named && *named);
    if (skipAlsa) {
      const std::string drivers = DriversWithoutAlsa();
      if (drivers.empty()) {
        mLastError = "no sound card";
        return false;
      }
      SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!started) mLastError = skipAlsa ? std::string("no sound card, and no sound server: ") + SDL_GetError()
                                        : std::string(SDL_GetError());
    if (skipAlsa) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) return false;
    mState->subsystemStarted = true;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kFrequencyHz, AUDIO_S16SYS, kChannels, kChunkFrames) != 0) {
    mLastError = Mix_GetError();
    Mix_Quit();
    return false;
  }
  Mix_QuerySpec(&mState->frequency, &mState->format, &mState->channels);
  // Channels are allocated one per voice as voices are made.
  Mix_AllocateChannels(0);
  mState->allocated = 0;
  mState->freeChannels.clear();
  mState->open = true;
  Log::Info("SdlMixerAudioDevice: sound at " + std::to_string(mState->frequency) + " Hz, " +
            std::to_string(mState->channels) + " channels");
  return true;
}

void SdlMixerAudioDevice::Close() {
  mState->FreeAll();
  if (mState->subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  mState->subsystemStarted = false;
  // Voices made before keep their state and stay quiet; a new state serves
  // a device opened again.
  mState = std::make_shared<State>();
}

bool SdlMixerAudioDevice::isOpen() const { return mState->open; }

std::unique_ptr<AudioVoice> SdlMixerAudioDevice::CreateVoice() { return std::make_unique<SdlMixerVoice>(mState); }

float SdlMixerAudioDevice::ClipLengthSeconds(const AudioClip& clip) {
  if (clip.lengthSeconds > 0) return clip.lengthSeconds;
  if (!mState->open || clip.path.empty()) return 0;
  const Mix_Chunk* chunk = mState->Clip(ClipFile(clip));
  if (!chunk) return 0;
  const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(mState->format) / 8) * mState->channels;
  return bytesPerFrame > 0 ? static_cast<float>(chunk->alen) / static_cast<float>(bytesPerFrame * mState->frequency)
                           : 0.0f;
}

int SdlMixerAudioDevice::allocatedChannelCount() const { return mState->allocated; }

int SdlMixerAudioDevice::cachedChunkCount() const {
  return static_cast<int>(mState->clips.size() + mState->pitched.size());
}

}  // namespace engine
