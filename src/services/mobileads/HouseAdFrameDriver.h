#pragma once
// Runs the house-ad network's Update() once per frame, after input, so that
// loads finish and countdowns advance while the game runs, and keeps the
// application paused while a full-screen ad covers the game. The application
// points it at the network: engine.System<HouseAdFrameDriver>().Drive(&network).

#include "engine/EngineSystem.h"

namespace services {

class HouseAdPresentation;

class HouseAdFrameDriver : public engine::EngineSystem {
 public:
  // Not owned; nullptr stops driving.
  void Drive(HouseAdPresentation* presentation);
  void OnFrame(engine::FramePhase phase) override;

 private:
  HouseAdPresentation* mPresentation = nullptr;
};

}  // namespace services
