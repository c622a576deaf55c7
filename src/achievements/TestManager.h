#pragma once
// The achievement test harness: once a test is started, it raises made-up
// ROUND_ENDED or RIGHT_ANSWER_GIVEN_BY_USER events on the bus, one every two
// seconds of game time, a fixed number of times. The registry logs them as
// it logs real ones, so they count towards the real achievements at the
// next check pass. The main menu's test button starts the drag-and-drop
// test. A component of the game scene that lives for the whole run.
// Main thread.

#include <string>

#include "core/GameEvents.h"
#include "engine/Component.h"
#include "engine/SingleInstance.h"

class TestManager : public engine::Component {
 public:
  enum class TestIdentifier : int {
    NO_HELP_REQUIRED_TEN_ACHIEVEMENT = 0,
    ONE_MINUTE_WONDER_ACHIEVEMENT = 1,
    THIRTY_SECOND_WONDER_ACHIEVEMENT = 2,
    EXPERT_STARTER_ACHIEVEMENT = 3,
    INTERMEDIATE_TEN = 4,
    HUNDRED_ROUNDS_ACHIEVEMENT = 5,
    FIVE_HUNDRED_ANSWERS_ACHIEVEMENT = 6,
    THOUSAND_ANSWERS_ACHIEVEMENT = 7,
    FLAGSPERT_TEN_ACHIEVEMENT = 8,
    DRAG_AND_DROP_TEN_ACHIEVEMENT = 9,
  };
  static constexpr const char* TAG = "Achievement:TestManager:";
  static constexpr float kSecondsBetweenEvents = 2.0f;

  // The identifier's name ("DRAG_AND_DROP_TEN_ACHIEVEMENT"); another value as its number.
  static std::string TestName(TestIdentifier test);
  // How many events the test raises; -1 for a value outside the identifiers.
  static int EventsOf(TestIdentifier test);

  // The harness; TestManagerException "Instance not yet initialized" when none exists.
  static TestManager& getInstance();
  static TestManager* existing() { return engine::SingleInstance<TestManager>::Placed(); }

  TestManager() = default;
  ~TestManager() override;

  // Starts `test_id`, replacing a test in progress and its count.
  void StartTest(TestIdentifier test_id);
  // Raises the current test's event once.
  void executeTest();
  // A round of random values: 1 to 9 right answers, grade, lives, hints and
  // reveals 0 or 1, 0 to 89 whole seconds left.
  static GameEvents::RoundEnded GetRandomlyGeneratedData();

  void run_no_help_required_ten_test();
  void run_one_minute_wonder_test();
  void run_30_sec_wonder_test();
  void run_expert_starter_test();
  void run_intermediate_ten_test();
  void run_hundred_rounds_test();
  void run_five_hundred_rounds_test();
  void run_thousand_answers_test();
  void run_flagspert_ten_test();
  void run_drag_and_drop_ten_test();

  TestIdentifier testId() const { return mTestId; }
  bool isStarted() const { return mStartTest; }
  int eventsLeft() const { return mCount; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // A round of ten right answers, three lives and no help.
  static GameEvents::RoundEnded PerfectRound(int grade, float secondsLeft);
  // A right answer to a drag question, at a random grade.
  static GameEvents::RightAnswerGivenByUser DragAnswer(const char* answer, const char* question);

  TestIdentifier mTestId = TestIdentifier::NO_HELP_REQUIRED_TEN_ACHIEVEMENT;
  bool mStartTest = false;  // never cleared
  float elapsed = 0;        // seconds towards the next event
  int mCount = 10;          // events still to raise
};
