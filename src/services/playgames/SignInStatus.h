#pragma once
// How a Play Games sign-in may ask the player, and how it ended.

#include <string>

namespace services {

enum class SignInInteractivity {
  NoPrompt,         // silent: succeeds only for a player who signed in before
  CanPromptOnce,    // may ask once per run of the game
  CanPromptAlways,  // may ask every time
};

enum class SignInStatus {
  Success,
  UiSignInRequired,   // a silent sign-in found no player to sign in
  DeveloperError,     // the client is misconfigured
  NetworkError,       // no network connection
  InternalError,      // the service failed
  Canceled,           // the player declined the prompt
  AlreadyInProgress,  // another sign-in is still running
};

std::string SignInStatusName(SignInStatus status);

}  // namespace services
