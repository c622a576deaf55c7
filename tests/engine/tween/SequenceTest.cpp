/*
 * Checks how a sequence lays tweens, intervals and callbacks out on one timeline and then plays
 * them as a single tween. The fixture's Step makes a linear float tween that notes its start and
 * end in the journal, so most tests advance the clock and compare both the values and the order of
 * the notes. Parts must be placed before the first frame runs, because a running sequence refuses
 * changes. The later tests cover ownership: nested tweens cannot be killed on their own, and a
 * sequence goes when a target it animates is killed or destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/TweenTestScene.h"

using engine::DOTween;
using engine::Ease;
using engine::LoopType;
using engine::Vector3;

namespace tweentest {
namespace {

// Adds journal-writing helpers to the common tween fixture. For At, call MarkStart right before
// running frames, so that the noted frames count from 1.
class SequenceTest : public TweenTest {
 protected:
  // A linear float tween that notes when it starts and completes.
  engine::Tween& Step(const std::string& name, float& value, float end, float seconds) {
    // The getter and setter hold a reference to the caller's float, which therefore has to outlive
    // the tween.
    return DOTween::To([&value] { return value; }, [&value](float v) { value = v; }, end, seconds)
        .SetEase(Ease::Linear)
        .OnStart(Note(name + " start"))
        .OnComplete(Note(name + " done"));
  }
  // Notes "<event>@<frame>" so that timing shows in the journal.
  engine::Tween::Callback At(const std::string& what) {
    // The frame is read when the callback fires, not when At is called, and is given relative to
    // MarkStart.
    return [this, what] { journal.push_back(what + "@" + std::to_string(engine::Time::frameCount() - mStartFrame)); };
  }
  void MarkStart() { mStartFrame = engine::Time::frameCount(); }
  long long mStartFrame = 0;
};

TEST_F(SequenceTest, PlacementGivesEachPartItsTimeAndTheWholeItsLength) {
  float a = 0, b = 0, c = 0, d = 0;
  auto& s = DOTween::Sequence();
  s.Append(Step("a", a, 1, 0.5f))             // 0.0 .. 0.5
      .Join(Step("b", b, 1, 0.25f))           // 0.0 .. 0.25
      .AppendInterval(0.5f)                   // 0.5 .. 1.0
      .AppendCallback(Note("callback"))       // 1.0
      .Append(Step("c", c, 1, 0.5f))          // 1.0 .. 1.5
      .Insert(0.25f, Step("d", d, 1, 0.25f))  // 0.25 .. 0.5
      .OnComplete(Note("sequence done"));
  // The length is the latest end of any part, here c at 1.5. Neither the joined b, the inserted d
  // nor the callback makes it longer.
  EXPECT_EQ(s.Duration(), 1.5f);
  // At 0.25 s, b has just ended and d has just started, so b is at its end value while d still has
  // its start value.
  RunSeconds(0.25f);
  EXPECT_NEAR(a, 0.5f, 1e-4);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(d, 0.0f);
  // Now at 0.75 s, inside the interval: a and d are finished and c has not begun.
  RunSeconds(0.5f);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(d, 1.0f);
  EXPECT_EQ(c, 0.0f);
  RunSeconds(0.75f);
  EXPECT_EQ(c, 1.0f);
  // Where times coincide, what ends is noted before what starts ("b done", then "d start"), and
  // the callback at 1.0 comes before c because it was appended first.
  EXPECT_EQ(journal, (std::vector<std::string>{"a start", "b start", "b done", "d start", "a done", "d done",
                                               "callback", "c start", "c done", "sequence done"}));
  EXPECT_EQ(tweens().activeTweenCount(), 0);
}

TEST_F(SequenceTest, PrependMovesEverythingLater) {
  float a = 0, b = 0;
  auto& s = DOTween::Sequence();
  // Each prepend goes to the very front and pushes the rest back. The result is the callback at 0,
  // a gap until 0.25, b until 0.5 and a until 1.0, the reverse of the order in which the calls
  // were made.
  s.Append(Step("a", a, 1, 0.5f)).Prepend(Step("b", b, 1, 0.25f)).PrependInterval(0.25f).PrependCallback(Note("first"));
  EXPECT_EQ(s.Duration(), 1.0f);
  RunSeconds(0.25f);
  EXPECT_EQ(b, 0.0f);
  RunSeconds(0.25f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(a, 0.0f);
  RunSeconds(0.5f);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "b start", "b done", "a start", "a done"}));
}

TEST_F(SequenceTest, CallbacksFireOnTheFrameTheirTimeIsReached) {
  auto& s = DOTween::Sequence();
  // Inserting at 0.5 lies past the current end of 0.1 and stretches the sequence to 0.5, so its
  // completion falls on the same frame as "half".
  s.AppendCallback(At("zero")).AppendInterval(0.1f).AppendCallback(At("tenth")).InsertCallback(0.5f, At("half"));
  s.OnComplete(At("done"));
  MarkStart();
  RunSeconds(1.0f);
  // 0.1 s is reached on frame 6 (6/60), 0.5 s on frame 30.
  EXPECT_EQ(journal, (std::vector<std::string>{"zero@1", "tenth@6", "half@30", "done@30"}));
}

TEST_F(SequenceTest, ANestedDelayMovesTheTweenLaterOnTheTimeline) {
  float a = 0;
  auto& s = DOTween::Sequence();
  // The delay becomes part of the timeline: 0.5 s of waiting plus 0.5 s of movement make 1.0 s.
  s.Append(Step("a", a, 1, 0.5f).SetDelay(0.5f));
  EXPECT_EQ(s.Duration(), 1.0f);
  RunSeconds(0.5f);
  EXPECT_EQ(a, 0.0f);
  RunSeconds(0.5f);
  EXPECT_EQ(a, 1.0f);
}

TEST_F(SequenceTest, TheGamesPopScalesDownThenBack) {
  // The highlight circle's pop: to 0 in 0.1 s, then to 1 in 2 s with elastic ease-out.
  boxTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
  auto& s = DOTween::Sequence();
  s.Append(DOScale(boxTransform(), 0.0f, 0.1f).SetEase(Ease::Linear))
      .Append(DOScale(boxTransform(), 1.0f, 2.0f).SetEase(Ease::OutElastic));
  RunSeconds(0.1f);
  EXPECT_EQ(boxTransform().localScale(), (Vector3{0, 0, 0}));
  RunSeconds(0.5f);
  // 0.5 s into a 2 s tween is a quarter of the way, where OutElastic already stands at about 0.70.
  EXPECT_GT(boxTransform().localScale().x, 0.5f);
  // Total time is 2.1 s, the sum of both parts, so the elastic swing must end on exactly 1.
  RunSeconds(1.5f);
  EXPECT_EQ(boxTransform().localScale(), (Vector3{1, 1, 1}));
}

struct SequenceLoopCase {
  const char* name;
  int loops;
  LoopType type;
  float final;        // the value once done
  int partStarts;     // how often the nested tween's OnStart ran
  int stepCompletes;  // the sequence's OnStepComplete
};

// Sequence: value 0 -> 2 in 0.5 s, then an interval of 0.5 s.
constexpr SequenceLoopCase kSequenceLoops[] = {
    {"restart x2", 2, LoopType::Restart, 2, 1, 2},
    {"yoyo x2", 2, LoopType::Yoyo, 0, 1, 2},
    {"yoyo x3", 3, LoopType::Yoyo, 2, 1, 3},
};

TEST_F(SequenceTest, LoopsReplayOrReverseTheTimeline) {
  for (const SequenceLoopCase& c : kSequenceLoops) {
    SCOPED_TRACE(c.name);
    // The journal belongs to the fixture, so notes of the previous case would otherwise be counted
    // as starts of this one.
    journal.clear();
    float value = 0;
    int steps = 0;
    auto& s = DOTween::Sequence();
    s.Append(Step("part", value, 2, 0.5f)).AppendInterval(0.5f).SetLoops(c.loops, c.type);
    s.OnStepComplete([&] { ++steps; });
    const engine::TweenHandle handle = s;  // `s` itself is freed once it is done
    RunSeconds(1.25f);                     // a quarter into the second loop
    // Restart is 0.25 s into the part again: 2 × 0.25 / 0.5 = 1. Yoyo runs backwards from 1.0 and
    // is at 0.75 on the timeline, still inside the interval, so the value has stayed at 2.
    EXPECT_NEAR(value, c.type == LoopType::Yoyo ? 2.0f : 1.0f, 1e-3);
    RunSeconds(0.5f);  // three quarters into the second loop
    // Restart is now in the interval with the part finished at 2; yoyo has come back to 0.25 on
    // the timeline, halfway through the part.
    EXPECT_NEAR(value, c.type == LoopType::Yoyo ? 1.0f : 2.0f, 1e-3);
    // Plays whatever the loops still need after 1.75 s, plus half a second to show that nothing
    // happens past the end.
    RunSeconds(1.0f * static_cast<float>(c.loops) - 1.75f + 0.5f);
    EXPECT_EQ(value, c.final);
    EXPECT_EQ(steps, c.stepCompletes);
    int starts = 0;
    for (const auto& entry : journal) starts += entry == "part start" ? 1 : 0;
    // Later loops replay the nested tween without calling its OnStart again.
    EXPECT_EQ(starts, c.partStarts);
    EXPECT_FALSE(handle.IsActive());
  }
}

TEST_F(SequenceTest, SequenceEaseShapesTheWholeTimeline) {
  float value = 0;
  auto& s = DOTween::Sequence();
  // The sequence's ease bends time for the parts inside: at half time InQuad gives 0.5² = 0.25,
  // which the linear part passes on unchanged.
  s.Append(Step("part", value, 1, 1.0f)).SetEase(Ease::InQuad);
  RunSeconds(0.5f);
  EXPECT_NEAR(value, 0.25f, 1e-3);
}

TEST_F(SequenceTest, NestedTweensBelongToTheSequence) {
  float value = 0;
  auto& part = Step("part", value, 1, 1.0f);
  auto& s = DOTween::Sequence();
  s.Append(part);
  EXPECT_TRUE(part.IsNested());
  EXPECT_EQ(tweens().activeTweenCount(), 1);  // the sequence only
  part.Kill();                                // ignored: the sequence decides
  EXPECT_TRUE(part.IsActive());
  EXPECT_TRUE(log.Contains("controlled by its sequence"));
  auto& other = DOTween::Sequence();
  other.Append(part);  // already placed: refused
  EXPECT_EQ(other.nestedTweenCount(), 0);
  other.Kill();
  RunSeconds(0.5f);
  s.Kill();
  EXPECT_FALSE(part.IsActive() && s.IsActive());
  // A killed sequence leaves the active count at the latest with the next frame.
  RunFrames(1);
  EXPECT_EQ(tweens().activeTweenCount(), 0);
}

TEST_F(SequenceTest, ANestedTweenCannotLoopForever) {
  float value = 0;
  auto& s = DOTween::Sequence();
  s.Append(Step("part", value, 1, 0.5f).SetLoops(-1));
  // The endless loop is reduced to a single pass; otherwise the sequence would have no finite
  // length.
  EXPECT_EQ(s.Duration(), 0.5f);
  EXPECT_TRUE(log.Contains("cannot loop forever"));
}

TEST_F(SequenceTest, ASequenceCannotChangeOnceItRuns) {
  float a = 0, b = 0;
  auto& s = DOTween::Sequence();
  s.Append(Step("a", a, 1, 0.5f));
  // One frame is enough to start the sequence, after which its timeline is fixed.
  RunFrames(1);
  auto& late = Step("b", b, 1, 0.5f);
  s.Append(late);
  EXPECT_EQ(s.Duration(), 0.5f);
  // A refused tween is not taken over and stays independent.
  EXPECT_FALSE(late.IsNested());
  EXPECT_TRUE(log.Contains("already started"));
}

TEST_F(SequenceTest, KillingTheTargetKillsTheSequenceHoldingItsTween) {
  float value = 0;
  auto& s = DOTween::Sequence();
  s.Append(DOLocalMoveX(boxTransform(), 3.0f, 1.0f)).Append(Step("part", value, 1, 1.0f));
  // The whole sequence counts as one kill. It goes even though its second part animates something
  // unrelated to the box.
  EXPECT_EQ(DOKill(boxTransform()), 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ASequenceDiesQuietlyWithAnObjectItAnimates) {
  auto& doomed = world().activeScene().CreateGameObject("Doomed");
  auto& s = DOTween::Sequence();
  s.Append(DOLocalMoveX(doomed.transform(), 3.0f, 1.0f)).OnKill(Note("kill")).OnUpdate(Note("update"));
  RunSeconds(0.2f);
  engine::GameObject::Destroy(&doomed);
  // Drops the update notes of the first 0.2 s, so that only what follows the destruction is
  // checked: neither OnUpdate nor OnKill may run any more.
  journal.clear();
  RunSeconds(1.0f);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(tweens().activeTweenCount(), 0);
}

}  // namespace
}  // namespace tweentest
