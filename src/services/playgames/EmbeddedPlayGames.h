#pragma once
// Play Games on this machine. The player is local: the first sign-in that
// may prompt asks for a name (PlayerNamePrompt; ConfiguredPlayerNamePrompt
// until the game's user interface installs its own), and the player is then
// remembered in the data folder (LocalPlayer), so later starts sign in
// silently. The player's picture address is a setting. Server authorization
// codes are issued by the local Play Games backend (LocalServerAuthCodes),
// which the embedded cloud authentication redeems. Achievements are kept per
// player in the data folder (LocalAchievementStore) and shown in the
// achievements view the game installs.
//
// Sign-ins and reports need the network (engine::Application::
// InternetReachability, read when the step runs) and fail without it;
// settings make them fail on purpose. The work runs on a worker thread;
// completions arrive on the main thread. The destructor finishes the work
// already started; a sign-in still waiting for the player's name ends with
// Canceled.

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include "services/LocalServerAuthCodes.h"
#include "services/ServiceWorker.h"
#include "services/playgames/ConfiguredPlayerNamePrompt.h"
#include "services/playgames/LocalAchievementStore.h"
#include "services/playgames/LocalPlayer.h"
#include "services/playgames/PlayGames.h"
#include "services/playgames/PlayGamesSettings.h"

namespace services {

class EmbeddedPlayGames : public PlayGames {
 public:
  // `codes` must outlive this object.
  EmbeddedPlayGames(PlayGamesSettings settings, const std::filesystem::path& dataFolder, LocalServerAuthCodes& codes);
  ~EmbeddedPlayGames() override;
  EmbeddedPlayGames(const EmbeddedPlayGames&) = delete;
  EmbeddedPlayGames& operator=(const EmbeddedPlayGames&) = delete;

  void InitializeInstance(const PlayGamesClientConfiguration& configuration) override;
  void Authenticate(SignInInteractivity interactivity, SignInCallback done) override;
  bool IsAuthenticated() const override;
  void SignOut() override;

  std::string GetUserId() const override;
  std::string GetUserDisplayName() const override;
  std::string GetUserImageUrl() const override;
  std::string GetServerAuthCode() override;

  void IncrementAchievement(const std::string& achievementId, int steps, ReportCallback done) override;
  void ReportProgress(const std::string& achievementId, double progressPercent, ReportCallback done) override;
  void LoadAchievements(TaskCallback<std::vector<PlayGamesAchievement>> done) override;
  void ShowAchievementsUI() override;
  void SetAchievementsView(AchievementsView view) override;

  // The game's own prompt (not owned; must outlive this object); null puts
  // the configured-name prompt back.
  void SetPlayerNamePrompt(PlayerNamePrompt* prompt);

 private:
  // What a sign-in step found: a final status, or that the name is needed.
  struct SignInStep {
    std::optional<SignInStatus> status;
  };

  SignInStep DecideSignIn(SignInInteractivity interactivity);
  void AskPlayerName();
  SignInStatus RememberPlayer(const std::optional<std::string>& name);
  void FinishSignIn(SignInStatus status);
  // Why a report cannot be made now; empty when it can. Caller holds mMutex.
  std::string ReportRefusalLocked() const;
  // Applies `change` to a copy of the store and keeps it once saved.
  bool ApplyReport(const std::string& what, const std::string& achievementId,
                   const std::function<std::string(LocalAchievementStore&, const std::string& playerId)>& change);
  // Runs `work` on the main thread unless this object has died by then.
  void PostToMain(std::function<void()> work);

  const PlayGamesSettings mSettings;
  const std::filesystem::path mPlayerFile;
  const std::filesystem::path mAchievementsFile;
  LocalServerAuthCodes& mCodes;
  ConfiguredPlayerNamePrompt mConfiguredPrompt;

  // Main thread only.
  PlayerNamePrompt* mPrompt;
  SignInCallback mSignInDone;  // the sign-in under way, if any
  AchievementsView mView;
  std::shared_ptr<int> mAlive = std::make_shared<int>(0);  // expires when this object dies

  // Shared by the main thread and the worker.
  mutable std::mutex mMutex;
  PlayGamesClientConfiguration mConfiguration;
  std::optional<LocalPlayer> mPlayer;
  bool mSignedIn = false;
  bool mPromptedThisRun = false;
  LocalAchievementStore mAchievements;

  ServiceWorker mWorker;  // last: stops first, while everything above exists
};

}  // namespace services
