#pragma once
// Shared pieces of the sign-in tests: the real embedded Play Games and cloud
// authentication over a fresh data folder, installed as the game's services,
// with "starting the game again" over the same folder; a recorder in front
// of Play Games that notes how the game configured and asked it; and a
// cloud service that cancels every step, the one outcome the embedded
// service never produces.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Settings.h"
#include "engine/SingleInstance.h"
#include "services/LocalServerAuthCodes.h"
#include "services/firebase/ServiceTestSupport.h"
#include "services/firebase/auth/EmbeddedFirebaseAuth.h"
#include "services/firebase/auth/FirebaseAuth.h"
#include "services/playgames/EmbeddedPlayGames.h"
#include "services/playgames/PlayGames.h"
#include "signin/GPGSAuthProvider.h"
#include "signin/IAuthProvider.h"
#include "signin/SigninManager.h"

namespace signin_testing {

using Status = IAuthProvider::Status;
using Provider = SigninManager::AUTHENTICATION_PROVIDERS;

// The embedded Play Games, with a note of every configuration and sign-in
// request the game made.
class RecordingPlayGames : public services::PlayGames {
 public:
  explicit RecordingPlayGames(services::PlayGames& inner) : mInner(inner) {}

  void InitializeInstance(const services::PlayGamesClientConfiguration& configuration) override {
    configurations.push_back(configuration);
    mInner.InitializeInstance(configuration);
  }
  void Authenticate(services::SignInInteractivity interactivity, SignInCallback done) override {
    requests.push_back(interactivity);
    mInner.Authenticate(interactivity, std::move(done));
  }
  bool IsAuthenticated() const override { return mInner.IsAuthenticated(); }
  void SignOut() override {
    ++signOuts;
    mInner.SignOut();
  }
  std::string GetUserId() const override { return mInner.GetUserId(); }
  std::string GetUserDisplayName() const override { return mInner.GetUserDisplayName(); }
  std::string GetUserImageUrl() const override { return mInner.GetUserImageUrl(); }
  std::string GetServerAuthCode() override { return mInner.GetServerAuthCode(); }
  void IncrementAchievement(const std::string& id, int steps, ReportCallback done) override {
    mInner.IncrementAchievement(id, steps, std::move(done));
  }
  void ReportProgress(const std::string& id, double percent, ReportCallback done) override {
    mInner.ReportProgress(id, percent, std::move(done));
  }
  void LoadAchievements(services::TaskCallback<std::vector<services::PlayGamesAchievement>> done) override {
    mInner.LoadAchievements(std::move(done));
  }
  void ShowAchievementsUI() override { mInner.ShowAchievementsUI(); }
  void SetAchievementsView(AchievementsView view) override { mInner.SetAchievementsView(std::move(view)); }

  std::vector<services::PlayGamesClientConfiguration> configurations;
  std::vector<services::SignInInteractivity> requests;
  int signOuts = 0;

 private:
  services::PlayGames& mInner;
};

// A cloud service whose every step ends cancelled (on the main thread, as
// the real ones do), holding nobody.
class CancellingFirebaseAuth : public services::FirebaseAuth {
 public:
  std::optional<services::FirebaseUser> CurrentUser() const override { return std::nullopt; }
  void SignInAnonymouslyAsync(services::TaskCallback<services::FirebaseUser> done) override { Cancel(done); }
  void SignInWithCredentialAsync(const services::Credential&,
                                 services::TaskCallback<services::FirebaseUser> done) override {
    Cancel(done);
  }
  void LinkWithCredentialAsync(const services::Credential&,
                               services::TaskCallback<services::FirebaseUser> done) override {
    Cancel(done);
  }
  void SignOut() override {}

 private:
  static void Cancel(services::TaskCallback<services::FirebaseUser> done) {
    services::CompleteOnMainThread(std::move(done), services::TaskResult<services::FirebaseUser>::Cancelled());
  }
};

class SigninTest : public services::testing::ServiceTest {
 protected:
  using StatusArrival = services::testing::ValueArrival<Status>;

  void SetUp() override {
    ServiceTest::SetUp();
    engine::DataFolder::SetOverride(mFolder);
    mGamesSettings.playerName = "Asha";
    mGamesSettings.pictureUrl = "https://pictures.example/asha.png";
    StartGame();
  }

  void TearDown() override {
    StopServices();
    engine::DataFolder::ClearOverride();
    ServiceTest::TearDown();
  }

  // One start of the game on this device: new services and fresh single
  // instances over the same data folder (the stored settings are read
  // again from the disk).
  void StartGame() {
    StopServices();
    engine::SingleInstances::ResetAll();
    mGames = std::make_unique<services::EmbeddedPlayGames>(mGamesSettings, mFolder, mCodes);
    mRecorder = std::make_unique<RecordingPlayGames>(*mGames);
    mAuth = std::make_unique<services::EmbeddedFirebaseAuth>(mAuthSettings, mFolder, mCodes);
    services::PlayGames::SetDefaultInstance(mRecorder.get());
    services::FirebaseAuth::SetDefaultInstance(mAuth.get());
  }

  void StopServices() {
    services::PlayGames::SetDefaultInstance(nullptr);
    services::FirebaseAuth::SetDefaultInstance(nullptr);
    mRecorder.reset();
    mGames.reset();
    mAuth.reset();
    // Completions the stopped services still posted belong to the old run.
    engine::MainThreadDispatcher::Instance().Discard();
  }

  // Runs `step` with a status callback and waits for it; the arrival also
  // tells how often and on which thread it was called. All posted work is
  // run, so that a second callback would be seen.
  StatusArrival Run(const std::function<void(SigninManager::SigninMgrCallback)>& step) {
    StatusArrival arrival;
    step(arrival.Callback());
    EXPECT_TRUE(PumpUntil([&] { return arrival.Arrived(); }))
        << "no callback within " << services::testing::kWait.count() << " s";
    PumpUntil([] { return !engine::MainThreadDispatcher::Instance().HasPending(); });
    return arrival;
  }
  Status StatusOf(const std::function<void(SigninManager::SigninMgrCallback)>& step) {
    return Run(step).value.value_or(Status::SIGNIN_FAILED);
  }

  static SigninManager& Manager() { return SigninManager::getInstance(); }
  static GPGSAuthProvider& PlayGamesProvider() { return GPGSAuthProvider::getInstance(); }

  Status PlayGamesSignIn() {
    return StatusOf([](auto done) { Manager().Signin(Provider::GOOGLE_PLAY_GAMES_SERVICES, done); });
  }
  Status SignInWithPlayGamesCredential() {
    return StatusOf([](auto done) {
      Manager().FirebaseSignInWithCredentialAsync(
          Manager().GetFirebaseAuthCredential(Provider::GOOGLE_PLAY_GAMES_SERVICES), done);
    });
  }
  Status LinkPlayGamesCredential() {
    return StatusOf([](auto done) {
      Manager().LinkFirebaseAcctWithGPGSUsingCredentialAsync(
          Manager().GetFirebaseAuthCredential(Provider::GOOGLE_PLAY_GAMES_SERVICES), done);
    });
  }
  Status SkipAnonymously() {
    return StatusOf([](auto done) { Manager().SigninAnonymously(done); });
  }

  static int StoredFlag(const char* key) { return engine::Settings::Shared().GetInt(key, 0); }
  // How many cloud accounts the embedded service keeps on this device.
  std::size_t StoredAccounts() const {
    if (!std::filesystem::exists(File(services::EmbeddedFirebaseAuth::kFileName))) return 0;
    return nlohmann::json::parse(ReadText(services::EmbeddedFirebaseAuth::kFileName))["accounts"].size();
  }

  services::LocalServerAuthCodes mCodes;
  services::PlayGamesSettings mGamesSettings;
  services::AuthSettings mAuthSettings;
  std::unique_ptr<services::EmbeddedPlayGames> mGames;
  std::unique_ptr<RecordingPlayGames> mRecorder;
  std::unique_ptr<services::EmbeddedFirebaseAuth> mAuth;
};

}  // namespace signin_testing
