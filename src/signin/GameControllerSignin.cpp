// GameController's sign-in screen: Play Games sign-in followed by the cloud
// account (signed in with the Play Games credential, or linked to the
// device's anonymous account), or skipping to an anonymous cloud account as
// the player "Anonymous". Every success ends on the mode selection screen;
// failures are shown with the plain dialog.
//
// Where a cloud step fails after a successful Play Games step, the sign-in
// button is made usable again (with the failure dialog), so that the player
// can retry or skip instead of facing a button that stays "connecting".

#include <memory>
#include <string>

#include "content/Model.h"
#include "content/Player.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/GameController.h"
#include "shell/LocalizedText.h"
#include "shell/leaderboard/LeaderboardController.h"
#include "signin/SigninManager.h"
#include "signin/SigninMgrException.h"

using engine::Log;
using Status = IAuthProvider::Status;
using Provider = SigninManager::AUTHENTICATION_PROVIDERS;

namespace {

constexpr const char* kSigninButtonName = "SigninButton";
constexpr const char* kFailTitleKey = "signin_fail_title";
constexpr const char* kFailBodyKey = "signin_fail_body";
constexpr const char* kRestartPromptKey = "restart_application_prompt";

bool IsSigninFailure(Status status) {
  return status == Status::SIGNIN_FAILED_NO_NETWORK || status == Status::SIGNIN_FAILED_AUTHENTICATION_ERROR ||
         status == Status::SIGNIN_FAILED;
}

}  // namespace

std::function<void(Status)> GameController::WhileAlive(void (GameController::*handler)(Status)) {
  return [this, alive = std::weak_ptr<int>(mLifetime), handler](Status status) {
    if (alive.lock()) (this->*handler)(status);
  };
}

void GameController::SigninScr_SigninBtnClicked() {
  if (mSkipButton) mSkipButton->SetActive(false);
  SigninToGooglePlayGamesService();
}

void GameController::SigninScr_SkipBtnClicked() {
  showLoadingAnimation(true);
  SigninManager::getInstance().SigninAnonymously(WhileAlive(&GameController::OnSkipSigninResult));
}

void GameController::SigninToGooglePlayGamesService() {
  showLoadingAnimation(true);
  SetSigninButtonConnecting(true);
  SigninManager::getInstance().Signin(Provider::GOOGLE_PLAY_GAMES_SERVICES,
                                      WhileAlive(&GameController::OnPlayGamesSigninResult));
}

void GameController::LinkFirebaseAccountToGPGS(const services::Credential& credential) {
  SigninManager::getInstance().LinkFirebaseAcctWithGPGSUsingCredentialAsync(credential,
                                                                            WhileAlive(&GameController::OnLinkResult));
}

void GameController::SignInToFirebaseWithCredential(const services::Credential& credential) {
  Log::Info("FirebaseSignInWithCredential");
  SigninManager::getInstance().FirebaseSignInWithCredentialAsync(credential,
                                                                 WhileAlive(&GameController::OnCredentialSigninResult));
}

void GameController::showLoadingAnimation(bool enable) {
  if (mLoadingAnimation) mLoadingAnimation->SetActive(enable);
}

void GameController::OnPlayGamesSigninResult(Status status) {
  showLoadingAnimation(false);
  if (status == Status::SIGNIN_SUCCESS) {
    SigninManager& signin = SigninManager::getInstance();
    mCurrentPlayerName = signin.GetUserDisplayName(Provider::GOOGLE_PLAY_GAMES_SERVICES);
    mUserProfilePicURL = signin.GetUserProfilePicUrl(Provider::GOOGLE_PLAY_GAMES_SERVICES);
    if (mModel) {
      // A name that already has a profile keeps it as it is.
      mModel->AddPlayer(Player(mCurrentPlayerName, Player::Level::BEGINNER, mUserProfilePicURL));
      mModel->signinCompletedListener();
    }
    const services::Credential credential = signin.GetFirebaseAuthCredential(Provider::GOOGLE_PLAY_GAMES_SERVICES);
    if (signin.IsSignedInAnonymouslyBefore()) {
      LinkFirebaseAccountToGPGS(credential);
    } else {
      SignInToFirebaseWithCredential(credential);
    }
    return;
  }
  if (status == Status::SIGNIN_FAILED_NO_NETWORK || status == Status::SIGNIN_FAILED_AUTHENTICATION_ERROR) {
    ShowSigninFailedDialog();
    SetSigninButtonConnecting(false);
  }
}

void GameController::OnCredentialSigninResult(Status status) {
  Log::Info("FirebaseSignInWithCredential:callback called:" + IAuthProvider::StatusName(status));
  showLoadingAnimation(false);
  if (status == Status::SIGNIN_SUCCESS) {
    Log::Info("FirebaseSignInWithCredential:SIGNIN_SUCCESS");
    showChoosePlayModeMenu();
    TakeSignedInCloudUser();
    RequestStoredUserScore();
    EventManager::TriggerEvent(EventManager::getEventName(EventManager::_events::LOGGED_IN), nullptr);
    return;
  }
  if (IsSigninFailure(status)) {
    ShowSigninFailedDialog();
    SetSigninButtonConnecting(false);
  }
}

void GameController::OnLinkResult(Status status) {
  showLoadingAnimation(false);
  switch (status) {
    case Status::SIGNIN_SUCCESS:
      TakeSignedInCloudUser();
      RequestStoredUserScore();
      showChoosePlayModeMenu();
      return;
    case Status::ACCOUNT_LINKING_FAILED_CREDENTIAL_IN_USE_ERROR:
      // Another cloud account owns this Play Games player; the next start
      // signs in to it, so the only way on is to restart.
      mFirebaseAuthenticationDone = false;
      ShowTranslatedInfoDialog(kFailTitleKey, kRestartPromptKey, [this] { QuitApp(); });
      return;
    case Status::SIGNIN_FAILED_NO_NETWORK:
    case Status::SIGNIN_FAILED_AUTHENTICATION_ERROR:
    case Status::SIGNIN_FAILED:
      mFirebaseAuthenticationDone = false;
      ShowSigninFailedDialog();
      SetSigninButtonConnecting(false);
      return;
    case Status::ALREADY_SIGNED_IN:
      return;
  }
}

void GameController::OnSkipSigninResult(Status status) {
  showLoadingAnimation(false);
  if (IsSigninFailure(status)) {
    ShowSigninFailedDialog();
    return;
  }
  if (status == Status::SIGNIN_SUCCESS) {
    TakeSignedInCloudUser();
    if (mModel) mModel->AddPlayer(Player(ANONYMOUS, Player::Level::BEGINNER, ANONYMOUS_USER_PROFILE_PIC_URL));
    mCurrentPlayerName = ANONYMOUS;
    mUserProfilePicURL = ANONYMOUS_USER_PROFILE_PIC_URL;
    if (mModel) mModel->signinCompletedListener();
  } else if (status == Status::ALREADY_SIGNED_IN) {
    // The account the cloud service kept: no version check. Its profile is
    // normally there too; when players.json was lost or damaged it is made
    // again (the stored score asked for below then restores it), or the
    // quiz could never start for want of a player.
    TakeSignedInCloudUser();
    mCurrentPlayerName = ANONYMOUS;
    if (mModel && !mModel->playerExists(ANONYMOUS)) {
      Log::Warning("GameController: the signed-in player has no profile on this device; making a new one");
      mModel->AddPlayer(Player(ANONYMOUS, Player::Level::BEGINNER, ANONYMOUS_USER_PROFILE_PIC_URL));
      mUserProfilePicURL = ANONYMOUS_USER_PROFILE_PIC_URL;
    }
  } else {
    return;  // a link status never answers an anonymous sign-in
  }
  RequestStoredUserScore();
  showChoosePlayModeMenu();
}

void GameController::ShowSigninFailedDialog() { ShowTranslatedInfoDialog(kFailTitleKey, kFailBodyKey); }

void GameController::SetSigninButtonConnecting(bool connecting) {
  engine::GameObject* button = mSigninPanel ? mSigninPanel->gameObject().FindChild(kSigninButtonName) : nullptr;
  if (!button) {
    Log::Warning("GameController: the sign-in screen has no " + std::string(kSigninButtonName));
    return;
  }
  if (auto* picture = button->GetComponent<engine::Image>())
    picture->SetSprite(connecting ? mSprite_GPGS_ConnectingBtn : mSprite_GPGS_SigninBtn);
  if (engine::GameObject* label = button->FindChild("Text"))
    if (auto* caption = label->GetComponent<LocalizedText>())
      caption->SetKey(connecting ? "signing_in" : "signin_button");
  if (auto* clickable = button->GetComponent<engine::Button>()) clickable->SetInteractable(!connecting);
}

void GameController::TakeSignedInCloudUser() {
  try {
    mFirebaseUser = SigninManager::getInstance().GetFirebaseUser();
    mFirebaseAuthenticationDone = true;
  } catch (const SigninMgrException& error) {
    // A success status always comes with a signed-in user; say so if not.
    Log::Error(std::string("GameController: sign-in reported success without a cloud user: ") + error.what());
    mFirebaseAuthenticationDone = false;
  }
}

void GameController::RequestStoredUserScore() {
  if (!mLeaderBoard || !mFirebaseUser) return;
  mLeaderBoard->SetFirebaseUser(mFirebaseUser);
  mLeaderBoard->GetUserScore(mFirebaseUser->userId);
}
