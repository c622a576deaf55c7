// The hint's puff in the real game scene plays once for every hint request
// and waits invisible otherwise.

#include <gtest/gtest.h>

#include "QuizSceneFixture.h"
#include "engine/anim/Animator.h"
#include "quiz/PoofAnimation.h"

namespace {

// Drives the puff object of the loaded game scene through the event bus. SetUp finds the object
// and its two components, then each test raises HintRequested, runs frames and reads the
// animator's state name, the trigger or the object's scale.
class PoofAnimationTest : public QuizSceneTest {
 protected:
  void SetUp() override {
    QuizSceneTest::SetUp();
    puff = &Get("Canvas/GameUIPanel/TopAnswerParchment/PoofAnimation");
    poof = puff->GetComponent<poof_animation>();
    animator = puff->GetComponent<engine::Animator>();
    // A failed assertion here ends SetUp and skips the test body, so the tests can use both
    // pointers unchecked.
    ASSERT_NE(poof, nullptr);
    ASSERT_NE(animator, nullptr);
  }
  engine::GameObject* puff = nullptr;
  poof_animation* poof = nullptr;
  engine::Animator* animator = nullptr;
};

TEST_F(PoofAnimationTest, AHintPlaysThePuffOnceThenItRestsInvisible) {
  EXPECT_EQ(animator->currentStateName(), "Idle");
  GameEvents::Raise(GameEvents::HintRequested{});
  engine.RunFrame();
  EXPECT_EQ(animator->currentStateName(), "Poof");
  EXPECT_GT(puff->transform().localScale().x, 0);
  RunSeconds(1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(puff->transform().localScale().x, 0);
  // The next hint (or answer reveal) puffs again.
  GameEvents::Raise(GameEvents::HintRequested{});
  engine.RunFrame();
  EXPECT_EQ(animator->currentStateName(), "Poof");
}

TEST_F(PoofAnimationTest, DisabledItDoesNotHearHints) {
  poof->SetEnabled(false);
  GameEvents::Raise(GameEvents::HintRequested{});
  // Checked before a frame runs, so it shows what the listener did with the event, not what the
  // animator made of it.
  EXPECT_FALSE(animator->IsTriggerSet(poof_animation::kTrigger));
  engine.RunFrame();
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

}  // namespace
