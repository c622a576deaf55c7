#pragma once
// The one object of a rule class that the rest of the game reaches by the
// class (the registry owns it): the first object made becomes the instance
// until it is destroyed. Rule derives from RuleInstance<Rule>; a rule whose
// missing instance is reported with its own words defines
// `static constexpr const char* kMissingInstanceMessage`. The instance is a
// SingleInstance that the rule's object puts in place.

#include "achievements/AchievementsManagerException.h"
#include "engine/SingleInstance.h"

template <class Rule>
class RuleInstance {
 public:
  // AchievementsManagerException when no object of the rule exists.
  static Rule& getInstance() {
    RuleInstance* const instance = Slot::Placed();
    if (!instance) throw AchievementsManagerException(MissingInstanceMessage());
    return static_cast<Rule&>(*instance);
  }

 protected:
  // The instance is kept as its base: while this constructor (or the
  // destructor) runs, the object is not yet (or no longer) a Rule.
  RuleInstance() {
    if (!Slot::Placed()) Slot::PutInPlace(this);
  }
  ~RuleInstance() { Slot::Withdraw(this); }
  RuleInstance(const RuleInstance&) = delete;
  RuleInstance& operator=(const RuleInstance&) = delete;

 private:
  using Slot = engine::SingleInstance<RuleInstance>;

  static const char* MissingInstanceMessage() {
    if constexpr (requires { Rule::kMissingInstanceMessage; }) {
      return Rule::kMissingInstanceMessage;
    } else {
      return "Instance not yet initialized";
    }
  }
};
