#pragma once
// Google Play Games services as the game uses them: the client
// configuration, sign-in (silent or with a prompt), the signed-in player's
// id, name and picture address, server authorization codes (from which the
// cloud account's credential is made, PlayGamesAuthProvider), sign-out,
// achievement increments and progress reports, the player's achievements,
// and the achievements view.
//
// Main thread: every call and every completion. Sign-in ends with a
// SignInStatus; achievement reports end with a success flag (the game
// stores progress only on success). A report made while nobody is signed in
// fails.

#include <functional>
#include <string>
#include <vector>

#include "services/Task.h"
#include "services/playgames/PlayGamesAchievement.h"
#include "services/playgames/PlayGamesClientConfiguration.h"
#include "services/playgames/SignInStatus.h"

namespace services {

// Codes of faulted Play Games tasks (TaskResult::errorCode).
enum class PlayGamesError {
  NotSignedIn = 1,
};

class PlayGames {
 public:
  using SignInCallback = std::function<void(SignInStatus)>;
  using ReportCallback = std::function<void(bool success)>;
  // Fills the achievements view (the game's user interface installs it).
  using AchievementsView = std::function<void(const std::vector<PlayGamesAchievement>&)>;

  virtual ~PlayGames() = default;

  // Configures the client and makes it the active game-services platform;
  // later sign-ins use this configuration.
  virtual void InitializeInstance(const PlayGamesClientConfiguration& configuration) = 0;

  virtual void Authenticate(SignInInteractivity interactivity, SignInCallback done) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual void SignOut() = 0;

  // The signed-in player's data; empty when nobody is signed in.
  virtual std::string GetUserId() const = 0;
  virtual std::string GetUserDisplayName() const = 0;
  virtual std::string GetUserImageUrl() const = 0;
  // A fresh one-time code for the game's backend; empty when nobody is
  // signed in or the configuration did not ask for codes.
  virtual std::string GetServerAuthCode() = 0;

  virtual void IncrementAchievement(const std::string& achievementId, int steps, ReportCallback done) = 0;
  // `progressPercent` 100.0 unlocks; for an incremental achievement it sets
  // the steps to at least that share of the goal.
  virtual void ReportProgress(const std::string& achievementId, double progressPercent, ReportCallback done) = 0;
  // The signed-in player's achievements (every defined one, and any other
  // the player has progress in).
  virtual void LoadAchievements(TaskCallback<std::vector<PlayGamesAchievement>> done) = 0;

  // Opens the achievements view with the player's achievements.
  virtual void ShowAchievementsUI() = 0;
  virtual void SetAchievementsView(AchievementsView view) = 0;

  // The instance the game talks to: the one installed by the application
  // (not owned), or else an embedded one over the data folder.
  static PlayGames& DefaultInstance();
  static void SetDefaultInstance(PlayGames* instance);
};

}  // namespace services
