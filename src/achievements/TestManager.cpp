/*
 * Feeds made-up game events to whatever listens to GameEvents, so that an achievement can be
 * exercised without playing. StartTest picks a test and its number of events; Update then raises
 * one event per elapsed interval through executeTest until the count reaches zero. The object
 * places itself as the single instance in Awake, so getInstance works only after that and until
 * the object is withdrawn. The count is shared state: the expert starter test also reads it to
 * choose its step.
 */
#include "achievements/TestManager.h"

#include <cmath>

#include "achievements/TestManagerException.h"
#include "content/Question.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SingleInstance.h"

namespace {

// Each row ties a test to its log name and to the number of events Update raises for it. A new
// test needs a row here as well as a case in executeTest.
const struct {
  TestManager::TestIdentifier id;
  const char* name;
  int events;
} kTests[] = {
    {TestManager::TestIdentifier::NO_HELP_REQUIRED_TEN_ACHIEVEMENT, "NO_HELP_REQUIRED_TEN_ACHIEVEMENT", 10},
    {TestManager::TestIdentifier::ONE_MINUTE_WONDER_ACHIEVEMENT, "ONE_MINUTE_WONDER_ACHIEVEMENT", 1},
    {TestManager::TestIdentifier::THIRTY_SECOND_WONDER_ACHIEVEMENT, "THIRTY_SECOND_WONDER_ACHIEVEMENT", 1},
    {TestManager::TestIdentifier::EXPERT_STARTER_ACHIEVEMENT, "EXPERT_STARTER_ACHIEVEMENT", 3},
    {TestManager::TestIdentifier::INTERMEDIATE_TEN, "INTERMEDIATE_TEN", 10},
    {TestManager::TestIdentifier::HUNDRED_ROUNDS_ACHIEVEMENT, "HUNDRED_ROUNDS_ACHIEVEMENT", 10},
    {TestManager::TestIdentifier::FIVE_HUNDRED_ANSWERS_ACHIEVEMENT, "FIVE_HUNDRED_ANSWERS_ACHIEVEMENT", 10},
    {TestManager::TestIdentifier::THOUSAND_ANSWERS_ACHIEVEMENT, "THOUSAND_ANSWERS_ACHIEVEMENT", 10},
    {TestManager::TestIdentifier::FLAGSPERT_TEN_ACHIEVEMENT, "FLAGSPERT_TEN_ACHIEVEMENT", 5},
    {TestManager::TestIdentifier::DRAG_AND_DROP_TEN_ACHIEVEMENT, "DRAG_AND_DROP_TEN_ACHIEVEMENT", 5},
};

}  // namespace

std::string TestManager::TestName(TestIdentifier test) {
  for (const auto& entry : kTests)
    if (entry.id == test) return entry.name;
  // A test without a row is logged by its number.
  return std::to_string(static_cast<int>(test));
}

int TestManager::EventsOf(TestIdentifier test) {
  for (const auto& entry : kTests)
    if (entry.id == test) return entry.events;
  // Negative, so that StartTest can tell a test without a row from one with zero events.
  return -1;
}

TestManager::~TestManager() { engine::SingleInstance<TestManager>::Withdraw(this); }

TestManager& TestManager::getInstance() {
  TestManager* const instance = engine::SingleInstance<TestManager>::Placed();
  if (!instance) throw TestManagerException("Instance not yet initialized");
  return *instance;
}

void TestManager::Awake() {
  // Comparing with this lets the placed object pass if Awake runs again. Another object destroys
  // its game object and returns before it can take the place or be kept across loads.
  if (const TestManager* first = engine::SingleInstance<TestManager>::Placed(); first && first != this) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  engine::SingleInstance<TestManager>::PutInPlace(this);
  engine::GameObject::DontDestroyOnLoad(&gameObject());
}

// Gives up the place when the component is destroyed; the destructor makes the same withdrawal for
// an object that goes away without this call.
void TestManager::OnDestroy() { engine::SingleInstance<TestManager>::Withdraw(this); }

void TestManager::StartTest(TestIdentifier test_id) {
  engine::Log::Info(std::string(TAG) + "StartTest:" + TestName(test_id));
  mStartTest = true;
  mTestId = test_id;
  // A test without a row leaves the count as it was. Starting a listed test during another
  // replaces both the test and the remaining count.
  if (const int events = EventsOf(test_id); events >= 0) mCount = events;
}

void TestManager::Update() {
  // Time accumulates even when no test runs, and StartTest does not reset it, so the first event
  // may come on the very next update.
  elapsed += engine::Time::deltaTime();
  if (elapsed >= kSecondsBetweenEvents && mStartTest && mCount >= 1) {
    // Keeps only the part of an interval left over: after 2.5 intervals, half of one remains.
    // Whole missed intervals are dropped, so a long wait gives one event rather than a burst.
    elapsed = std::fmod(elapsed, kSecondsBetweenEvents);
    // Must run before the decrement, because run_expert_starter_test expects to see 3, 2 and 1.
    // Decrementing first would show it 2, 1 and 0 and lose the beginner round.
    executeTest();
    --mCount;
  }
}

void TestManager::executeTest() {
  engine::Log::Info(std::string(TAG) + "executeTest");
  switch (mTestId) {
    case TestIdentifier::NO_HELP_REQUIRED_TEN_ACHIEVEMENT: return run_no_help_required_ten_test();
    case TestIdentifier::ONE_MINUTE_WONDER_ACHIEVEMENT: return run_one_minute_wonder_test();
    case TestIdentifier::THIRTY_SECOND_WONDER_ACHIEVEMENT: return run_30_sec_wonder_test();
    case TestIdentifier::EXPERT_STARTER_ACHIEVEMENT: return run_expert_starter_test();
    case TestIdentifier::INTERMEDIATE_TEN: return run_intermediate_ten_test();
    case TestIdentifier::HUNDRED_ROUNDS_ACHIEVEMENT: return run_hundred_rounds_test();
    case TestIdentifier::FIVE_HUNDRED_ANSWERS_ACHIEVEMENT: return run_five_hundred_rounds_test();
    case TestIdentifier::THOUSAND_ANSWERS_ACHIEVEMENT: return run_thousand_answers_test();
    case TestIdentifier::FLAGSPERT_TEN_ACHIEVEMENT: return run_flagspert_ten_test();
    case TestIdentifier::DRAG_AND_DROP_TEN_ACHIEVEMENT: return run_drag_and_drop_ten_test();
  }
}

// A round with the full score, three lives and no help used. Callers vary only the grade and the
// time left, or adjust the result before raising it.
GameEvents::RoundEnded TestManager::PerfectRound(int grade, float secondsLeft) {
  GameEvents::RoundEnded round;
  round.score = 10;
  round.level = grade;
  round.lives = 3;
  round.hints = 0;
  round.reveals = 0;
  round.secondsLeft = secondsLeft;
  return round;
}

// The fields are drawn independently and anew on each call, so a run of events mixes grades,
// scores and use of help.
GameEvents::RoundEnded TestManager::GetRandomlyGeneratedData() {
  GameEvents::RoundEnded round;
  round.score = engine::Random::Range(1, 10);
  round.level = engine::Random::Range(0, 2);
  round.lives = engine::Random::Range(0, 2);
  round.hints = engine::Random::Range(0, 2);
  round.reveals = engine::Random::Range(0, 2);
  round.secondsLeft = static_cast<float>(engine::Random::Range(0, 90));
  return round;
}

// Only the grade is random; the fixed DROPPABLE type marks the answer as a drag and drop one.
GameEvents::RightAnswerGivenByUser TestManager::DragAnswer(const char* answer, const char* question) {
  GameEvents::RightAnswerGivenByUser right;
  right.answer = answer;
  right.question = question;
  right.grade = engine::Random::Range(0, 2);
  right.label = Question::Label::NONE;
  right.type = Question::Type::DROPPABLE;
  return right;
}

void TestManager::run_no_help_required_ten_test() {
  engine::Log::Info(std::string(TAG) + "run_no_help_required_ten_test");
  GameEvents::Raise(PerfectRound(0, 90.0f));
}

void TestManager::run_one_minute_wonder_test() {
  engine::Log::Info(std::string(TAG) + "run_one_minute_wonder_test");
  GameEvents::Raise(PerfectRound(0, 61.0f));
}

void TestManager::run_30_sec_wonder_test() {
  engine::Log::Info(std::string(TAG) + "run_30_sec_wonder_test");
  GameEvents::Raise(PerfectRound(0, 90.0f));
}

void TestManager::run_expert_starter_test() {
  engine::Log::Info(std::string(TAG) + "run_expert_starter_test");
  // The count runs down from 3: beginner, intermediate, expert, in that order.
  const struct {
    int left;
    int grade;
    float seconds;
  } kSteps[] = {{3, 0, 20.0f}, {2, 1, 10.0f}, {1, 2, 20.0f}};
  for (const auto& step : kSteps) {
    // The left values are all different, so a call raises at most one round, and none for a count
    // outside 1 to 3.
    if (step.left != mCount) continue;
    GameEvents::Raise(PerfectRound(step.grade, step.seconds));
  }
}

void TestManager::run_intermediate_ten_test() {
  engine::Log::Info(std::string(TAG) + "run_intermediate_ten_test");
  GameEvents::RoundEnded round = PerfectRound(1, 20.0f);
  // Lowers only the score, so the round is still an intermediate one with three lives and no help
  // used.
  round.score = 5;
  GameEvents::Raise(round);
}

void TestManager::run_hundred_rounds_test() {
  engine::Log::Info(std::string(TAG) + "run_hundred_rounds_test");
  GameEvents::Raise(GetRandomlyGeneratedData());
}

void TestManager::run_five_hundred_rounds_test() {
  engine::Log::Info(std::string(TAG) + "run_five_hundred_rounds_test");
  GameEvents::Raise(GetRandomlyGeneratedData());
}

void TestManager::run_thousand_answers_test() {
  engine::Log::Info(std::string(TAG) + "run_thousand_answers_test");
  GameEvents::Raise(GetRandomlyGeneratedData());
}

void TestManager::run_flagspert_ten_test() {
  GameEvents::Raise(DragAnswer("Maine", "Drag and Drop the flag, to its correct state."));
}

void TestManager::run_drag_and_drop_ten_test() {
  // Differs from the flag test only in its answer and question text.
  GameEvents::Raise(DragAnswer("Colorado", "Drag and Drop the monument, to its correct state."));
}
