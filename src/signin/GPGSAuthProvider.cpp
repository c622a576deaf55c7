/*
 * Signs the player in to Play Games and then hands out the player's data from that service. Signin
 * checks the network, configures the service and starts authentication; OnAuthenticated records
 * the outcome before calling back. The getters pass through RequireSignedIn first, while the
 * stored setting outlives the process and decides whether a later sign-in may prompt.
 */
#include "signin/GPGSAuthProvider.h"

#include <stdexcept>

#include "engine/Application.h"
#include "engine/Log.h"
#include "services/firebase/auth/PlayGamesAuthProvider.h"
#include "services/playgames/PlayGames.h"
#include "signin/GPGSAuthProviderException.h"

namespace {

bool HasNetwork() { return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable; }

}  // namespace

void GPGSAuthProvider::Signin(AuthProviderCallback callBack) {
  // Checked before anything starts: an empty std::function would otherwise throw only when the
  // result is delivered, far from the caller at fault.
  if (!callBack) throw std::invalid_argument("Value cannot be null. (Parameter 'callBack')");
  engine::Log::Info("GPGSAuthProvider:Signin");
  const bool signedInBefore = kSignedInOnceAlready.Get() == 1;

  // Ends the attempt before the service is touched; mIsSignedIn keeps its earlier value.
  if (!HasNetwork()) {
    callBack(Status::SIGNIN_FAILED_NO_NETWORK);
    return;
  }

  // Server authorization codes are what the cloud credential is made of; a
  // new refresh token with every code is not needed.
  services::PlayGamesClientConfiguration configuration;
  configuration.requestServerAuthCode = true;
  configuration.forceRefreshToken = false;
  configuration.requestIdToken = true;
  services::PlayGames& playGames = services::PlayGames::DefaultInstance();
  playGames.InitializeInstance(configuration);

  // A player who signed in on this device before is signed in without being
  // asked; a first sign-in may ask once.
  const auto interactivity =
      signedInBefore ? services::SignInInteractivity::NoPrompt : services::SignInInteractivity::CanPromptOnce;
  // The single instance is never destroyed, so `this` outlives the call.
  playGames.Authenticate(interactivity, [this, callBack](services::SignInStatus status) {
    OnAuthenticated(status == services::SignInStatus::Success, callBack);
  });
}

void GPGSAuthProvider::OnAuthenticated(bool success, const AuthProviderCallback& callBack) {
  if (!success) {
    // A failed attempt also cancels an earlier success, so the getters throw until a sign-in
    // succeeds again. The stored setting is left alone.
    mIsSignedIn = false;
    callBack(Status::SIGNIN_FAILED_AUTHENTICATION_ERROR);
    return;
  }
  services::PlayGames& playGames = services::PlayGames::DefaultInstance();
  engine::Log::Info("GPGSAuthProvider:Signin:Play Games Signin Success" + playGames.GetUserDisplayName() + ":" +
                    playGames.GetUserImageUrl());
  // Set before the callback runs, because the callback may ask for the name or credential at once,
  // and RequireSignedIn would still throw.
  mIsSignedIn = true;
  mIdToken = playGames.GetServerAuthCode();
  kSignedInOnceAlready.Set(1);
  callBack(Status::SIGNIN_SUCCESS);
}

void GPGSAuthProvider::Signout() { services::PlayGames::DefaultInstance().SignOut(); }

bool GPGSAuthProvider::isAutoSigninPossible() {
  engine::Log::Info("GPGSAuthProvider:isAutoSigninPossible");
  // Looks only at the stored setting, so true means a sign-in without a prompt can be tried, not
  // that it will succeed.
  return kSignedInOnceAlready.Get() == 1;
}

void GPGSAuthProvider::RequireSignedIn() const {
  if (!mIsSignedIn) throw GPGSAuthProviderException("Not signed in");
}

std::string GPGSAuthProvider::GetAuthToken() {
  RequireSignedIn();
  return services::PlayGames::DefaultInstance().GetServerAuthCode();
}

// Relies on Signin having configured the service with requestServerAuthCode, since the credential
// is built from that code.
services::Credential GPGSAuthProvider::GetFirebaseAuthCredential() {
  RequireSignedIn();
  return services::PlayGamesAuthProvider::GetCredential(services::PlayGames::DefaultInstance().GetServerAuthCode());
}

std::string GPGSAuthProvider::GetUserDisplayName() {
  RequireSignedIn();
  return services::PlayGames::DefaultInstance().GetUserDisplayName();
}

std::string GPGSAuthProvider::GetUserProfilePicUrl() {
  RequireSignedIn();
  return services::PlayGames::DefaultInstance().GetUserImageUrl();
}
