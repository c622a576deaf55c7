/*
 * Runs sign-in, sign-out and achievement reports against player and achievement files on this
 * device. Sign-in is decided on the worker, returns to the main thread to ask for a name if one is
 * needed, goes back to the worker to store the player, and ends in FinishSignIn on the main
 * thread. mMutex guards the player, the signed-in flag, the achievements and the client
 * configuration. The pending callback, the prompt and the view are used without it, so they belong
 * to the main thread.
 */
#include "services/playgames/EmbeddedPlayGames.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "services/RandomIdentifier.h"

namespace services {
namespace {

bool HasNetwork() { return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable; }

// Strips spaces, tabs and line ends from both ends; text made only of these gives an empty string.
// For two spaces, "Ann" and a space, first is 2 and last is 4, so 3 characters are kept.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Play Games player ids: "g" and twenty digits.
std::string NewPlayerId() { return "g" + MakeRandomDigits(20); }

}  // namespace

// Some initialisers read mSettings and the two file paths, so the class must declare those members
// before the ones built from them.
EmbeddedPlayGames::EmbeddedPlayGames(PlayGamesSettings settings, const std::filesystem::path& dataFolder,
                                     LocalServerAuthCodes& codes)
    : mSettings(std::move(settings)),
      mPlayerFile(dataFolder / LocalPlayer::kFileName),
      mAchievementsFile(dataFolder / LocalAchievementStore::kFileName),
      mCodes(codes),
      mConfiguredPrompt(mSettings.playerName),
      mPrompt(&mConfiguredPrompt),
      mPlayer(LocalPlayer::Load(mPlayerFile)),
      mAchievements(LocalAchievementStore::Load(mAchievementsFile)) {}

EmbeddedPlayGames::~EmbeddedPlayGames() {
  // The worker stops first because its tasks use this object without checking mAlive.
  mWorker.Stop();
  mAlive.reset();  // work the worker posted is dropped from here on
  // A sign-in still pending ends as Canceled. It is posted directly because PostToMain would now
  // drop it, and it captures only the callback, not this object.
  if (mSignInDone)
    engine::MainThreadDispatcher::Instance().Post([done = std::move(mSignInDone)] { done(SignInStatus::Canceled); });
}

// The check is made when the work runs, not when it is posted. It does not keep the object alive
// during the work, so destruction has to happen on the main thread.
void EmbeddedPlayGames::PostToMain(std::function<void()> work) {
  engine::MainThreadDispatcher::Instance().Post([alive = std::weak_ptr<int>(mAlive), work = std::move(work)] {
    if (alive.lock()) work();
  });
}

void EmbeddedPlayGames::InitializeInstance(const PlayGamesClientConfiguration& configuration) {
  std::lock_guard lock(mMutex);
  mConfiguration = configuration;
  engine::Log::Info(std::string("PlayGames: client configured (server authorization codes ") +
                    (configuration.requestServerAuthCode ? "on" : "off") + ", ID token " +
                    (configuration.requestIdToken ? "on" : "off") + ")");
}

// The prompt is not owned and must stay valid until it is replaced; null brings back the
// configured one.
void EmbeddedPlayGames::SetPlayerNamePrompt(PlayerNamePrompt* prompt) {
  mPrompt = prompt ? prompt : &mConfiguredPrompt;
}

void EmbeddedPlayGames::Authenticate(SignInInteractivity interactivity, SignInCallback done) {
  if (mSignInDone) {
    engine::Log::Warning("PlayGames: a sign-in is already under way");
    if (done) engine::MainThreadDispatcher::Instance().Post([done] { done(SignInStatus::AlreadyInProgress); });
    return;
  }
  // An empty callback still runs the sign-in; it only reports to nobody.
  mSignInDone = done ? std::move(done) : [](SignInStatus) {};
  mWorker.Post([this, interactivity] {
    const SignInStep step = DecideSignIn(interactivity);
    PostToMain([this, step] {
      if (step.status) return FinishSignIn(*step.status);
      AskPlayerName();
    });
  });
}

// Returns a final status, or no status when the player must be asked for a name. The order of the
// checks matters: someone already signed in succeeds even without a network, and a remembered
// player who did not sign out succeeds even under NoPrompt.
EmbeddedPlayGames::SignInStep EmbeddedPlayGames::DecideSignIn(SignInInteractivity interactivity) {
  std::lock_guard lock(mMutex);
  if (mSignedIn) return {SignInStatus::Success};
  if (!HasNetwork()) return {SignInStatus::NetworkError};
  if (mSettings.signInFails) return {SignInStatus::InternalError};
  if (mPlayer && !mPlayer->signedOut) {
    mSignedIn = true;
    return {SignInStatus::Success};
  }
  if (interactivity == SignInInteractivity::NoPrompt) return {SignInStatus::UiSignInRequired};
  if (mPlayer) {
    // Signed out before: the prompt picks the remembered player again.
    LocalPlayer next = *mPlayer;
    next.signedOut = false;
    // Saved before memory changes, so a failed write leaves the player signed out.
    if (!next.Save(mPlayerFile)) return {SignInStatus::InternalError};
    mPlayer = std::move(next);
    mSignedIn = true;
    return {SignInStatus::Success};
  }
  // Any earlier prompt in this run counts. If the first CanPromptOnce call asks and the player
  // cancels, a second one gets UiSignInRequired without asking.
  if (interactivity == SignInInteractivity::CanPromptOnce && mPromptedThisRun) return {SignInStatus::UiSignInRequired};
  mPromptedThisRun = true;
  return {std::nullopt};
}

// The prompt may answer before AskPlayerName returns, as the configured one does. Until it
// answers, the sign-in stays pending and further Authenticate calls get AlreadyInProgress.
void EmbeddedPlayGames::AskPlayerName() {
  engine::Log::Info("PlayGames: asking for the player's name");
  mPrompt->AskPlayerName([this, alive = std::weak_ptr<int>(mAlive)](std::optional<std::string> name) {
    if (!alive.lock()) return;
    mWorker.Post([this, name = std::move(name)] {
      const SignInStatus status = RememberPlayer(name);
      PostToMain([this, status] { FinishSignIn(status); });
    });
  });
}

// No name and a blank name both count as canceled. A configured player id takes precedence over a
// random one, and the player is signed in only after the file is saved.
SignInStatus EmbeddedPlayGames::RememberPlayer(const std::optional<std::string>& name) {
  const std::string playerName = name ? Trimmed(*name) : std::string();
  if (playerName.empty()) return SignInStatus::Canceled;
  std::lock_guard lock(mMutex);
  LocalPlayer player{mSettings.playerId.empty() ? NewPlayerId() : mSettings.playerId, playerName, false};
  if (!player.Save(mPlayerFile)) return SignInStatus::InternalError;
  mPlayer = std::move(player);
  mSignedIn = true;
  return SignInStatus::Success;
}

// Must be called without mMutex held, because GetUserDisplayName locks it.
void EmbeddedPlayGames::FinishSignIn(SignInStatus status) {
  SignInCallback done = std::move(mSignInDone);
  // Cleared before the callback runs, so the callback can start another sign-in; a moved-from
  // function is not guaranteed to be empty.
  mSignInDone = nullptr;
  if (status == SignInStatus::Success)
    engine::Log::Info("PlayGames: signed in as " + GetUserDisplayName());
  else
    engine::Log::Warning("PlayGames: sign-in ended with " + SignInStatusName(status));
  if (done) done(status);
}

bool EmbeddedPlayGames::IsAuthenticated() const {
  std::lock_guard lock(mMutex);
  return mSignedIn;
}

void EmbeddedPlayGames::SignOut() {
  std::lock_guard lock(mMutex);
  if (!mSignedIn) return;
  mSignedIn = false;
  // mSignedIn is set only when mPlayer holds a player, so this access needs no check. The player
  // is kept, and a later sign-in that allows prompting restores the same id.
  LocalPlayer next = *mPlayer;
  next.signedOut = true;
  // The sign-out holds for this run even if it cannot be recorded.
  if (!next.Save(mPlayerFile)) engine::Log::Error("PlayGames: could not record the sign-out");
  mPlayer = std::move(next);
  engine::Log::Info("PlayGames: signed out");
}

std::string EmbeddedPlayGames::GetUserId() const {
  std::lock_guard lock(mMutex);
  return mSignedIn ? mPlayer->playerId : std::string();
}

std::string EmbeddedPlayGames::GetUserDisplayName() const {
  std::lock_guard lock(mMutex);
  return mSignedIn ? mPlayer->displayName : std::string();
}

std::string EmbeddedPlayGames::GetUserImageUrl() const {
  std::lock_guard lock(mMutex);
  return mSignedIn ? mSettings.pictureUrl : std::string();
}

std::string EmbeddedPlayGames::GetServerAuthCode() {
  PlayGamesIdentity player;
  {
    std::lock_guard lock(mMutex);
    if (!mSignedIn) {
      engine::Log::Warning("PlayGames: no server authorization code: nobody is signed in");
      return {};
    }
    if (!mConfiguration.requestServerAuthCode) {
      engine::Log::Warning("PlayGames: no server authorization code: the client configuration did not ask for them");
      return {};
    }
    player = {mPlayer->playerId, mPlayer->displayName, mSettings.pictureUrl};
  }
  // The code is issued from a copy after the lock is released, so other calls need not wait for
  // it.
  return mCodes.Issue(player);
}

// Call with mMutex held. An empty result means the report may go ahead, and therefore also that
// mPlayer holds a player.
std::string EmbeddedPlayGames::ReportRefusalLocked() const {
  if (!mSignedIn) return "nobody is signed in";
  if (!HasNetwork()) return "no network connection";
  if (mSettings.achievementsFail) return "achievement reports are set to fail (playgames_achievements_fail)";
  return {};
}

// Changes a copy of the achievements and adopts it only once it is saved. The change function
// returns a reason for refusing, or an empty string. If an increment is accepted but the save
// fails, the copy is dropped, memory keeps the old progress and the result is false.
bool EmbeddedPlayGames::ApplyReport(
    const std::string& what, const std::string& achievementId,
    const std::function<std::string(LocalAchievementStore&, const std::string& playerId)>& change) {
  std::lock_guard lock(mMutex);
  std::string refusal = ReportRefusalLocked();
  LocalAchievementStore next = mAchievements;
  // Skipped after a refusal, since mPlayer may be empty then.
  if (refusal.empty()) refusal = change(next, mPlayer->playerId);
  if (refusal.empty() && !next.Save(mAchievementsFile)) refusal = "the progress could not be stored";
  if (!refusal.empty()) {
    engine::Log::Warning("PlayGames: " + what + " of " + achievementId + " failed: " + refusal);
    return false;
  }
  mAchievements = std::move(next);
  return true;
}

void EmbeddedPlayGames::IncrementAchievement(const std::string& achievementId, int steps, ReportCallback done) {
  mWorker.Post([this, achievementId, steps, done = std::move(done)] {
    const bool success =
        ApplyReport("increment", achievementId, [&](LocalAchievementStore& store, const std::string& player) {
          return store.Increment(mSettings.achievements, player, achievementId, steps);
        });
    // The completion does not refer to this object, so once posted it still reports if the object
    // ends first.
    if (done) engine::MainThreadDispatcher::Instance().Post([done, success] { done(success); });
  });
}

// Takes the same route as IncrementAchievement, with the store working out the change from a
// percentage instead of steps.
void EmbeddedPlayGames::ReportProgress(const std::string& achievementId, double progressPercent, ReportCallback done) {
  mWorker.Post([this, achievementId, progressPercent, done = std::move(done)] {
    const bool success =
        ApplyReport("progress report", achievementId, [&](LocalAchievementStore& store, const std::string& player) {
          return store.ReportProgress(mSettings.achievements, player, achievementId, progressPercent);
        });
    if (done) engine::MainThreadDispatcher::Instance().Post([done, success] { done(success); });
  });
}

void EmbeddedPlayGames::LoadAchievements(TaskCallback<std::vector<PlayGamesAchievement>> done) {
  // The lambda is mutable so that the callback can be moved out of it.
  mWorker.Post([this, done = std::move(done)]() mutable {
    using Result = TaskResult<std::vector<PlayGamesAchievement>>;
    std::lock_guard lock(mMutex);
    // The list is the device's own copy: it is there without the network.
    Result result = mSignedIn ? Result::Success(mAchievements.List(mSettings.achievements, mPlayer->playerId))
                              : Result::Failure(static_cast<int>(PlayGamesError::NotSignedIn), "nobody is signed in");
    CompleteOnMainThread(std::move(done), std::move(result));
  });
}

void EmbeddedPlayGames::SetAchievementsView(AchievementsView view) { mView = std::move(view); }

void EmbeddedPlayGames::ShowAchievementsUI() {
  LoadAchievements(
      [this, alive = std::weak_ptr<int>(mAlive)](const TaskResult<std::vector<PlayGamesAchievement>>& result) {
        // LoadAchievements does not guard its completion, so this one checks for itself before
        // touching members. The view is looked up only now, so one installed while the list was
        // loading is used.
        if (!alive.lock()) return;
        if (!result.IsCompleted()) {
          engine::Log::Warning("PlayGames: the achievements view needs a signed-in player");
          return;
        }
        if (!mView) {
          engine::Log::Warning("PlayGames: no achievements view is installed");
          return;
        }
        mView(result.value);
      });
}

}  // namespace services
