#pragma once
// Analytics: named events, with or without parameters, sent as the player
// uses the game ("ShareBtnClicked", "EndRound", "rewarded_ad_loaded", ...).
// Sending never blocks the game and reports nothing back; an event the
// service would refuse (see AnalyticsEventRules) is dropped with a warning.
//
// Any thread.

#include <string>

#include "services/firebase/analytics/AnalyticsParameter.h"

namespace services {

class Analytics {
 public:
  virtual ~Analytics() = default;

  void LogEvent(const std::string& name) { LogEvent(name, AnalyticsParameters{}); }
  virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
  // Off: events are dropped (the player or the deployment opted out).
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;

  // The instance the game talks to: the one installed by the application
  // (not owned), or else an embedded one over the data folder.
  static Analytics& DefaultInstance();
  static void SetDefaultInstance(Analytics* instance);
};

}  // namespace services
