#pragma once
// A safe way to keep a tween: the manager frees killed tweens, so a plain
// reference must not outlive the frame it was made in. A handle finds the
// tween again by id and is simply empty once the tween is gone.
//   mPopSequence = DOTween::Sequence();   // a TweenHandle from a Tween&
//   mPopSequence.Kill();                  // fine even if it already ended

#include <cstdint>

namespace engine {

class Tween;
class TweenManager;

class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(Tween& tween);  // NOLINT: implicit, so a made tween can be kept directly

  // The tween while it is alive (not killed), else nullptr.
  Tween* get() const;
  bool IsActive() const { return get() != nullptr; }
  bool IsPlaying() const;
  void Kill(bool complete = false) const;
  void Complete() const;
  void Pause() const;
  void Play() const;
  void Restart() const;
  void Reset() {
    mManager = nullptr;
    mId = 0;
  }

 private:
  TweenManager* mManager = nullptr;
  std::uint64_t mId = 0;
};

}  // namespace engine
