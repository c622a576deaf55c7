// The confetti effects and the leaderboard's empty-board line, as the game
// controller drives them: by showing and hiding their objects, and by
// adding rows under the leaderboard's container.

#include <string>

#include "SceneFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"

namespace {

// The objects holding the confetti and the object the controller shows.
const struct {
  const char* emitter;
  const char* shownBy;
} kConfetti[] = {
    {"Canvas/ScorePanel/ParticleEffect/Left", "Canvas/ScorePanel/ParticleEffect"},
    {"Canvas/ScorePanel/ParticleEffect/Right", "Canvas/ScorePanel/ParticleEffect"},
    {"Canvas/LeaderBoardPanel/LeaderBoardLeftParticle", "Canvas/LeaderBoardPanel/LeaderBoardLeftParticle"},
    {"Canvas/LeaderBoardPanel/LeaderBoardRightParticle", "Canvas/LeaderBoardPanel/LeaderBoardRightParticle"},
    {"Canvas/PuzzleScorePanel/PuzzleParticleEffect", "Canvas/PuzzleScorePanel/PuzzleParticleEffect"},
};

TEST_F(SceneTest, ConfettiBurstsWhenShownAndIsGoneWhenHidden) {
  for (const auto& c : kConfetti) {
    SCOPED_TRACE(c.emitter);
    engine::GameObject& emitter = Get(c.emitter);
    engine::GameObject& shown = Get(c.shownBy);
    const auto systems = emitter.GetComponents<engine::ParticleSystem>();
    ASSERT_EQ(systems.size(), 2u) << "warm and cool paper";
    EXPECT_NE(systems[0]->settings().startColor.min, systems[1]->settings().startColor.min);
    EXPECT_EQ(systems[0]->particleCount(), 0);

    for (int showing = 0; showing < 2; ++showing) {  // a second showing starts afresh
      shown.SetActive(true);
      for (const engine::ParticleSystem* system : systems) {
        EXPECT_TRUE(system->isPlaying());
        EXPECT_GT(system->particleCount(), 0);
      }
      // The paper falls: no throw outlasts 1.2 s of gravity, so every piece that old comes down.
      for (int frame = 0; frame < 90; ++frame) engine.RunFrame();
      int old = 0;
      for (const engine::ParticleSystem::Particle& p : systems[0]->particles()) {
        if (p.ageSeconds < 1.2f) continue;
        ++old;
        EXPECT_LT(p.velocity.y, 0);
      }
      EXPECT_GT(old, 0);

      shown.SetActive(false);
      for (const engine::ParticleSystem* system : systems) {
        EXPECT_FALSE(system->isPlaying());
        EXPECT_EQ(system->particleCount(), 0);
      }
    }
  }
}

TEST_F(SceneTest, LeaderboardSaysNoScoresYetOnlyWhileItHasNoRows) {
  engine::GameObject& container = Get("Canvas/LeaderBoardPanel/Board/LeaderBoardEntryContainer");
  engine::Text* note = Get("Canvas/LeaderBoardPanel/Board/NoScoresYetText")
                           .GetComponent<engine::Text>();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(), "No scores yet");
  EXPECT_TRUE(note->enabled()) << "the hidden row template is no row";

  engine::GameObject& row = container.CreateChild("LeaderBoardEntryTemplate");  // as the controller adds one
  engine.RunFrame();
  EXPECT_FALSE(note->enabled());

  engine::GameObject::Destroy(&row);
  engine.RunFrame();
  engine.RunFrame();
  EXPECT_TRUE(note->enabled());
}

}  // namespace
