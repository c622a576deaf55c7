// The game's start on a fresh data folder: the sign-in screen with the
// music on, then skipping to the anonymous player and the mode selection.

#include "ControllerFlowFixture.h"

namespace {

TEST_F(ControllerFlowTest, AFreshStartShowsTheSigninScreen) {
  StartGame();
  EXPECT_EQ(Hub().currentWindow(), Windows::SIGNIN_SCREEN);
  EXPECT_EQ(WindowChanges(), std::vector<int>{static_cast<int>(Windows::SIGNIN_SCREEN)});
}

}  // namespace
