#include "services/mobileads/HouseAdFrameDriver.h"

#include "engine/Engine.h"
#include "services/mobileads/HouseAdPresentation.h"

namespace services {

void HouseAdFrameDriver::Drive(HouseAdPresentation* presentation) {
  // An ad that stops being driven no longer holds the game in the background.
  if (!presentation && mPresentation && engine::Engine::HasCurrent())
    engine::Engine::Current().SetPaused(engine::PauseReason::FullScreenAd, false);
  mPresentation = presentation;
}

void HouseAdFrameDriver::OnFrame(engine::FramePhase phase) {
  if (phase != engine::FramePhase::AfterInput || !mPresentation) return;
  mPresentation->Update();
  // A full-screen ad on a phone is another application in front of the
  // game: the game is paused until the ad closes.
  if (engine::Engine::HasCurrent())
    engine::Engine::Current().SetPaused(engine::PauseReason::FullScreenAd, mPresentation->Screen().fullScreen.visible);
}

}  // namespace services
