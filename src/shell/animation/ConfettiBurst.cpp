#include "shell/animation/ConfettiBurst.h"

#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace app {
namespace {

// Two palettes mixed at random: warm (magenta to gold) and cool (teal to
// violet); together they read as a handful of festive colours.
constexpr engine::Color kWarmFrom = engine::Color::FromBytes(236, 52, 120);
constexpr engine::Color kWarmTo = engine::Color::FromBytes(255, 204, 40);
constexpr engine::Color kCoolFrom = engine::Color::FromBytes(30, 190, 170);
constexpr engine::Color kCoolTo = engine::Color::FromBytes(120, 90, 230);

constexpr int kBurstPerSystem = 28;

engine::ParticleSettings ConfettiSettings(const ConfettiThrow& how, engine::Color from, engine::Color to) {
  engine::ParticleSettings s;
  s.duration = 1.2f;      // seconds of shower after the burst
  s.loop = false;
  s.rateOverTime = 18;    // pieces per second during the shower
  s.maxParticles = 120;
  s.startLifetime = {1.6f, 2.6f};                            // seconds
  s.startSpeed = {380 * how.speedScale, 620 * how.speedScale};  // canvas units per second
  s.startSize = {9, 16};                                     // canvas units: paper squares
  s.startSpin = {-360, 360};                                 // degrees per second: tumbling paper
  s.startColor = {from, to};
  s.directionDegrees = how.directionDegrees;
  s.spreadDegrees = how.spreadDegrees;
  s.emitBox = how.emitBox;
  s.gravity = {0, -520};  // canvas units per second²: the paper falls back down
  s.fadeOutFraction = 0.3f;
  return s;
}

}  // namespace

void ConfettiBurst::OnEnable() {
  for (engine::ParticleSystem* system : gameObject().GetComponents<engine::ParticleSystem>()) {
    system->Clear();
    system->Play();
    system->Emit(mBurstCount);
  }
}

void ConfettiBurst::OnDisable() {
  for (engine::ParticleSystem* system : gameObject().GetComponents<engine::ParticleSystem>()) system->Stop(true);
}

void AddConfetti(engine::GameObject& emitter, const ConfettiThrow& how) {
  emitter.AddComponent<engine::ParticleSystem>().settings() = ConfettiSettings(how, kWarmFrom, kWarmTo);
  emitter.AddComponent<engine::ParticleSystem>().settings() = ConfettiSettings(how, kCoolFrom, kCoolTo);
  emitter.AddComponent<ConfettiBurst>(kBurstPerSystem);
}

}  // namespace app
