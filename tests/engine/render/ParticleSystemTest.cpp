// The confetti system: bursts and continuous emission, lifetimes, gravity,
// the start ranges, play / stop, and the same confetti for the same seed.

#include <gtest/gtest.h>

#include "../EngineFixture.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/render/ParticleSystem.h"

namespace {

using engine::ParticleSettings;
using engine::ParticleSystem;

// Gives each test its own scene with one ParticleSystem. The random generator is seeded after the
// scene is built, so that draws made while loading do not change which particles a test gets.
class ParticleSystemTest : public EngineTest {
 protected:
  void SetUp() override {
    // The pointer is filled in by the scene builder and only borrowed here: the component belongs
    // to the Confetti object.
    LoadScene(
        [this](engine::Scene& scene) { system = &scene.CreateGameObject("Confetti").AddComponent<ParticleSystem>(); });
    engine::Random::InitState(7);
  }
  ParticleSystem* system = nullptr;
};

TEST_F(ParticleSystemTest, ABurstAddsItsParticlesUpToTheMaximum) {
  // Two bursts of 3 ask for 6 particles, so the second one is cut to the 2 that still fit under
  // the limit of 5.
  system->settings().maxParticles = 5;
  system->Emit(3);
  EXPECT_EQ(system->particleCount(), 3);
  system->Emit(3);
  EXPECT_EQ(system->particleCount(), 5);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
  system->settings().startLifetime = {0.5f, 1.0f};
  system->Emit(40);
  // Age 0.45 s is still below the shortest lifetime of 0.5 s.
  system->Simulate(0.45f);
  EXPECT_EQ(system->particleCount(), 40) << "none lives less than half a second";
  // Age 0.75 s lies in the middle of the range. With 40 lifetimes drawn between 0.5 and 1.0, some
  // have ended and some have not.
  system->Simulate(0.3f);
  EXPECT_GT(system->particleCount(), 0);
  EXPECT_LT(system->particleCount(), 40);
  // Age 1.05 s is past the longest possible lifetime.
  system->Simulate(0.3f);
  EXPECT_EQ(system->particleCount(), 0) << "none lives more than a second";
}

TEST_F(ParticleSystemTest, StartValuesLieInTheirRanges) {
  ParticleSettings& s = system->settings();
  s.startSpeed = {100, 200};
  s.startSize = {8, 12};
  s.startColor = {engine::Color{1, 0, 0, 1}, engine::Color{0, 0, 1, 1}};
  s.directionDegrees = 90;
  s.spreadDegrees = 60;  // 60..120 degrees: always upwards, at most tan(30°) sideways
  s.emitBox = {10, 0};
  system->Emit(200);
  for (const ParticleSystem::Particle& p : system->particles()) {
    const float speed = std::hypot(p.velocity.x, p.velocity.y);
    EXPECT_GE(speed, 100 - 1e-3f);
    EXPECT_LE(speed, 200 + 1e-3f);
    EXPECT_GT(p.velocity.y, 0);
    // tan(30°) is about 0.5774: a particle rising at 100 may drift sideways by at most 57.74.
    EXPECT_LE(std::abs(p.velocity.x), p.velocity.y * 0.5774f + 1e-3f);
    EXPECT_GE(p.size, 8);
    EXPECT_LE(p.size, 12);
    // Blending red (1, 0, 0) into blue (0, 0, 1) by t gives r = 1 - t and b = t, so the sum stays
    // 1. Channels drawn independently would break this.
    EXPECT_NEAR(p.color.r + p.color.b, 1, 1e-5f) << "a mix of red and blue";
    // The box is centred on the emitter, so a width of 10 reaches 5 to each side, and a height of
    // 0 leaves y at exactly 0.
    EXPECT_LE(std::abs(p.position.x), 5);
    EXPECT_EQ(p.position.y, 0);
  }
}

TEST_F(ParticleSystemTest, GravityBendsTheFlight) {
  ParticleSettings& s = system->settings();
  // A range with equal ends pins the value, which makes the flight below computable by hand.
  s.startSpeed = {10, 10};
  s.directionDegrees = 0;
  s.gravity = {0, -20};
  s.startLifetime = {5, 5};
  system->Emit(1);
  for (int i = 0; i < 10; ++i) system->Simulate(0.1f);
  const ParticleSystem::Particle& p = system->particles().front();
  EXPECT_NEAR(p.velocity.x, 10, 1e-4f);
  EXPECT_NEAR(p.velocity.y, -20, 1e-4f) << "one second of gravity";
  EXPECT_NEAR(p.position.x, 10, 1e-4f);
  // Velocity grows before the position moves in each step: 20 × 0.1 × 0.1 × (1 + 2 + ... + 10) =
  // 0.2 × 55 = 11. Moving first would give 9, and the exact parabola gives 10.
  EXPECT_NEAR(p.position.y, -11, 1e-3f) << "stepped: the sum of 0.1 s steps of the growing fall";
}

TEST_F(ParticleSystemTest, EmissionFollowsTheRateForTheDuration) {
  const struct {
    const char* what;
    bool loop;
    float playSeconds;
    int expectedBirths;
    bool playingAfter;
  } cases[] = {
      {"one cycle emits rate × duration and ends", false, 3.0f, 20, false},
      {"a looping system keeps emitting", true, 3.0f, 60, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both cases share one system, so the particles of the previous case must go before births are
    // counted again.
    system->Stop(true);
    ParticleSettings& s = system->settings();
    s.rateOverTime = 20;
    s.duration = 1.0f;
    s.loop = c.loop;
    // Nothing may die or hit the limit within the 3 seconds played, or the particle count would no
    // longer equal the number of births.
    s.startLifetime = {100, 100};
    s.maxParticles = 1000;
    system->Play();
    for (int i = 0; i < static_cast<int>(c.playSeconds * 100); ++i) system->Simulate(0.01f);
    // The margin of one allows for rounding in the 300 added steps of 0.01 s, which can push a
    // birth across the end.
    EXPECT_NEAR(system->particleCount(), c.expectedBirths, 1);
    EXPECT_EQ(system->isPlaying(), c.playingAfter);
  }
}

TEST_F(ParticleSystemTest, StopLetsTheFlyingOnesFinishUnlessCleared) {
  system->settings().rateOverTime = 100;
  system->settings().loop = true;
  system->settings().startLifetime = {1, 1};
  system->Play();
  system->Simulate(0.1f);
  const int flying = system->particleCount();
  // Without any particle in flight, the comparison after Stop would hold trivially.
  ASSERT_GT(flying, 0);
  system->Stop();
  EXPECT_FALSE(system->isPlaying());
  // The particles are now at most 0.2 s old, well within their lifetime of 1 s, so a changed count
  // could only come from new births.
  system->Simulate(0.1f);
  EXPECT_EQ(system->particleCount(), flying) << "no new ones, the old ones still fly";
  system->Stop(true);
  EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameConfetti) {
  system->settings().startSpeed = {0, 100};
  system->settings().spreadDegrees = 360;
  engine::Random::InitState(42);
  system->Emit(10);
  // This must be a copy, because Clear empties the system before the second burst.
  const std::vector<ParticleSystem::Particle> first = system->particles();
  system->Clear();
  engine::Random::InitState(42);
  system->Emit(10);
  // The loop indexes the second burst by the size of the first, so a shorter one has to end the
  // test here.
  ASSERT_EQ(system->particleCount(), 10);
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(system->particles()[i].velocity.x, first[i].velocity.x);
    EXPECT_EQ(system->particles()[i].size, first[i].size);
  }
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWithTheObjectAndFramesMoveTheParticles) {
  system->Stop(true);
  system->settings().playOnAwake = true;
  system->settings().rateOverTime = 60;
  system->settings().startSpeed = {60, 60};
  // The long lifetime keeps early particles alive, so the count below equals the births.
  system->settings().startLifetime = {10, 10};
  // The object was made before the first frame: it starts on it.
  RunFrames(1);
  EXPECT_TRUE(system->isPlaying());
  RunSeconds(0.5f);
  EXPECT_NEAR(system->particleCount(), 30, 2) << "60 a second of frame time";
  // At speed 60, half a second covers 30 units. The bound of 20 leaves room for a slanted
  // direction and a slightly later birth.
  EXPECT_GT(system->particles().front().position.y, 20) << "the first ones flew up half a second";
}

TEST_F(ParticleSystemTest, TheDrawnColourFadesOverTheEndOfLife) {
  system->settings().startLifetime = {1, 1};
  system->settings().fadeOutFraction = 0.5f;
  system->Emit(1);
  system->Simulate(0.25f);
  // With a fraction of 0.5, fading begins at 0.5 s of the 1 s life, so at 0.25 s the colour is
  // still opaque.
  EXPECT_FLOAT_EQ(system->DrawColor(system->particles().front()).a, 1);
  system->Simulate(0.5f);
  // At 0.75 s, half of the fading stretch is left: (1 - 0.75) / 0.5 = 0.5.
  EXPECT_NEAR(system->DrawColor(system->particles().front()).a, 0.5f, 1e-4f);
}

}  // namespace
