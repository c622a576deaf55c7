/*
 * Runs a small particle simulation. Update passes the frame time to Simulate, which first ages,
 * moves and removes the existing particles and then emits new ones, so a particle stays at its
 * birth position until the next step. The continuous rate and direct bursts both go through Emit
 * and Spawn, where the cap applies. Spawning, moving and clearing raise mChanges.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/render/BoundsBuilder.h"

namespace engine {
namespace {

float Between(const ParticleSettings::FloatRange& range) { return Random::Range(range.min, range.max); }

Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// Does nothing while playing, so a repeated call can't restart the cycle or drop the fraction of a
// particle still owed.
void ParticleSystem::Play() {
  if (mPlaying) return;
  mPlaying = true;
  mPlayedSeconds = 0;
  mEmissionDebt = 0;
}

void ParticleSystem::Stop(bool clear) {
  mPlaying = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  if (mParticles.empty()) return;
  mParticles.clear();
  ++mChanges;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  // A birth over the cap is dropped for good, as Simulate has already taken it off the debt, and
  // it uses up no random draws.
  if (static_cast<int>(mParticles.size()) >= mSettings.maxParticles) return;
  Particle p;
  p.position = {Random::Range(-mSettings.emitBox.x / 2, mSettings.emitBox.x / 2),
                Random::Range(-mSettings.emitBox.y / 2, mSettings.emitBox.y / 2)};
  const float angle =
      (mSettings.directionDegrees + Random::Range(-mSettings.spreadDegrees / 2, mSettings.spreadDegrees / 2)) *
      kDegToRad;
  const float speed = Between(mSettings.startSpeed);
  p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
  p.size = Between(mSettings.startSize);
  p.rotationDegrees = Random::Range(0.0f, 360.0f);
  p.spinDegreesPerSecond = Between(mSettings.startSpin);
  p.color = Mix(mSettings.startColor.min, mSettings.startColor.max, Random::Value());
  // The floor of a millisecond keeps DrawColor from dividing by a zero lifetime.
  p.lifetimeSeconds = std::max(Between(mSettings.startLifetime), 1e-3f);
  mParticles.push_back(p);
  ++mChanges;
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0) return;
  if (!mParticles.empty()) {
    for (Particle& p : mParticles) {
      p.ageSeconds += seconds;
      // Velocity changes first and its new value moves the particle: from rest, gravity of -400
      // over 0.1 s gives -40, then a move of -4.
      p.velocity = p.velocity + mSettings.gravity * seconds;
      p.position = p.position + p.velocity * seconds;
      p.rotationDegrees += p.spinDegreesPerSecond * seconds;
    }
    std::erase_if(mParticles, [](const Particle& p) { return p.ageSeconds >= p.lifetimeSeconds; });
    ++mChanges;
  }
  if (!mPlaying) return;
  // Emission for the part of this step that lies inside the cycle.
  float emitting = seconds;
  // With a duration of 1 and 0.95 s played, a step of 0.1 s emits for only 0.05 s.
  if (!mSettings.loop) emitting = std::min(seconds, std::max(0.0f, mSettings.duration - mPlayedSeconds));
  mEmissionDebt += mSettings.rateOverTime * emitting;
  // Whole particles are born and the fraction carries over: a rate of 10 over 0.25 s owes 2.5, so
  // 2 are born now and 3 after the next such step.
  const int births = static_cast<int>(mEmissionDebt);
  mEmissionDebt -= static_cast<float>(births);
  Emit(births);
  mPlayedSeconds += seconds;
  if (mSettings.loop && mSettings.duration > 0) {
    mPlayedSeconds = std::fmod(mPlayedSeconds, mSettings.duration);
  } else if (!mSettings.loop && mPlayedSeconds >= mSettings.duration) {
    mPlaying = false;  // the flying ones finish their lives
  }
}

Color ParticleSystem::DrawColor(const Particle& particle) const {
  Color color = particle.color;
  if (mSettings.fadeOutFraction > 0) {
    // Stays at 1 or more until the fade begins: with a lifetime of 2 s and a fraction of 0.25, age
    // 1.75 gives 0.25 / 0.5, half the alpha.
    const float left =
        (particle.lifetimeSeconds - particle.ageSeconds) / (particle.lifetimeSeconds * mSettings.fadeOutFraction);
    color.a *= std::clamp(left, 0.0f, 1.0f);
  }
  return color;
}

Rect ParticleSystem::bounds() const {
  const Affine2D toWorld = transform().LocalToWorld();
  BoundsBuilder box;
  for (const Particle& p : mParticles) {
    const float h = p.size * 0.71f;  // half the diagonal: a square at any turn
    for (const Vector2 corner : {Vector2{-h, -h}, Vector2{h, h}}) {
      const Vector3 q = toWorld.Apply(Vector3{p.position.x + corner.x, p.position.y + corner.y, 0});
      box.Add({q.x, q.y});
    }
  }
  if (mParticles.empty()) {
    const Vector3 origin = transform().position();
    box.Add({origin.x, origin.y});
  }
  return box.Build();
}

void ParticleSystem::Start() {
  if (mSettings.playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

}  // namespace engine
