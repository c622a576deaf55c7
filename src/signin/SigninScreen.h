#pragma once
// The sign-in screen and who is playing: Play Games sign-in followed by the
// cloud account, or skipping to an anonymous cloud account as the player
// "Anonymous". It owns the current player's name and picture and the
// signed-in cloud user. Scene references are filled in when the scene is
// built. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/firebase/auth/Credential.h"
#include "services/firebase/auth/FirebaseUser.h"
#include "signin/IAuthProvider.h"
#include "signin/SigninManager.h"

class SigninHost;

namespace engine {
class GameObject;
class RectTransform;
class Sprite;
}  // namespace engine

class SigninScreen {
 public:
  static constexpr const char* ANONYMOUS = "Anonymous";
  // Stored-settings key: 1 once this device signed in anonymously.
  static constexpr const char* SIGNED_IN_ANONYMOUSLY = SigninManager::kSignedInAnonymously.key();

  explicit SigninScreen(SigninHost& host);

  // ---- Scene references of the sign-in screen ----
  engine::RectTransform* mSigninPanel = nullptr;
  engine::GameObject* mSkipButton = nullptr;
  engine::GameObject* mLoadingAnimation = nullptr;
  std::shared_ptr<const engine::Sprite> mSprite_GPGS_SigninBtn;
  std::shared_ptr<const engine::Sprite> mSprite_GPGS_ConnectingBtn;
  // The anonymous player's picture address ("anonymous_picture_url"; empty: none).
  std::string ANONYMOUS_USER_PROFILE_PIC_URL;

  // ---- Player and sign-in state ----
  std::string mCurrentPlayerName;
  std::string mUserProfilePicURL;
  std::optional<services::FirebaseUser> mFirebaseUser;
  bool mFirebaseAuthenticationDone = false;  // the leaderboard may be posted to

  void showSigninScreen();
  void SigninScr_SigninBtnClicked();
  void SigninScr_SkipBtnClicked();
  void SigninToGooglePlayGamesService();
  void LinkFirebaseAccountToGPGS(const services::Credential& credential);
  void SignInToFirebaseWithCredential(const services::Credential& credential);
  void showLoadingAnimation(bool enable);

 private:
  void OnPlayGamesSigninResult(IAuthProvider::Status status);
  void OnCredentialSigninResult(IAuthProvider::Status status);
  void OnLinkResult(IAuthProvider::Status status);
  void OnSkipSigninResult(IAuthProvider::Status status);
  void ShowSigninFailedDialog();
  void SetSigninButtonConnecting(bool connecting);
  void TakeSignedInCloudUser();
  // A sign-in callback that reaches this screen only while it lives.
  std::function<void(IAuthProvider::Status)> WhileAlive(void (SigninScreen::*handler)(IAuthProvider::Status));

  SigninHost& mHost;
  std::shared_ptr<int> mLifetime = std::make_shared<int>(0);  // watched by pending callbacks
};
