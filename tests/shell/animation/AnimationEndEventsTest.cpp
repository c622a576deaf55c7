/*
 * Checks that each end banner announces itself on the event bus when its animator leaves the
 * announced state, and at no other time. The fixture builds a scene with the bus, a counting
 * listener and the two hidden banners; a test then shows a banner, runs game time and compares the
 * counts. Counts add up over a whole test, so the table-driven tests compare against a value read
 * at the start of each case.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/scene/AnimationBuilder.h"
#include "core/EventManager.h"
#include "engine/EngineFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "shell/animation/TimeUpAnimation.h"
#include "shell/animation/WellDoneAnimationState.h"

using Event = EventManager::_events;

namespace {

// Counts the two end events as the score screen would hear them.
class EndEventCounter : public engine::Component {
 public:
  std::map<std::string, int> heard;
  void OnTimeUp(EventManager::EventParam* param) { Note("TIME_UP_ANIMATION_ENDED", param); }
  void OnWellDone(EventManager::EventParam* param) { Note("WELL_DONE_ANIMATION_ENDED", param); }

 protected:
  void Awake() override {
    EventManager::StartListening("TIME_UP_ANIMATION_ENDED", {this, &EndEventCounter::OnTimeUp});
    EventManager::StartListening("WELL_DONE_ANIMATION_ENDED", {this, &EndEventCounter::OnWellDone});
  }

 private:
  // Both handlers end here, so the check for an empty payload covers either event.
  void Note(const std::string& event, EventManager::EventParam* param) {
    ++heard[event];
    // No payload: the record arrives cleared.
    EXPECT_TRUE(param->paramStr.empty());
    EXPECT_EQ(param->paramInt, 0);
  }
};

// The end banners as the game screen builds them, hidden, with the bus.
class AnimationEndEventsTest : public EngineTest {
 protected:
  void SetUp() override {
    LoadScene([this](engine::Scene& s) {
      // The bus goes into the scene before the counter, whose Awake registers its listeners
      // through EventManager.
      s.CreateGameObject("EventManager").AddComponent<EventManager>();
      counter = &s.CreateGameObject("ScoreScreen").AddComponent<EndEventCounter>();
      banners = app::BuildEndAnimations(s.CreateGameObject("GamePanel"));
    });
    RunFrames(1);
  }
  // Indexing the map creates a zero entry, so an event that was never heard reads as 0.
  int Heard(const std::string& event) { return counter->heard[event]; }

  EndEventCounter* counter = nullptr;
  app::EndAnimationObjects banners;
};

// One row per banner. The banner is a pointer to member because the table is static, while the
// objects exist only after SetUp has built the scene.
struct BannerCase {
  const char* name;
  engine::GameObject* app::EndAnimationObjects::*banner;
  const char* event;
  const char* otherEvent;
};
const BannerCase kBanners[] = {
    {"time up", &app::EndAnimationObjects::timeUp, "TIME_UP_ANIMATION_ENDED", "WELL_DONE_ANIMATION_ENDED"},
    {"well done", &app::EndAnimationObjects::wellDone, "WELL_DONE_ANIMATION_ENDED", "TIME_UP_ANIMATION_ENDED"},
};

// The crossed null checks matter as much as the others: a banner carrying both behaviours could
// announce the wrong ending.
TEST_F(AnimationEndEventsTest, TheBannersCarryTheirBehaviours) {
  EXPECT_NE(banners.timeUp->GetComponent<TimeUpAnimation>(), nullptr);
  EXPECT_EQ(banners.timeUp->GetComponent<WellDoneAnimationState>(), nullptr);
  EXPECT_NE(banners.wellDone->GetComponent<WellDoneAnimationState>(), nullptr);
  EXPECT_EQ(banners.wellDone->GetComponent<TimeUpAnimation>(), nullptr);
  EXPECT_EQ(banners.timeUp->GetComponent<TimeUpAnimation>()->eventName(), "TIME_UP_ANIMATION_ENDED");
  EXPECT_EQ(banners.wellDone->GetComponent<WellDoneAnimationState>()->eventName(), "WELL_DONE_ANIMATION_ENDED");
}

TEST_F(AnimationEndEventsTest, EachBannerRaisesItsEventOnceWhenItsAnimationStateIsLeft) {
  for (const BannerCase& c : kBanners) {
    SCOPED_TRACE(c.name);
    engine::GameObject& banner = *(banners.*c.banner);
    const int before = Heard(c.event);
    const int otherBefore = Heard(c.otherEvent);
    banner.SetActive(true);
    // Stops 0.2 s before the end; the next 0.4 s carry it 0.2 s past, so the event has to fall
    // within that window.
    RunSeconds(app::kEndAnimationSeconds - 0.2f);
    EXPECT_EQ(Heard(c.event), before) << "still playing";
    RunSeconds(0.4f);
    EXPECT_EQ(Heard(c.event), before + 1) << "just ended";
    EXPECT_EQ(banner.GetComponent<engine::Animator>()->currentStateName(), app::kAnimationDoneState);
    RunSeconds(5);  // the held last state loops, and is never left
    EXPECT_EQ(Heard(c.event), before + 1) << "held";
    EXPECT_EQ(Heard(c.otherEvent), otherBefore);
    // Hidden again so that this banner is not still playing during the next case.
    banner.SetActive(false);
  }
}

TEST_F(AnimationEndEventsTest, ShownAgainTheBannerAnnouncesAgainAndHiddenEarlyItDoesNot) {
  for (const BannerCase& c : kBanners) {
    SCOPED_TRACE(c.name);
    engine::GameObject& banner = *(banners.*c.banner);
    const int before = Heard(c.event);
    banner.SetActive(true);
    RunSeconds(1);
    banner.SetActive(false);  // the round was left before the banner finished
    RunSeconds(3);
    // Hiding a banner in the middle of its state does not count as leaving that state, not even
    // after the time in which it would have ended.
    EXPECT_EQ(Heard(c.event), before);
    for (int showing = 1; showing <= 2; ++showing) {
      banner.SetActive(true);  // starts over in its first state
      RunSeconds(app::kEndAnimationSeconds + 0.5f);
      banner.SetActive(false);
      EXPECT_EQ(Heard(c.event), before + showing);
    }
  }
}

TEST_F(AnimationEndEventsTest, OnlyLeavingItsOwnStateCounts) {
  // A banner with a lead-in before its announced state.
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("LeadIn", 1, false, TimeUpAnimation::kDefaultStateName);
  controller->AddState(TimeUpAnimation::kDefaultStateName, 1, false, "Outro");
  controller->AddState("Outro", 1, false, "Rest");
  controller->AddState("Rest", 1, true);
  engine::GameObject& banner = world().activeScene().CreateGameObject("LeadInBanner");
  banner.AddComponent<engine::Animator>(controller);
  banner.AddComponent<TimeUpAnimation>();
  struct Probe {
    float seconds;
    int heard;
  };
  // At 1.5 s only LeadIn has been left, so nothing is heard; at 2.5 s the announced state has been
  // left, giving 1; by 4 s Outro has been left too, which adds nothing.
  const Probe probes[] = {{1.5f, 0}, {2.5f, 1}, {4.0f, 1}};
  float elapsed = 0;
  for (const Probe& p : probes) {
    // The probe times are absolute, so only the difference is run: 1.5 s, 1 s and 1.5 s.
    RunSeconds(p.seconds - elapsed);
    elapsed = p.seconds;
    EXPECT_EQ(Heard("TIME_UP_ANIMATION_ENDED"), p.heard) << p.seconds << " s";
  }
}

TEST_F(AnimationEndEventsTest, ABannerDestroyedWhileShownStopsListeningQuietly) {
  banners.timeUp->SetActive(true);
  RunSeconds(1);
  // Only the behaviour is destroyed; the banner and its animator stay and keep playing.
  engine::GameObject::Destroy(banners.timeUp->GetComponent<TimeUpAnimation>());
  RunSeconds(3);
  EXPECT_EQ(Heard("TIME_UP_ANIMATION_ENDED"), 0);
  // Shows that the animation did reach its end, so the zero count comes from the missing behaviour
  // and not from a stopped animator.
  EXPECT_EQ(banners.timeUp->GetComponent<engine::Animator>()->currentStateName(), app::kAnimationDoneState);
}

}  // namespace
