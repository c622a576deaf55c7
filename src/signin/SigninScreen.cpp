// The sign-in screen: Play Games sign-in followed by the cloud
// account (signed in with the Play Games credential, or linked to the
// device's anonymous account), or skipping to an anonymous cloud account as
// the player "Anonymous". Every success ends on the mode selection screen;
// failures are shown with the plain dialog.
//
// Where a cloud step fails after a successful Play Games step, the sign-in
// button is made usable again (with the failure dialog), so that the player
// can retry or skip instead of facing a button that stays "connecting".

#include "signin/SigninScreen.h"

#include <memory>
#include <string>

#include "content/Model.h"
#include "content/Player.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/LocalizedText.h"
#include "signin/SigninHost.h"
#include "signin/SigninManager.h"
#include "signin/SigninMgrException.h"
#include "signin/SigninSettings.h"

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

SigninScreen::SigninScreen(SigninHost& host)
    : ANONYMOUS_USER_PROFILE_PIC_URL(SigninSettings::AnonymousPictureUrl()), mHost(host) {}

void SigninScreen::showSigninScreen() {
  Log::Info("showSigninScreen");
  if (mSkipButton) mSkipButton->SetActive(true);
  // The manager is a single instance made on first use, so it is always
  // there; an earlier Play Games sign-in on this device signs in by itself.
  SigninManager& signin = SigninManager::getInstance();
  if (signin.IsAutoSigninPossible(SigninManager::AUTHENTICATION_PROVIDERS::GOOGLE_PLAY_GAMES_SERVICES)) {
    if (mSkipButton) mSkipButton->SetActive(false);
    SigninToGooglePlayGamesService();
  }
  Log::Info("showSigninScreen");
  mHost.PlaySound("NewPanel");
  mHost.SetCurrentWindow(GameWindow::SIGNIN_SCREEN);
  mHost.activatePanel(mSigninPanel);
}

std::function<void(Status)> SigninScreen::WhileAlive(void (SigninScreen::*handler)(Status)) {
  return [this, alive = std::weak_ptr<int>(mLifetime), handler](Status status) {
    if (alive.lock()) (this->*handler)(status);
  };
}

void SigninScreen::SigninScr_SigninBtnClicked() {
  if (mSkipButton) mSkipButton->SetActive(false);
  SigninToGooglePlayGamesService();
}

void SigninScreen::SigninScr_SkipBtnClicked() {
  showLoadingAnimation(true);
  SigninManager::getInstance().SigninAnonymously(WhileAlive(&SigninScreen::OnSkipSigninResult));
}

void SigninScreen::SigninToGooglePlayGamesService() {
  showLoadingAnimation(true);
  SetSigninButtonConnecting(true);
  SigninManager::getInstance().Signin(Provider::GOOGLE_PLAY_GAMES_SERVICES,
                                      WhileAlive(&SigninScreen::OnPlayGamesSigninResult));
}

void SigninScreen::LinkFirebaseAccountToGPGS(const services::Credential& credential) {
  SigninManager::getInstance().LinkFirebaseAcctWithGPGSUsingCredentialAsync(credential,
                                                                            WhileAlive(&SigninScreen::OnLinkResult));
}

void SigninScreen::SignInToFirebaseWithCredential(const services::Credential& credential) {
  Log::Info("FirebaseSignInWithCredential");
  SigninManager::getInstance().FirebaseSignInWithCredentialAsync(credential,
                                                                 WhileAlive(&SigninScreen::OnCredentialSigninResult));
}

void SigninScreen::showLoadingAnimation(bool enable) {
  if (mLoadingAnimation) mLoadingAnimation->SetActive(enable);
}

void SigninScreen::OnPlayGamesSigninResult(Status status) {
  showLoadingAnimation(false);
  if (status == Status::SIGNIN_SUCCESS) {
    SigninManager& signin = SigninManager::getInstance();
    mCurrentPlayerName = signin.GetUserDisplayName(Provider::GOOGLE_PLAY_GAMES_SERVICES);
    mUserProfilePicURL = signin.GetUserProfilePicUrl(Provider::GOOGLE_PLAY_GAMES_SERVICES);
    if (Model* model = mHost.model()) {
      // A name that already has a profile keeps it as it is.
      model->AddPlayer(Player(mCurrentPlayerName, Player::Level::BEGINNER, mUserProfilePicURL));
      model->signinCompletedListener();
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

void SigninScreen::OnCredentialSigninResult(Status status) {
  Log::Info("FirebaseSignInWithCredential:callback called:" + IAuthProvider::StatusName(status));
  showLoadingAnimation(false);
  if (status == Status::SIGNIN_SUCCESS) {
    Log::Info("FirebaseSignInWithCredential:SIGNIN_SUCCESS");
    mHost.showChoosePlayModeMenu();
    TakeSignedInCloudUser();
    mHost.RequestStoredUserScore();
    GameEvents::Raise(GameEvents::LoggedIn{});
    return;
  }
  if (IsSigninFailure(status)) {
    ShowSigninFailedDialog();
    SetSigninButtonConnecting(false);
  }
}

void SigninScreen::OnLinkResult(Status status) {
  showLoadingAnimation(false);
  switch (status) {
    case Status::SIGNIN_SUCCESS:
      TakeSignedInCloudUser();
      mHost.RequestStoredUserScore();
      mHost.showChoosePlayModeMenu();
      return;
    case Status::ACCOUNT_LINKING_FAILED_CREDENTIAL_IN_USE_ERROR:
      // Another cloud account owns this Play Games player; the next start
      // signs in to it, so the only way on is to restart.
      mFirebaseAuthenticationDone = false;
      mHost.ShowTranslatedInfoDialog(kFailTitleKey, kRestartPromptKey, [this] { mHost.QuitApp(); });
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

void SigninScreen::OnSkipSigninResult(Status status) {
  showLoadingAnimation(false);
  if (IsSigninFailure(status)) {
    ShowSigninFailedDialog();
    return;
  }
  Model* model = mHost.model();
  if (status == Status::SIGNIN_SUCCESS) {
    TakeSignedInCloudUser();
    if (model) model->AddPlayer(Player(ANONYMOUS, Player::Level::BEGINNER, ANONYMOUS_USER_PROFILE_PIC_URL));
    mCurrentPlayerName = ANONYMOUS;
    mUserProfilePicURL = ANONYMOUS_USER_PROFILE_PIC_URL;
    if (model) model->signinCompletedListener();
  } else if (status == Status::ALREADY_SIGNED_IN) {
    // The account the cloud service kept: no version check. Its profile is
    // normally there too; when players.json was lost or damaged it is made
    // again (the stored score asked for below then restores it), or the
    // quiz could never start for want of a player.
    TakeSignedInCloudUser();
    mCurrentPlayerName = ANONYMOUS;
    if (model && !model->playerExists(ANONYMOUS)) {
      Log::Warning("GameController: the signed-in player has no profile on this device; making a new one");
      model->AddPlayer(Player(ANONYMOUS, Player::Level::BEGINNER, ANONYMOUS_USER_PROFILE_PIC_URL));
      mUserProfilePicURL = ANONYMOUS_USER_PROFILE_PIC_URL;
    }
  } else {
    return;  // a link status never answers an anonymous sign-in
  }
  mHost.RequestStoredUserScore();
  mHost.showChoosePlayModeMenu();
}

void SigninScreen::ShowSigninFailedDialog() { mHost.ShowTranslatedInfoDialog(kFailTitleKey, kFailBodyKey); }

void SigninScreen::SetSigninButtonConnecting(bool connecting) {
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

void SigninScreen::TakeSignedInCloudUser() {
  try {
    mFirebaseUser = SigninManager::getInstance().GetFirebaseUser();
    mFirebaseAuthenticationDone = true;
  } catch (const SigninMgrException& error) {
    // A success status always comes with a signed-in user; say so if not.
    Log::Error(std::string("GameController: sign-in reported success without a cloud user: ") + error.what());
    mFirebaseAuthenticationDone = false;
  }
}
