#pragma once
// The one object of a rule class that the rest of the game reaches by the
// class (the registry owns it): the first object made becomes the instance
// until it is destroyed. Rule derives from RuleInstance<Rule>; a rule whose
// missing instance is reported with its own words defines
// `static constexpr const char* kMissingInstanceMessage`.

#include "achievements/AchievementsManagerException.h"

template <class Rule>
class RuleInstance {
 public:
  // AchievementsManagerException when no object of the rule exists.
  static Rule& getInstance() {
    if (!sInstance) throw AchievementsManagerException(MissingInstanceMessage());
    return static_cast<Rule&>(*sInstance);
  }

 protected:
  // The instance is kept as its base: while this constructor (or the
  // destructor) runs, the object is not yet (or no longer) a Rule.
  RuleInstance() {
    if (!sInstance) sInstance = this;
  }
  ~RuleInstance() {
    if (sInstance == this) sInstance = nullptr;
  }
  RuleInstance(const RuleInstance&) = delete;
  RuleInstance& operator=(const RuleInstance&) = delete;

 private:
  static const char* MissingInstanceMessage() {
    if constexpr (requires { Rule::kMissingInstanceMessage; }) {
      return Rule::kMissingInstanceMessage;
    } else {
      return "Instance not yet initialized";
    }
  }

  static inline RuleInstance* sInstance = nullptr;
};
