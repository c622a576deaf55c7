#pragma once
// Small particle effects (confetti over the score and leaderboard screens):
// particles born at the object's origin, flying out in a cone at a random
// start speed, size, colour and spin, pulled by gravity, and gone after a
// random lifetime. A system emits continuously while playing (a rate per
// second for `duration` seconds, looping or not) and bursts on request.
// Random draws come from the shared engine::Random, so a seeded game
// replays the same confetti.
//
// Particles live in the object's local space: world units for an object
// of the map, canvas units for an element under a canvas (the UI draws it
// in its place in the hierarchy, over what comes before it). The desktop
// backend draws each particle as a small square of its colour, faded out
// over the last `fadeOutFraction` of its life.

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// How a system emits; a plain record the game fills in once.
struct ParticleSettings {
  struct FloatRange {
    float min = 0;
    float max = 0;
  };
  struct ColorRange {
    Color min = Color::White();  // each particle takes a random mix of the two
    Color max = Color::White();
  };
  float duration = 1.0f;             // seconds of continuous emission per play
  bool loop = false;                 // emission starts over after `duration`
  bool playOnAwake = false;          // starts when the object starts
  float rateOverTime = 0;            // particles per second while emitting
  int maxParticles = 200;            // births beyond this are skipped
  FloatRange startLifetime{1, 1};    // seconds
  FloatRange startSpeed{1, 1};       // local units per second
  FloatRange startSize{0.1f, 0.1f};  // local units
  FloatRange startSpin{0, 0};        // degrees per second
  ColorRange startColor;
  // The direction particles leave in: `directionDegrees` (0: +x, 90: up)
  // give or take half of `spreadDegrees`.
  float directionDegrees = 90;
  float spreadDegrees = 0;
  // Where particles are born: a random point in a box of this size around the origin.
  Vector2 emitBox;                // local units
  Vector2 gravity;                // local units per second², e.g. {0, -400} on a canvas
  float fadeOutFraction = 0.25f;  // of the lifetime
};

class ParticleSystem : public Renderer {
 public:
  struct Particle {
    Vector2 position;  // local units
    Vector2 velocity;  // local units per second
    float size = 0;    // local units, the square's side
    float rotationDegrees = 0;
    float spinDegreesPerSecond = 0;
    Color color;
    float ageSeconds = 0;
    float lifetimeSeconds = 0;
  };

  ParticleSettings& settings() { return mSettings; }
  const ParticleSettings& settings() const { return mSettings; }

  // ---- Control ----
  void Play();
  // Stops emitting; the flying particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  bool isPlaying() const { return mPlaying; }
  // A burst of `count` particles now (playing or not).
  void Emit(int count);
  void Clear();
  // Advances the particles and the emission by `seconds` (Update does it
  // each frame with the frame's time).
  void Simulate(float seconds);

  const std::vector<Particle>& particles() const { return mParticles; }
  int particleCount() const { return static_cast<int>(mParticles.size()); }
  // Changes whenever the particles do (drawing caches compare it).
  std::uint64_t changeCount() const { return mChanges; }
  // A particle's drawn colour: its own, faded near the end of its life.
  Color DrawColor(const Particle& particle) const;

  Rect bounds() const override;
  bool HasSomethingToDraw() const override { return !mParticles.empty(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Spawn();

  ParticleSettings mSettings;
  std::vector<Particle> mParticles;
  bool mPlaying = false;
  float mPlayedSeconds = 0;  // of the current emission cycle
  float mEmissionDebt = 0;   // particles owed to the rate, fractional
  std::uint64_t mChanges = 0;
};

}  // namespace engine
