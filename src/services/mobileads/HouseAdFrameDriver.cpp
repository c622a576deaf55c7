#include "services/mobileads/HouseAdFrameDriver.h"

#include "services/mobileads/HouseAdPresentation.h"

namespace services {

void HouseAdFrameDriver::OnFrame(engine::FramePhase phase) {
  if (phase == engine::FramePhase::AfterInput && mPresentation) mPresentation->Update();
}

}  // namespace services
