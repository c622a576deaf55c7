#pragma once
// The sign-in screen `mSigninPanel` ("SigninPanel"), the screen the game
// opens on: a welcome card, the Play Games button "SigninButton", the skip
// button "SkipButton" and the loading animation "LoadingAnimation" (hidden).

#include <memory>

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Sprite;
}  // namespace engine

namespace app {

// The sign-in button's two looks (`mSprite_GPGS_SigninBtn`, `mSprite_GPGS_ConnectingBtn`).
std::shared_ptr<const engine::Sprite> SigninButtonPicture();
std::shared_ptr<const engine::Sprite> SigninConnectingPicture();

// What the game drives on the screen.
struct SigninScreenWidgets {
  engine::RectTransform* panel = nullptr;          // "SigninPanel"
  engine::Button* signinButton = nullptr;          // "SigninButton"
  engine::Button* skipButton = nullptr;            // "SkipButton"
  engine::GameObject* loadingAnimation = nullptr;  // "LoadingAnimation"
};

SigninScreenWidgets BuildSigninScreen(engine::GameObject& canvas);

}  // namespace app
