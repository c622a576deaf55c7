/*
 * Checks single tweens from creation to removal: end values, easing, delay, loops, callbacks,
 * pausing and killing. A typical test starts a tween through a shortcut, advances the game clock
 * with RunSeconds or RunFrames and then looks at the target, at the journal filled by Note or at
 * the number of active tweens. Completed tweens are removed by default, so later checks go through
 * a TweenHandle or switch automatic killing off. The last tests cover targets that vanish, through
 * destruction or a scene load, where the tween has to end without calling back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/tween/TweenTestScene.h"

using engine::Color;
using engine::DOTween;
using engine::Ease;
using engine::LoopType;
using engine::Vector2;
using engine::Vector3;

namespace tweentest {
namespace {

// ---- End values -------------------------------------------------------------

struct EndCase {
  const char* name;
  // Starts the tween and hands it back, so that the loop can still set the ease before the first
  // frame.
  std::function<engine::Tween&(TweenTest&)> start;
  // Compares without tolerance: an end value that is only nearly reached counts as a failure.
  std::function<bool(TweenTest&)> atEnd;
};

// Runs every shortcut with every ease. InFlash matters most, as its curve with the default
// parameter ends near 0.089 and not at 1: the end value must be set outright and cannot come from
// the last point of the curve.
TEST_F(TweenTest, EveryShortcutLandsExactlyOnItsEndValueWhateverTheEase) {
  const Ease eases[] = {Ease::Linear,   Ease::OutQuad, Ease::InOutElastic, Ease::OutElastic,
                        Ease::InBounce, Ease::InFlash, Ease::OutBack};
  const EndCase cases[] = {
      {"DOMove",
       [](TweenTest& t) -> engine::Tween& {
         return DOMove(t.boxTransform(), {1.1f, -2.3f, 0.7f}, 0.5f);
       },
       [](TweenTest& t) {
         return t.boxTransform().position() == Vector3{1.1f, -2.3f, 0.7f};
       }},
      {"DOLocalMoveY", [](TweenTest& t) -> engine::Tween& { return DOLocalMoveY(t.boxTransform(), -102.0f, 0.5f); },
       [](TweenTest& t) { return t.boxTransform().localPosition().y == -102.0f; }},
      {"DOScale",
       [](TweenTest& t) -> engine::Tween& {
         return DOScale(t.boxTransform(), Vector3{2, 2, 0}, 0.5f);
       },
       [](TweenTest& t) {
         return t.boxTransform().localScale() == Vector3{2, 2, 0};
       }},
      {"DOScaleX", [](TweenTest& t) -> engine::Tween& { return DOScaleX(t.boxTransform(), 3.3f, 0.5f); },
       [](TweenTest& t) {
         // Only x may change; y and z have to keep the 1 they were reset to.
         return t.boxTransform().localScale() == Vector3{3.3f, 1, 1};
       }},
      {"DOLocalRotate", [](TweenTest& t) -> engine::Tween& { return DOLocalRotate(t.boxTransform(), 33.3f, 0.5f); },
       [](TweenTest& t) { return t.boxTransform().localRotation() == 33.3f; }},
      {"DOColor",
       [](TweenTest& t) -> engine::Tween& {
         return DOColor(t.tint(), Color{0.1f, 0.7f, 0.3f, 0.9f}, 0.5f);
       },
       [](TweenTest& t) {
         return t.tint().color() == Color{0.1f, 0.7f, 0.3f, 0.9f};
       }},
      {"DOFade", [](TweenTest& t) -> engine::Tween& { return DOFade(t.tint(), 0.3f, 0.5f); },
       [](TweenTest& t) {
         // Fading touches alpha alone, so the white of the reset stays.
         return t.tint().color() == Color{1, 1, 1, 0.3f};
       }},
      {"DOAnchorPos",
       [](TweenTest& t) -> engine::Tween& {
         return DOAnchorPos(t.rect(), {-40, 0}, 0.5f);
       },
       [](TweenTest& t) {
         return t.rect().anchoredPosition() == Vector2{-40, 0};
       }},
  };
  for (const EndCase& c : cases)
    for (Ease ease : eases) {
      SCOPED_TRACE(std::string(c.name) + " " + engine::EaseName(ease));
      // Puts back all targets, since the previous pass left its end value behind and a tween that
      // does nothing would then pass.
      boxTransform().SetPosition({5, 5, 5});
      boxTransform().SetLocalScale({1, 1, 1});
      boxTransform().SetLocalRotation(0);
      tint().SetColor(Color::White());
      rect().SetAnchoredPosition({1638, 0});
      c.start(*this).SetEase(ease);
      RunSeconds(0.5f);
      EXPECT_TRUE(c.atEnd(*this));
      EXPECT_EQ(tweens().activeTweenCount(), 0);
    }
}

TEST_F(TweenTest, ValuesFollowTheEaseOnTheWay) {
  DOLocalMove(boxTransform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
  RunSeconds(0.25f);
  EXPECT_NEAR(boxTransform().localPosition().x, 2.5f, 1e-4);
  // Ends the first tween, which would otherwise keep writing to the same position as the second.
  DOKill(boxTransform());
  boxTransform().SetLocalPosition({});
  DOLocalMove(boxTransform(), {10, 0, 0}, 1.0f);  // the default ease: OutQuad
  RunSeconds(0.5f);
  // OutQuad at half time is 1 - 0.5² = 0.75 of the 10 units.
  EXPECT_NEAR(boxTransform().localPosition().x, 7.5f, 1e-3);
}

TEST_F(TweenTest, StartsOnTheFrameAfterItIsMadeAndReadsItsStartThen) {
  auto& tween = DOLocalMoveX(boxTransform(), 6.0f, 1.0f).SetEase(Ease::Linear);
  boxTransform().SetLocalPosition({3, 0, 0});  // moved before the first frame: the tween starts here
  RunFrames(1);
  EXPECT_TRUE(tween.IsPlaying());
  // One frame covers 1/60 of the way from 3 to 6: 3 + 3 / 60 = 3.05. Starting from the old
  // position 0 would give 0.1.
  EXPECT_NEAR(boxTransform().localPosition().x, 3.0f + 3.0f / 60.0f, 1e-4);
}

TEST_F(TweenTest, SnappingRoundsToWholeUnits) {
  rect().SetAnchoredPosition({0, 0});
  DOAnchorPos(rect(), {100, -50}, 1.0f, true).SetEase(Ease::Linear);
  RunFrames(7);  // 7/60 of the way: 11.67, -5.83
  EXPECT_EQ(rect().anchoredPosition(), (Vector2{12, -6}));
}

// ---- Delay, loops, relative, from ---------------------------------------------

TEST_F(TweenTest, DelayHoldsTheStartUntilItHasPassed) {
  bool started = false;
  DOLocalMoveX(boxTransform(), 1.0f, 0.5f).SetDelay(1.0f).OnStart([&] { started = true; });
  RunSeconds(0.95f);
  EXPECT_FALSE(started);
  EXPECT_EQ(boxTransform().localPosition().x, 0.0f);
  // 1.05 s have passed, just beyond the delay of 1 s.
  RunSeconds(0.1f);
  EXPECT_TRUE(started);
  EXPECT_GT(boxTransform().localPosition().x, 0.0f);
  // 1.55 s in total cover the delay plus the 0.5 s of movement.
  RunSeconds(0.5f);
  EXPECT_EQ(boxTransform().localPosition().x, 1.0f);
}

// One loop setting with the positions it should lead to, both for a linear tween.
struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  float midwayOfLastLoop;  // x halfway through the last loop (linear)
  float final;             // x once complete
};

// From x = 0 to x = 2, 0.5 s per loop.
constexpr LoopCase kLoopCases[] = {
    {"restart x3", 3, LoopType::Restart, 1.0f, 2.0f},
    {"yoyo x2", 2, LoopType::Yoyo, 1.0f, 0.0f},
    {"yoyo x3", 3, LoopType::Yoyo, 1.0f, 2.0f},
    {"incremental x3", 3, LoopType::Incremental, 5.0f, 6.0f},
};

TEST_F(TweenTest, LoopsRunTheirCountAndEndOnTheirTypesValue) {
  for (const LoopCase& c : kLoopCases) {
    SCOPED_TRACE(c.name);
    // The tween reads its start from the box, so each case has to begin at 0 again.
    boxTransform().SetLocalPosition({});
    int steps = 0;
    int completions = 0;
    auto& tween = DOLocalMoveX(boxTransform(), 2.0f, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completions; });
    // Duration counts all loops, not just one pass.
    EXPECT_EQ(tween.Duration(), 0.5f * static_cast<float>(c.loops));
    // Stops halfway through the last loop: for three loops, 0.5 × 2 + 0.25 = 1.25 s.
    RunSeconds(0.5f * static_cast<float>(c.loops - 1) + 0.25f);
    // Incremental loops start where the previous one ended, 0 to 2, 2 to 4 and 4 to 6, so the last
    // is at 5 midway. The other types stay between 0 and 2 and pass 1.
    EXPECT_NEAR(boxTransform().localPosition().x, c.midwayOfLastLoop, 1e-3);
    EXPECT_EQ(steps, c.loops - 1);
    RunSeconds(0.25f);
    EXPECT_EQ(boxTransform().localPosition().x, c.final);
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completions, 1);
    // Extra time after the end must not add another step.
    RunSeconds(0.5f);
    EXPECT_EQ(steps, c.loops);
  }
}

TEST_F(TweenTest, InfiniteLoopsNeverCompleteAndCompleteLeavesThemRunning) {
  int steps = 0;
  bool completed = false;
  auto& tween = DOLocalMoveX(boxTransform(), 1.0f, 0.1f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
  tween.OnComplete([&] { completed = true; });
  RunSeconds(1.0f);
  EXPECT_EQ(steps, 10);
  // An endless tween has no final value to jump to, so the call must neither end it nor run
  // OnComplete.
  tween.Complete();
  RunSeconds(0.2f);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_EQ(tween.loops(), -1);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  boxTransform().SetLocalPosition({1, 2, 0});
  // The end is added to the start read from the box: (1 + 10, 2 - 1) = (11, 1).
  DOLocalMove(boxTransform(), {10, -1, 0}, 0.5f).SetRelative();
  RunSeconds(0.5f);
  EXPECT_EQ(boxTransform().localPosition(), (Vector3{11, 1, 0}));
}

TEST_F(TweenTest, FromJumpsToTheGivenValueAndComesBack) {
  boxTransform().SetLocalScale({1, 1, 1});
  // From swaps the roles: the given 3 becomes the start and the current scale of 1 becomes the
  // end.
  DOScale(boxTransform(), 3.0f, 0.5f).From();
  EXPECT_EQ(boxTransform().localScale(), (Vector3{3, 3, 3}));  // at once, before any frame
  RunSeconds(0.25f);
  EXPECT_GT(boxTransform().localScale().x, 1.0f);
  EXPECT_LT(boxTransform().localScale().x, 3.0f);
  RunSeconds(0.25f);
  EXPECT_EQ(boxTransform().localScale(), (Vector3{1, 1, 1}));
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsFrozen) {
  engine::Time::SetTimeScale(0);
  DOLocalMoveX(boxTransform(), 1.0f, 0.5f);
  // SetUpdate(true) makes this tween follow unscaled time, so it completes while the other one
  // stands still.
  DOScaleX(boxTransform(), 4.0f, 0.5f).SetUpdate(true);
  RunSeconds(0.5f);
  EXPECT_EQ(boxTransform().localPosition().x, 0.0f);
  EXPECT_EQ(boxTransform().localScale().x, 4.0f);
  engine::Time::SetTimeScale(2);
  // At double speed, 0.25 s of real time are 0.5 s of game time, the full length of the first
  // tween.
  RunSeconds(0.25f);
  EXPECT_EQ(boxTransform().localPosition().x, 1.0f);
  // The scale was set on Time and not on a tween, so it is put back to normal speed here.
  engine::Time::SetTimeScale(1);
}

// ---- Callbacks, kill, complete --------------------------------------------------

TEST_F(TweenTest, CallbacksComeInTheirOrder) {
  // Each loop lasts two frames, so two loops take four.
  DOLocalMoveX(boxTransform(), 1.0f, 2.0f / 60.0f)
      .SetLoops(2)
      .OnStart(Note("start"))
      .OnUpdate(Note("update"))
      .OnStepComplete(Note("step"))
      .OnComplete(Note("complete"))
      .OnKill(Note("kill"));
  // Two frames more than needed, to show that nothing is noted after the kill.
  RunFrames(6);
  // On the last frame of a loop, the update comes before the step; at the very end, complete and
  // then kill follow.
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "update", "update", "step", "update", "update", "step",
                                               "complete", "kill"}));
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteFinishesFirst) {
  auto& stopped = DOLocalMoveX(boxTransform(), 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("x complete"));
  stopped.OnKill(Note("x kill"));
  auto& finished = DOScaleX(boxTransform(), 5.0f, 1.0f).OnComplete(Note("scale complete")).OnKill(Note("scale kill"));
  RunSeconds(0.5f);
  stopped.Kill();
  // Passing true moves the tween to its end and runs OnComplete before OnKill. The plain kill
  // above leaves x at 5, half of its way, without a completion.
  finished.Kill(true);
  // The kill shows at once, with no frame in between.
  EXPECT_FALSE(stopped.IsActive());
  EXPECT_NEAR(boxTransform().localPosition().x, 5.0f, 1e-3);
  EXPECT_EQ(boxTransform().localScale().x, 5.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"x kill", "scale complete", "scale kill"}));
  // Time for the rest of the stopped tween, had it still been running.
  RunSeconds(0.5f);
  EXPECT_NEAR(boxTransform().localPosition().x, 5.0f, 1e-3);
  EXPECT_EQ(tweens().activeTweenCount(), 0);
}

TEST_F(TweenTest, CompleteJumpsToTheEndOfAllLoopsOnce) {
  auto& tween = DOLocalMoveX(boxTransform(), 2.0f, 1.0f).SetLoops(3, LoopType::Incremental).SetDelay(5);
  tween.OnStart(Note("start")).OnStepComplete(Note("step")).OnComplete(Note("complete"));
  // Skips the delay of 5 s as well. Three incremental loops of 2 units end at 6, and the callbacks
  // run as if the loops had been played: one start, three steps, one completion.
  tween.Complete();
  EXPECT_EQ(boxTransform().localPosition().x, 6.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "step", "step", "step", "complete"}));
  // The tween is already complete, so the journal keeps its five entries.
  tween.Complete();
  EXPECT_EQ(journal.size(), 5u);
  EXPECT_FALSE(tween.IsActive());  // killed automatically on completion
}

TEST_F(TweenTest, AutoKillOffKeepsACompletedTweenForRestart) {
  // Without automatic killing, the tween survives its completion, which is what allows the
  // reference to be used afterwards.
  auto& tween = DOLocalMoveX(boxTransform(), 2.0f, 0.5f).SetAutoKill(false).OnComplete(Note("complete"));
  RunSeconds(0.5f);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_FALSE(tween.IsPlaying());
  tween.Restart();
  // Restart puts the target back immediately, before any frame runs.
  EXPECT_EQ(boxTransform().localPosition().x, 0.0f);
  EXPECT_TRUE(tween.IsPlaying());
  RunSeconds(0.5f);
  EXPECT_EQ(boxTransform().localPosition().x, 2.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"complete", "complete"}));
}

TEST_F(TweenTest, PauseHoldsTimeAndPlayResumes) {
  auto& tween = DOLocalMoveX(boxTransform(), 1.0f, 1.0f).SetEase(Ease::Linear);
  RunSeconds(0.25f);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  // Longer than the remaining 0.75 s, so the tween would finish if paused time counted.
  RunSeconds(1.0f);
  EXPECT_NEAR(boxTransform().localPosition().x, 0.25f, 1e-4);
  tween.Play();
  RunSeconds(0.75f);
  EXPECT_EQ(boxTransform().localPosition().x, 1.0f);
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweens) {
  // Declared outside the callback, which fills it, so that the new tween can be checked after the
  // callback has returned.
  engine::TweenHandle follower;
  DOLocalMoveX(boxTransform(), 1.0f, 0.1f).OnComplete([&] {
    follower = DOLocalMoveY(boxTransform(), 2.0f, 0.1f);
    DOKill(boxTransform());  // kills the follower it just made, and itself (already finishing)
  });
  RunSeconds(0.5f);
  EXPECT_FALSE(follower.IsActive());
  // The follower was killed before it had a frame to move the box.
  EXPECT_EQ(boxTransform().localPosition().y, 0.0f);
  EXPECT_EQ(tweens().activeTweenCount(), 0);
}

// ---- Targets ------------------------------------------------------------------

TEST_F(TweenTest, DOKillStopsOnlyTheTweensOfThatTarget) {
  DOLocalMoveX(boxTransform(), 1.0f, 1.0f);
  DOScale(boxTransform(), 2.0f, 1.0f);
  DOColor(tint(), Color::Black(), 1.0f);
  EXPECT_TRUE(DOTween::IsTweening(&boxTransform()));
  // The return value is the number of tweens stopped: the move and the scale. The colour tween has
  // the tint component as its target, not the transform, and goes on.
  EXPECT_EQ(DOKill(boxTransform()), 2);
  EXPECT_FALSE(DOTween::IsTweening(&boxTransform()));
  EXPECT_TRUE(DOTween::IsTweening(&tint()));
  EXPECT_EQ(tweens().activeTweenCount(), 1);
}

TEST_F(TweenTest, HandlesEmptyOnceTheTweenIsGone) {
  engine::TweenHandle handle = DOLocalMoveX(boxTransform(), 1.0f, 0.1f);
  EXPECT_TRUE(handle.IsPlaying());
  RunSeconds(0.5f);
  EXPECT_FALSE(handle.IsActive());
  handle.Kill();  // harmless on a finished tween
  // The handle notices that its tween is gone and gives null, unlike a plain reference, which must
  // not be used any more by then.
  EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(TweenTest, ATweenDiesQuietlyWithItsDestroyedObject) {
  // Covers both ways of losing a target: the whole object, and only the component that a tween
  // writes to.
  for (bool destroyComponentOnly : {false, true}) {
    SCOPED_TRACE(destroyComponentOnly ? "component destroyed" : "object destroyed");
    auto& doomed = world().activeScene().CreateGameObject("Doomed");
    auto& doomedTint = doomed.AddComponent<Tint>();
    journal.clear();
    DOLocalMove(doomed.transform(), {5, 5, 0}, 5.0f).OnKill(Note("move kill"));
    DOColor(doomedTint, Color::Clear(), 5.0f).OnUpdate(Note("colour update")).OnKill(Note("colour kill"));
    RunSeconds(0.1f);
    if (destroyComponentOnly) {
      engine::GameObject::Destroy(&doomedTint);
    } else {
      engine::GameObject::Destroy(&doomed);
    }
    // Discards the notes of the first 0.1 s; from here on, neither updates nor kill callbacks may
    // appear.
    journal.clear();
    RunSeconds(1.0f);
    EXPECT_TRUE(journal.empty());
    // When only the tint goes, the move tween still has its transform and lives on.
    EXPECT_EQ(tweens().activeTweenCount(), destroyComponentOnly ? 1 : 0);
    // Removes the remaining object, and with it the target of the move tween.
    if (destroyComponentOnly) engine::GameObject::Destroy(&doomed);
    RunFrames(1);
  }
}

// Destroys another object as it goes: that one is freed within the same
// end-of-frame destruction, after every frame phase has run.
class TakesOneWithIt : public engine::Component {
 public:
  // The reference is used when this component is destroyed, so the other object has to exist until
  // then.
  explicit TakesOneWithIt(engine::GameObject& other) : mOther(other) {}

 protected:
  void OnDestroy() override { engine::GameObject::Destroy(&mOther); }

 private:
  engine::GameObject& mOther;
};

TEST_F(TweenTest, AnObjectFreedByAnotherObjectsEndTakesItsTweensAlong) {
  auto& victim = world().activeScene().CreateGameObject("Victim");
  world().activeScene().CreateGameObject("Culprit").AddComponent<TakesOneWithIt>(victim);
  DOLocalMove(victim.transform(), {5, 5, 0}, 5.0f).OnUpdate(Note("update")).OnKill(Note("kill"));
  // Lets the tween start, so that it is in full run when its target disappears.
  RunFrames(2);
  engine::GameObject::Destroy(world().Find("Culprit"));
  RunFrames(1);  // the culprit goes at the end of this frame, and the victim with it
  // The tween must be gone at the end of the same frame. If it lived on, the next frame would
  // write to a freed transform.
  EXPECT_EQ(tweens().activeTweenCount(), 0);
  journal.clear();
  // Further frames would reveal a surviving tween through its update note.
  RunFrames(3);
  EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, ASceneLoadKillsTheOldScenesTweensButKeepsThoseOfKeptObjects) {
  auto& kept = world().activeScene().CreateGameObject("Kept");
  engine::GameObject::DontDestroyOnLoad(&kept);
  auto& keptMove = DOLocalMoveX(kept.transform(), 3.0f, 1.0f);
  auto& boxMove = DOLocalMoveX(boxTransform(), 3.0f, 1.0f).OnKill(Note("box kill"));
  float free = 0;
  // Has no object as its target, so it can only be ended by the scene load itself.
  DOTween::To([&] { return free; }, [&](float v) { free = v; }, 1.0f, 1.0f);
  (void)boxMove;
  RunSeconds(0.5f);
  world().RegisterScene("Next", [](engine::Scene&) {});
  world().LoadSceneNow("Next");
  // OnKill is not run for tweens that end with their scene.
  EXPECT_TRUE(journal.empty());  // quietly
  EXPECT_EQ(tweens().activeTweenCount(), 1);
  EXPECT_TRUE(keptMove.IsActive());
  // Completes the kept tween, which must have carried on from its half-way point across the load.
  RunSeconds(0.5f);
  EXPECT_EQ(kept.transform().localPosition().x, 3.0f);
  // Stopped at half time, where the default OutQuad stands at 0.75; a running tween would have
  // reached 1 by now.
  EXPECT_NEAR(free, 0.75f, 0.01f);
}

// ---- Generic values -----------------------------------------------------------

TEST_F(TweenTest, ToDrivesAnyValueThroughItsGetterAndSetter) {
  float volume = 1;
  Vector2 offset{};
  Color shade = Color::White();
  // The three tweens write to local variables through references, so the locals must live until
  // the tweens are done. The same call takes a float, a Vector2 and a Color.
  DOTween::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 0.5f);
  DOTween::To([&] { return offset; }, [&](Vector2 v) { offset = v; }, Vector2{3, 4}, 0.5f);
  DOTween::To([&] { return shade; }, [&](Color c) { shade = c; }, Color{0, 0.5f, 1, 0}, 0.5f).SetEase(Ease::OutBounce);
  RunSeconds(0.5f);
  // The end values must be met exactly for each type, with the default ease as well as with a
  // bounce.
  EXPECT_EQ(volume, 0.0f);
  EXPECT_EQ(offset, (Vector2{3, 4}));
  EXPECT_EQ(shade, (Color{0, 0.5f, 1, 0}));
}

}  // namespace
}  // namespace tweentest
