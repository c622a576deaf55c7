#pragma once
// Notes every OnApplicationPause a component hears, in order.

#include <vector>

#include "engine/Component.h"

class PauseListener : public engine::Component {
 public:
  explicit PauseListener(std::vector<bool>& heard) : mHeard(heard) {}

 protected:
  void OnApplicationPause(bool paused) override { mHeard.push_back(paused); }

 private:
  std::vector<bool>& mHeard;
};
