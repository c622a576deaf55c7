#pragma once
// The sign-in screen `mSigninPanel` ("SigninPanel"), the screen the game
// opens on: a welcome card, the Play Games button "SigninButton", the skip
// button "SkipButton" and the loading animation "LoadingAnimation" (hidden).

#include <memory>

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace app {

// The sign-in button's two looks (`mSprite_GPGS_SigninBtn`, `mSprite_GPGS_ConnectingBtn`).
std::shared_ptr<const engine::Sprite> SigninButtonPicture();
std::shared_ptr<const engine::Sprite> SigninConnectingPicture();

engine::GameObject& BuildSigninScreen(engine::GameObject& canvas);

}  // namespace app
