// The one pattern of the game's single instances: made once on first use,
// replaced by an instance put in place, forgotten one class at a time or all
// at once, and reset in an order that keeps dependents safe.

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "engine/SingleInstance.h"

namespace {

using engine::SingleInstance;
using engine::SingleInstances;

// What the probes did, in order: "A#1 made", "A is A#1", "A#1 destroyed", ...
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// A class with a single instance, used by no other test. Instances made
// through the pattern are numbered #1, #2, ...; one put in place by a
// test is "placed".
template <char Name>
struct Probe {
  // Each letter is its own class with its own counter, so A and B are numbered independently.
  static inline int madeSoFar = 0;

  Probe() : label(std::string(1, Name) + "#" + std::to_string(++madeSoFar)) { Journal().push_back(label + " made"); }
  // A tag that selects the constructor which neither counts nor writes to the journal.
  struct Placed {};
  explicit Probe(Placed) : label(std::string(1, Name) + " placed") {}
  virtual ~Probe() {
    // Only made instances carry a '#'. The placed ones must stay silent: they are globals
    // destroyed at program exit, after the journal, which was built later than they were.
    if (label.find('#') != std::string::npos) Journal().push_back(label + " destroyed");
  }
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;

  std::string label;
};

using A = Probe<'A'>;
using B = Probe<'B'>;

// Uses A in its destructor, so asks for it when it is made.
struct UsesA : Probe<'U'> {
  // The base has already written "U#1 made" when this asks for A. A is then finished before U is,
  // so a reset that goes from newest to oldest destroys U while A still exists.
  UsesA() { SingleInstance<A>::Get(); }
  ~UsesA() override { Journal().push_back("U sees " + SingleInstance<A>::Get().label); }
};

// Asks for B only in its destructor, after the reset has begun.
struct AsksForBWhenDestroyed : Probe<'L'> {
  // Makes a new instance in the middle of a reset, so the reset has to go on until nothing is left
  // instead of working through a list fixed at its start.
  ~AsksForBWhenDestroyed() override { SingleInstance<B>::Get(); }
};

template <class T>
std::string Describe() {
  // Existing only looks and gives null when there is nothing, so describing a class does not make
  // its instance.
  const T* existing = SingleInstance<T>::Existing();
  return existing ? existing->label : "none";
}

template <class T>
void Get(char name) {
  // The argument is built before push_back runs, so a first use writes "A#1 made" ahead of "A is
  // A#1".
  Journal().push_back(std::string(1, name) + " is " + SingleInstance<T>::Get().label);
}

template <class T>
void Look(char name) {
  Journal().push_back(std::string(1, name) + " exists: " + Describe<T>());
}

// These belong to the test, not to the pattern, which may forget the pointers but must not delete
// them.
A gPlacedA{A::Placed{}};
A gOtherPlacedA{A::Placed{}};

// One scenario: the steps to run and the exact journal they must leave; the name also becomes part
// of the test's name.
struct Case {
  const char* name;
  std::function<void()> steps;
  std::vector<std::string> journal;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"the first use makes the one instance",
       [] {
         Look<A>('A');
         Get<A>('A');
         Get<A>('A');
       },
       {"A exists: none", "A#1 made", "A is A#1", "A is A#1"}},
      {"an instance put in place is the one, and the made one comes back when it is taken away",
       [] {
         Get<A>('A');
         SingleInstance<A>::PutInPlace(&gPlacedA);
         Get<A>('A');
         // Null takes the placed instance away. A#1 was kept all the while, so it comes back
         // without a second "made".
         SingleInstance<A>::PutInPlace(nullptr);
         Get<A>('A');
       },
       {"A#1 made", "A is A#1", "A is A placed", "A is A#1"}},
      {"nothing is made while an instance is in place",
       [] {
         SingleInstance<A>::PutInPlace(&gPlacedA);
         Get<A>('A');
         SingleInstance<A>::PutInPlace(nullptr);
         Look<A>('A');
       },
       {"A is A placed", "A exists: none"}},
      {"withdrawing takes an instance away only while it is the one in place",
       [] {
         SingleInstance<A>::PutInPlace(&gPlacedA);
         // A pointer to another instance changes nothing, so a late withdrawal cannot remove a
         // successor.
         SingleInstance<A>::Withdraw(&gOtherPlacedA);
         Look<A>('A');
         SingleInstance<A>::Withdraw(&gPlacedA);
         Look<A>('A');
       },
       {"A exists: A placed", "A exists: none"}},
      {"forgetting one class destroys its made instance and leaves the others",
       [] {
         Get<A>('A');
         Get<B>('B');
         SingleInstance<A>::Forget();
         Look<A>('A');
         Look<B>('B');
         // The count goes on after a destruction, so "#2" proves that this is a new object and not
         // the old one.
         Get<A>('A');
       },
       {"A#1 made", "A is A#1", "B#1 made", "B is B#1", "A#1 destroyed", "A exists: none", "B exists: B#1", "A#2 made",
        "A is A#2"}},
      {"the reset forgets the made and the placed instances of every class",
       [] {
         Get<A>('A');
         Get<B>('B');
         SingleInstance<A>::PutInPlace(&gPlacedA);
         // B#1 and A#1 are destroyed; the placed instance is dropped without an entry.
         SingleInstances::ResetAll();
         Look<A>('A');
         Look<B>('B');
         Get<A>('A');
       },
       {"A#1 made", "A is A#1", "B#1 made", "B is B#1", "B#1 destroyed", "A#1 destroyed", "A exists: none",
        "B exists: none", "A#2 made", "A is A#2"}},
      {"the reset destroys the newest first",
       [] {
         // Made in the opposite order to the case above, and destroyed in the opposite order too:
         // what counts is the age, not the class.
         Get<B>('B');
         Get<A>('A');
         SingleInstances::ResetAll();
       },
       {"B#1 made", "B is B#1", "A#1 made", "A is A#1", "A#1 destroyed", "B#1 destroyed"}},
      {"an instance asked for by a constructor outlives the one that asked",
       [] {
         Get<UsesA>('U');
         Get<B>('B');
         // B is the newest and goes first, then U, which can still read A's label, and A last.
         SingleInstances::ResetAll();
         Look<A>('A');
       },
       {"U#1 made", "A#1 made", "U is U#1", "B#1 made", "B is B#1", "B#1 destroyed", "U sees A#1", "U#1 destroyed",
        "A#1 destroyed", "A exists: none"}},
      {"an instance made by a destructor during the reset is forgotten too",
       [] {
         Get<AsksForBWhenDestroyed>('L');
         SingleInstances::ResetAll();
         Look<B>('B');
       },
       {"L#1 made", "L is L#1", "B#1 made", "L#1 destroyed", "B#1 destroyed", "B exists: none"}},
  };
  return cases;
}

class SingleInstanceTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    // Has to come before the journal is cleared, because destroying leftovers writes entries. The
    // counters go back to zero so that the labels of each case start at #1.
    SingleInstances::ResetAll();
    Journal().clear();
    A::madeSoFar = 0;
    B::madeSoFar = 0;
    Probe<'U'>::madeSoFar = 0;
    Probe<'L'>::madeSoFar = 0;
  }
  void TearDown() override { SingleInstances::ResetAll(); }
};

TEST_P(SingleInstanceTest, JournalOfTheSteps) {
  GetParam().steps();
  EXPECT_EQ(Journal(), GetParam().journal);
}

INSTANTIATE_TEST_SUITE_P(Cases, SingleInstanceTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // Test names may hold only letters, digits and underscores, so "the
                           // first use" becomes "the_first_use".
                           std::string name;
                           for (const char c : std::string(info.param.name))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// Counts how often it was built; used by no other test.
struct RaceProbe {
  // Atomic because, if the pattern failed, both threads could be constructing at the same time.
  static inline std::atomic<int> made{0};
  RaceProbe() { made.fetch_add(1); }
  int value = 42;
};

TEST(SingleInstanceRaceTest, TwoThreadsAskingAtOnceGetTheSameOneInstance) {
  SingleInstances::ResetAll();
  RaceProbe::made = 0;
  std::latch start(2);
  // Each thread writes only its own slot and both are joined before the slots are read, so a plain
  // array is enough.
  RaceProbe* seen[2] = {nullptr, nullptr};
  auto ask = [&](int slot) {
    start.arrive_and_wait();  // both threads ask as close together as they can
    seen[slot] = &SingleInstance<RaceProbe>::Get();
  };
  std::thread first(ask, 0);
  std::thread second(ask, 1);
  first.join();
  second.join();

  ASSERT_NE(seen[0], nullptr);
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(RaceProbe::made.load(), 1);
  EXPECT_EQ(seen[0]->value, 42) << "the instance is fully built before either thread sees it";
  SingleInstances::ResetAll();
}

}  // namespace
