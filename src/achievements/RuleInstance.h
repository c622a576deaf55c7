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
    return *sInstance;
  }

 protected:
  RuleInstance() {
    if (!sInstance) sInstance = static_cast<Rule*>(this);
  }
  ~RuleInstance() {
    if (sInstance == static_cast<Rule*>(this)) sInstance = nullptr;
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

  static inline Rule* sInstance = nullptr;
};
