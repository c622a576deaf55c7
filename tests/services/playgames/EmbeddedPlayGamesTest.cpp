/*
 * Runs EmbeddedPlayGames against files in the fixture's folder and covers sign-in with its name
 * prompt, one-time server auth codes and achievements. The service answers through callbacks on
 * the main thread, so the helpers start a call, pump until the answer arrives and return it as a
 * plain value. Calling Start() again stands for a new launch of the game: what has to survive it
 * lives in the player and achievement files. A test that needs a player signs in first, since auth
 * codes and achievement calls depend on it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Config.h"
#include "services/firebase/ServiceTestSupport.h"
#include "services/playgames/EmbeddedPlayGames.h"

namespace services {
namespace {

using testing::Arrival;
using testing::ValueArrival;

// A prompt that records how often it was asked and answers as told; with
// no answer set it holds the question until Answer() is called.
class ScriptedPrompt : public PlayerNamePrompt {
 public:
  // The outer optional says whether to answer at all, the inner one what to say. Built from
  // std::nullopt, the prompt holds the question; built from an empty std::optional<std::string>,
  // it answers at once that the player declined.
  explicit ScriptedPrompt(std::optional<std::optional<std::string>> answer) : mAnswer(std::move(answer)) {}
  void AskPlayerName(Answer answer) override {
    ++asked;
    // Answers before AskPlayerName() returns, so the service has to cope with being called back
    // from inside its own call.
    if (mAnswer) return answer(*mAnswer);
    held = std::move(answer);
  }
  int asked = 0;
  // Stays null until a question is being held, which lets a test pump until the sign-in has got as
  // far as the prompt.
  Answer held;

 private:
  std::optional<std::optional<std::string>> mAnswer;
};

// A total of 0 steps makes a one-shot achievement, a larger one an incremental achievement with
// that goal. Tests index the loaded list by position, so the order here matters.
const std::vector<AchievementDefinition> kConsole{
    {"CgkI_first_round", "First round", 0},
    {"CgkI_hundred_rounds", "Hundred rounds", 100},
    {"CgkI_ten_flags", "Flagspert", 10},
};

class EmbeddedPlayGamesTest : public testing::ServiceTest {
 protected:
  // The first flag asks for server auth codes; another test turns it off to see them withheld. No
  // prompt is installed here, so unless a test sets one, the service's default prompt answers.
  std::unique_ptr<EmbeddedPlayGames> Start(PlayGamesSettings settings = {}) {
    auto games = std::make_unique<EmbeddedPlayGames>(std::move(settings), mFolder, mCodes);
    games->InitializeInstance({true, false, true});
    return games;
  }
  // Also checks that the callback ran exactly once. Should no answer come, the result reads as
  // InternalError.
  SignInStatus SignIn(PlayGames& games, SignInInteractivity interactivity) {
    ValueArrival<SignInStatus> arrival;
    games.Authenticate(interactivity, arrival.Callback());
    Await(arrival);
    EXPECT_EQ(arrival.calls, 1);
    return arrival.value.value_or(SignInStatus::InternalError);
  }
  // A false result means a refused report or no answer at all; the same holds for Report().
  bool Increment(PlayGames& games, const std::string& id, int steps) {
    ValueArrival<bool> arrival;
    games.IncrementAchievement(id, steps, arrival.Callback());
    Await(arrival);
    return arrival.value.value_or(false);
  }
  bool Report(PlayGames& games, const std::string& id, double percent) {
    ValueArrival<bool> arrival;
    games.ReportProgress(id, percent, arrival.Callback());
    Await(arrival);
    return arrival.value.value_or(false);
  }
  // A failed load is recorded as a test failure and gives an empty list, so callers that index
  // into the result should be sure it succeeded.
  std::vector<PlayGamesAchievement> List(PlayGames& games) {
    Arrival<std::vector<PlayGamesAchievement>> arrival;
    games.LoadAchievements(arrival.Callback());
    Await(arrival);
    EXPECT_TRUE(arrival.result && arrival.result->IsCompleted());
    return arrival.result ? arrival.result->value : std::vector<PlayGamesAchievement>{};
  }
  static PlayGamesSettings Console() {
    PlayGamesSettings settings;
    settings.achievements = kConsole;
    return settings;
  }
  // Needs no scripted prompt: the default one supplies a name on the first sign-in, and a player
  // already stored in the folder is taken over without a question.
  std::unique_ptr<EmbeddedPlayGames> SignedIn(PlayGamesSettings settings = {}) {
    auto games = Start(std::move(settings));
    EXPECT_EQ(SignIn(*games, SignInInteractivity::CanPromptOnce), SignInStatus::Success);
    return games;
  }

  // Handed to each service a test starts. As a fixture member it outlives them, so a code can be
  // redeemed here after the service issued it.
  LocalServerAuthCodes mCodes;
};

// Spaces around the name are trimmed, so "  Asha  " is stored as "Asha". The id is "g" followed by
// 20 more characters, and the second start has to find the same id and name without asking.
TEST_F(EmbeddedPlayGamesTest, TheFirstPromptedSignInAsksTheNameOnceAndLaterStartsSignInSilently) {
  ScriptedPrompt prompt{std::optional<std::string>{"  Asha  "}};
  auto games = Start();
  games->SetPlayerNamePrompt(&prompt);
  EXPECT_FALSE(games->IsAuthenticated());
  EXPECT_EQ(SignIn(*games, SignInInteractivity::CanPromptOnce), SignInStatus::Success);
  EXPECT_EQ(prompt.asked, 1);
  EXPECT_TRUE(games->IsAuthenticated());
  EXPECT_EQ(games->GetUserDisplayName(), "Asha");
  const std::string playerId = games->GetUserId();
  EXPECT_EQ(playerId.size(), 21u);
  EXPECT_EQ(playerId[0], 'g');

  // The new service is built before the assignment destroys the old one, so for a moment two of
  // them use the same folder.
  games = Start();
  games->SetPlayerNamePrompt(&prompt);
  EXPECT_EQ(SignIn(*games, SignInInteractivity::NoPrompt), SignInStatus::Success);
  EXPECT_EQ(prompt.asked, 1);
  EXPECT_EQ(games->GetUserDisplayName(), "Asha");
  EXPECT_EQ(games->GetUserId(), playerId);
}

// NoPrompt must never lead to a question. With no player stored, the caller is told that a prompt
// is needed and stays signed out.
TEST_F(EmbeddedPlayGamesTest, ASilentSignInWithNoPlayerYetNeedsThePrompt) {
  ScriptedPrompt prompt{std::optional<std::string>{"Asha"}};
  auto games = Start();
  games->SetPlayerNamePrompt(&prompt);
  EXPECT_EQ(SignIn(*games, SignInInteractivity::NoPrompt), SignInStatus::UiSignInRequired);
  EXPECT_EQ(prompt.asked, 0);
  EXPECT_FALSE(games->IsAuthenticated());
  EXPECT_EQ(games->GetUserDisplayName(), "");
}

// An empty or blank name counts as declining. After that, CanPromptOnce gives UiSignInRequired
// without asking, while CanPromptAlways asks again. A refusal isn't written to disk, so the new
// service made for each answer may ask once more.
TEST_F(EmbeddedPlayGamesTest, ADeclinedPromptIsAskedAgainOnlyWhenTheCallerAllowsIt) {
  const std::optional<std::string> answers[] = {std::nullopt, std::string(""), std::string("   ")};
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer ? "\"" + *answer + "\"" : "declined");
    ScriptedPrompt prompt{answer};
    auto games = Start();
    games->SetPlayerNamePrompt(&prompt);
    EXPECT_EQ(SignIn(*games, SignInInteractivity::CanPromptOnce), SignInStatus::Canceled);
    EXPECT_EQ(SignIn(*games, SignInInteractivity::CanPromptOnce), SignInStatus::UiSignInRequired);
    EXPECT_EQ(prompt.asked, 1);
    EXPECT_EQ(SignIn(*games, SignInInteractivity::CanPromptAlways), SignInStatus::Canceled);
    EXPECT_EQ(prompt.asked, 2);
    EXPECT_FALSE(games->IsAuthenticated());
    EXPECT_FALSE(std::filesystem::exists(File(LocalPlayer::kFileName)));
  }
}

TEST_F(EmbeddedPlayGamesTest, TheDefaultPromptAnswersWithTheConfiguredNameOrPlayer) {
  const struct {
    const char* configured;
    const char* expected;
  } cases[] = {{"", "Player"}, {"Meera", "Meera"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.configured);
    // Otherwise the second case would find the player stored by the first, skip the prompt and
    // still be called "Player".
    std::filesystem::remove(File(LocalPlayer::kFileName));
    engine::Config config;
    DefinePlayGamesSettings(config);
    config.SetString("playgames_player_name", c.configured);
    auto games = SignedIn(PlayGamesSettings::FromConfig(config, {}));
    EXPECT_EQ(games->GetUserDisplayName(), c.expected);
  }
}

TEST_F(EmbeddedPlayGamesTest, ConfiguredPlayerIdAndPictureAddressAreThePlayers) {
  engine::Config config;
  DefinePlayGamesSettings(config);
  config.SetString("playgames_player_id", "g00000000000000000042");
  config.SetString("playgames_player_picture_url", "https://pictures.example/meera.png");
  auto games = Start(PlayGamesSettings::FromConfig(config, {}));
  EXPECT_EQ(games->GetUserImageUrl(), "") << "nobody is signed in yet";
  ASSERT_EQ(SignIn(*games, SignInInteractivity::CanPromptOnce), SignInStatus::Success);
  EXPECT_EQ(games->GetUserId(), "g00000000000000000042");
  EXPECT_EQ(games->GetUserImageUrl(), "https://pictures.example/meera.png");
  // The player is already stored by now, yet the picture is gone: it comes from the settings of
  // the current start, not from the earlier sign-in.
  EXPECT_EQ(SignedIn()->GetUserImageUrl(), "") << "no picture configured";
}

// Both failures have to be found before the prompt. CanPromptAlways would allow a question, so the
// count of 0 at the end shows that the player isn't asked for a name that can't be used.
TEST_F(EmbeddedPlayGamesTest, SignInFailsWithoutNetworkOrWhenSetToFail) {
  ScriptedPrompt prompt{std::optional<std::string>{"Asha"}};
  {
    SetNetwork(false);
    auto games = Start();
    games->SetPlayerNamePrompt(&prompt);
    EXPECT_EQ(SignIn(*games, SignInInteractivity::CanPromptAlways), SignInStatus::NetworkError);
    // Put back so that the next block fails because of its setting and not for lack of a network.
    SetNetwork(true);
  }
  {
    PlayGamesSettings failing;
    failing.signInFails = true;
    auto games = Start(failing);
    games->SetPlayerNamePrompt(&prompt);
    EXPECT_EQ(SignIn(*games, SignInInteractivity::CanPromptAlways), SignInStatus::InternalError);
    EXPECT_FALSE(games->IsAuthenticated());
  }
  EXPECT_EQ(prompt.asked, 0);
}

TEST_F(EmbeddedPlayGamesTest, ASecondSignInWhileOneWaitsForTheNameIsRefused) {
  ScriptedPrompt prompt{std::nullopt};  // holds the question
  auto games = Start();
  games->SetPlayerNamePrompt(&prompt);
  ValueArrival<SignInStatus> first, second;
  games->Authenticate(SignInInteractivity::CanPromptOnce, first.Callback());
  // The first sign-in has to be waiting at the prompt before the second begins, so that the
  // refusal is certain to come from the overlap.
  ASSERT_TRUE(PumpUntil([&] { return prompt.held != nullptr; }));
  games->Authenticate(SignInInteractivity::CanPromptOnce, second.Callback());
  Await(second);
  EXPECT_EQ(second.value, SignInStatus::AlreadyInProgress);
  EXPECT_FALSE(first.Arrived());

  // The refused second call must not have disturbed the first, which still completes with the name
  // given now.
  prompt.held(std::string("Asha"));
  Await(first);
  EXPECT_EQ(first.value, SignInStatus::Success);
  EXPECT_EQ(games->GetUserDisplayName(), "Asha");
}

TEST_F(EmbeddedPlayGamesTest, ASignInStillWaitingForTheNameEndsCanceledWhenTheServiceCloses) {
  ScriptedPrompt prompt{std::nullopt};
  auto games = Start();
  games->SetPlayerNamePrompt(&prompt);
  ValueArrival<SignInStatus> arrival;
  games->Authenticate(SignInInteractivity::CanPromptOnce, arrival.Callback());
  ASSERT_TRUE(PumpUntil([&] { return prompt.held != nullptr; }));
  // Closing the service has to finish the waiting sign-in itself, or its caller would never hear
  // back.
  games.reset();
  // The prompt still holds the answer callback after the service is gone, so calling it must be
  // harmless: no second completion and no player file.
  prompt.held(std::string("late"));  // the answer after closing changes nothing
  Await(arrival);
  EXPECT_EQ(arrival.calls, 1);
  EXPECT_EQ(arrival.value, SignInStatus::Canceled);
  EXPECT_FALSE(std::filesystem::exists(File(LocalPlayer::kFileName)));
}

// Signing out is remembered across starts but keeps the player. A silent sign-in is therefore
// refused, while one that may prompt succeeds without asking for the name and returns the same id.
// After it, silent sign-ins work again.
TEST_F(EmbeddedPlayGamesTest, SignOutNeedsThePromptAgainButNotTheName) {
  ScriptedPrompt prompt{std::optional<std::string>{"Asha"}};
  auto games = Start();
  games->SetPlayerNamePrompt(&prompt);
  ASSERT_EQ(SignIn(*games, SignInInteractivity::CanPromptOnce), SignInStatus::Success);
  const std::string playerId = games->GetUserId();
  games->SignOut();
  EXPECT_FALSE(games->IsAuthenticated());
  EXPECT_EQ(games->GetUserId(), "");
  EXPECT_EQ(games->GetServerAuthCode(), "");

  games = Start();
  games->SetPlayerNamePrompt(&prompt);
  EXPECT_EQ(SignIn(*games, SignInInteractivity::NoPrompt), SignInStatus::UiSignInRequired);
  EXPECT_EQ(SignIn(*games, SignInInteractivity::CanPromptOnce), SignInStatus::Success);
  EXPECT_EQ(prompt.asked, 1);
  EXPECT_EQ(games->GetUserId(), playerId);
  games = Start();
  EXPECT_EQ(SignIn(*games, SignInInteractivity::NoPrompt), SignInStatus::Success);
}

// Each call issues a new code, and redeeming one leaves the other valid. A redeemed code yields
// the player's id, name and picture; the name here is "Player", from the default prompt.
TEST_F(EmbeddedPlayGamesTest, ServerAuthCodesAreFreshOneTimeCodesForTheSignedInPlayer) {
  auto games = Start();
  EXPECT_EQ(games->GetServerAuthCode(), "") << "nobody is signed in";
  PlayGamesSettings settings;
  settings.pictureUrl = "https://pictures.example/p.png";
  games = SignedIn(settings);
  const std::string first = games->GetServerAuthCode();
  const std::string second = games->GetServerAuthCode();
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  EXPECT_FALSE(mLog.Contains(first)) << "a code is a secret";

  const auto player = mCodes.RedeemServerAuthCode(first);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->playerId, games->GetUserId());
  EXPECT_EQ(player->displayName, "Player");
  EXPECT_EQ(player->avatarUrl, "https://pictures.example/p.png");
  EXPECT_FALSE(mCodes.RedeemServerAuthCode(first)) << "a code is good once";
  EXPECT_TRUE(mCodes.RedeemServerAuthCode(second));
}

TEST_F(EmbeddedPlayGamesTest, NoServerAuthCodeWhenTheConfigurationDidNotAskForThem) {
  auto games = SignedIn();
  // Configures the same service a second time, now with the first flag off. The player remains
  // signed in, so the empty code is due to the configuration alone.
  games->InitializeInstance({false, false, true});
  EXPECT_EQ(games->GetServerAuthCode(), "");
  EXPECT_TRUE(mLog.Contains("did not ask for them"));
}

TEST_F(EmbeddedPlayGamesTest, OnlyTheNewestCodesStayRedeemable) {
  LocalServerAuthCodes codes;
  const std::string oldest = codes.Issue({"g1", "Asha", ""});
  std::string newest;
  // With the oldest code already out, this issues kMaxOutstanding more, one above the limit, which
  // pushes the oldest out. The newest must still be redeemable.
  for (std::size_t i = 0; i < LocalServerAuthCodes::kMaxOutstanding; ++i) newest = codes.Issue({"g1", "Asha", ""});
  EXPECT_FALSE(codes.RedeemServerAuthCode(oldest));
  EXPECT_TRUE(codes.RedeemServerAuthCode(newest));
}

// 4 + 5 gives 9 of 10, so the achievement is still locked. After a restart 25 more would make 34,
// but the count stops at 10 and unlocks it. Starting from the stored 9 shows that the steps
// survived.
TEST_F(EmbeddedPlayGamesTest, IncrementsAddUpToTheGoalUnlockAndAreKeptAcrossStarts) {
  auto games = SignedIn(Console());
  EXPECT_TRUE(Increment(*games, "CgkI_ten_flags", 4));
  EXPECT_TRUE(Increment(*games, "CgkI_ten_flags", 5));
  auto list = List(*games);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[2], (PlayGamesAchievement{"CgkI_ten_flags", "Flagspert", true, 9, 10, false}));

  games = Start(Console());
  ASSERT_EQ(SignIn(*games, SignInInteractivity::NoPrompt), SignInStatus::Success);
  // Overshooting the goal is accepted, not refused: the call succeeds and the surplus is dropped.
  EXPECT_TRUE(Increment(*games, "CgkI_ten_flags", 25));
  list = List(*games);
  EXPECT_EQ(list[2].currentSteps, 10) << "steps stop at the goal";
  EXPECT_TRUE(list[2].isUnlocked);
  EXPECT_EQ(list[0], (PlayGamesAchievement{"CgkI_first_round", "First round", false, 0, 0, false}));
}

// The cases share one service and build on each other, so their order matters. For a goal of 100,
// 37.5 percent becomes 37 steps, rounded down, and a later 10 percent leaves it at 37. A one-shot
// achievement has no steps, so 50 percent changes nothing visible and 100 unlocks it.
TEST_F(EmbeddedPlayGamesTest, ProgressReportsUnlockAtOneHundredPercent) {
  auto games = SignedIn(Console());
  const struct {
    const char* id;
    double percent;
    int steps;
    bool unlocked;
  } cases[] = {
      {"CgkI_first_round", 50.0, 0, false},      {"CgkI_first_round", 100.0, 0, true},
      {"CgkI_hundred_rounds", 37.5, 37, false},  {"CgkI_hundred_rounds", 10.0, 37, false},  // never goes back
      {"CgkI_hundred_rounds", 100.0, 100, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.percent));
    ASSERT_TRUE(Report(*games, c.id, c.percent));
    for (const auto& entry : List(*games)) {
      if (entry.id != c.id) continue;
      EXPECT_EQ(entry.currentSteps, c.steps);
      EXPECT_EQ(entry.isUnlocked, c.unlocked);
    }
  }
}

TEST_F(EmbeddedPlayGamesTest, RefusedReportsFailAndChangeNothing) {
  auto games = SignedIn(Console());
  ASSERT_TRUE(Increment(*games, "CgkI_hundred_rounds", 3));
  // Taken after one accepted increment, so that a file exists to compare with. Any refused report
  // that still wrote a change would alter this text.
  const std::string stored = ReadText(LocalAchievementStore::kFileName);

  const struct {
    const char* what;
    // Wrapped in a function so that each report runs inside the loop, under its own trace, and not
    // while the table is being built.
    std::function<bool()> report;
  } cases[] = {
      {"an id the console does not define", [&] { return Increment(*games, "CgkI_unknown", 1); }},
      {"an undefined id reported", [&] { return Report(*games, "CgkI_unknown", 100.0); }},
      {"an increment of a one-shot achievement", [&] { return Increment(*games, "CgkI_first_round", 1); }},
      {"no steps", [&] { return Increment(*games, "CgkI_hundred_rounds", 0); }},
      {"negative steps", [&] { return Increment(*games, "CgkI_hundred_rounds", -2); }},
      {"a negative percentage", [&] { return Report(*games, "CgkI_first_round", -1.0); }},
      {"not a number", [&] { return Report(*games, "CgkI_first_round", std::nan("")); }},
  };
  // NaN needs a case of its own because every ordered comparison with it is false, so a plain test
  // for less than 0 would let it through.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(c.report());
  }
  EXPECT_EQ(ReadText(LocalAchievementStore::kFileName), stored);
}

TEST_F(EmbeddedPlayGamesTest, ReportsFailWhenSignedOutOfflineOrSetToFail) {
  PlayGamesSettings failing = Console();
  failing.achievementsFail = true;
  const struct {
    const char* what;
    // Deferred so that each service is started only when its case runs. The one without network
    // has to sign in first, while the connection is still up.
    std::function<std::unique_ptr<EmbeddedPlayGames>()> start;
    bool network;
  } cases[] = {
      {"signed out", [&] { return Start(Console()); }, true},
      {"no network", [&] { return SignedIn(Console()); }, false},
      {"set to fail", [&] { return SignedIn(failing); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto games = c.start();
    SetNetwork(c.network);
    EXPECT_FALSE(Increment(*games, "CgkI_hundred_rounds", 1));
    EXPECT_FALSE(Report(*games, "CgkI_first_round", 100.0));
    SetNetwork(true);
    // Nothing may be kept for later either: a failed report doesn't even create the file.
    EXPECT_FALSE(std::filesystem::exists(File(LocalAchievementStore::kFileName)));
  }
}

// With no definitions there is no goal to reach, so 7 steps count but don't unlock anything, while
// a report of 100 percent does. Names stay empty because nothing supplies them.
TEST_F(EmbeddedPlayGamesTest, WithoutConsoleDefinitionsEveryIdIsAccepted) {
  auto games = SignedIn();
  EXPECT_TRUE(Increment(*games, "CgkI_any", 7));
  EXPECT_TRUE(Report(*games, "CgkI_other", 100.0));
  EXPECT_EQ(List(*games), (std::vector<PlayGamesAchievement>{{"CgkI_any", "", true, 7, 0, false},
                                                             {"CgkI_other", "", false, 0, 0, true}}));
}

TEST_F(EmbeddedPlayGamesTest, EachPlayerHasTheirOwnAchievements) {
  PlayGamesSettings first = Console();
  first.playerId = "g1";
  auto games = SignedIn(first);
  ASSERT_TRUE(Increment(*games, "CgkI_ten_flags", 2));
  // Makes the next start create player g2 instead of finding g1 again. The achievements file
  // stays, so the 0 steps below show that entries are kept per player.
  std::filesystem::remove(File(LocalPlayer::kFileName));
  PlayGamesSettings second = Console();
  second.playerId = "g2";
  games = SignedIn(second);
  EXPECT_EQ(List(*games)[2].currentSteps, 0);
}

// Showing the list without a player, or without a view installed, only logs a message. With both,
// the view receives the player's current list, here with the first achievement unlocked.
TEST_F(EmbeddedPlayGamesTest, TheAchievementsViewShowsThePlayersList) {
  auto games = Start(Console());
  std::vector<std::vector<PlayGamesAchievement>> shown;
  games->SetAchievementsView([&](const std::vector<PlayGamesAchievement>& list) { shown.push_back(list); });
  games->ShowAchievementsUI();
  ASSERT_TRUE(PumpUntil([&] { return mLog.Contains("needs a signed-in player"); }));
  EXPECT_TRUE(shown.empty());

  ASSERT_EQ(SignIn(*games, SignInInteractivity::CanPromptOnce), SignInStatus::Success);
  ASSERT_TRUE(Report(*games, "CgkI_first_round", 100.0));
  games->ShowAchievementsUI();
  ASSERT_TRUE(PumpUntil([&] { return !shown.empty(); }));
  ASSERT_EQ(shown[0].size(), 3u);
  EXPECT_TRUE(shown[0][0].isUnlocked);

  // Passing null removes the view. The next request has to notice that and log it instead of
  // calling an empty function.
  games->SetAchievementsView(nullptr);
  games->ShowAchievementsUI();
  EXPECT_TRUE(PumpUntil([&] { return mLog.Contains("no achievements view is installed"); }));
}

TEST_F(EmbeddedPlayGamesTest, LoadingAchievementsNeedsASignedInPlayer) {
  auto games = Start(Console());
  Arrival<std::vector<PlayGamesAchievement>> arrival;
  games->LoadAchievements(arrival.Callback());
  Await(arrival);
  ASSERT_TRUE(arrival.result->IsFaulted());
  // The result carries its error as a plain int, hence the cast.
  EXPECT_EQ(arrival.result->errorCode, static_cast<int>(PlayGamesError::NotSignedIn));
}

// Two requests are pending at the same time and both must complete on the main thread.
TEST_F(EmbeddedPlayGamesTest, CompletionsArriveOnlyOnTheMainThreadAfterTheCall) {
  auto games = SignedIn(Console());
  ValueArrival<bool> report;
  ValueArrival<SignInStatus> signIn;
  games->IncrementAchievement("CgkI_ten_flags", 1, report.Callback());
  games->Authenticate(SignInInteractivity::NoPrompt, signIn.Callback());
  ASSERT_TRUE(PumpUntil([&] { return report.Arrived() && signIn.Arrived(); }));
  EXPECT_EQ(report.thread, mMainThread);
  EXPECT_EQ(signIn.thread, mMainThread);

  ValueArrival<bool> later;
  games->ReportProgress("CgkI_first_round", 100.0, later.Callback());
  // Waits until the completion has been posted but doesn't run it. It must not have arrived yet,
  // and RunPending() then delivers it.
  ASSERT_TRUE(WaitForPostedWork());
  EXPECT_FALSE(later.Arrived());
  engine::MainThreadDispatcher::Instance().RunPending();
  EXPECT_TRUE(later.Arrived());
}

// Both files are well-formed JSON with values that make no sense: an empty id and a negative step
// count. Each is renamed with ".corrupt" instead of being overwritten, and the sign-in goes on as
// if no player had been stored. Both have been read by the time it ends, though no achievement was
// asked for.
TEST_F(EmbeddedPlayGamesTest, UnreadablePlayerAndAchievementFilesAreMovedAside) {
  WriteText(LocalPlayer::kFileName, R"({"player_id": ""})");
  WriteText(LocalAchievementStore::kFileName, R"({"players": {"g1": {"a": {"steps": -1, "unlocked": false}}}})");
  auto games = Start();
  EXPECT_EQ(SignIn(*games, SignInInteractivity::NoPrompt), SignInStatus::UiSignInRequired);
  EXPECT_TRUE(std::filesystem::exists(File("playgames_player.json.corrupt")));
  EXPECT_TRUE(std::filesystem::exists(File("playgames_achievements.json.corrupt")));
}

TEST(PlayGamesSettingsTest, AchievementDefinitionsParseOrSayWhatIsWrong) {
  const struct {
    const char* text;
    bool valid;
    const char* reason;
  } cases[] = {
      {R"([{"id": "a", "name": "First", "total_steps": 10}, {"id": "b"}])", true, ""},
      {R"([])", true, ""},
      {R"({"id": "a"})", false, "not a JSON list"},
      {R"([{"name": "x"}])", false, "entry 1 has no id"},
      {R"([{"id": "a"}, {"id": "a"}])", false, "entry 2 repeats the id a"},
      {R"([{"id": "a", "total_steps": -1}])", false, "entry 1 has total_steps"},
      {R"([{"id": "a", "total_steps": 2.5}])", false, "entry 1 has total_steps"},
      {R"([{"id": "a", "name": 3}])", false, "entry 1 has a name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string reason;
    const auto definitions = PlayGamesSettings::ParseAchievementDefinitions(c.text, reason);
    EXPECT_EQ(definitions.has_value(), c.valid);
    // Entries are counted from 1 in the messages. An empty expected text is found in any string,
    // so for the valid cases this line checks nothing.
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
  }
  // Parsed once more to look at the values: a missing name becomes empty, and a missing
  // total_steps makes the achievement one-shot.
  std::string reason;
  const auto parsed = PlayGamesSettings::ParseAchievementDefinitions(
      R"([{"id": "a", "name": "First", "total_steps": 10}, {"id": "b"}])", reason);
  ASSERT_TRUE(parsed);
  EXPECT_EQ((*parsed)[0].totalSteps, 10);
  EXPECT_TRUE((*parsed)[0].IsIncremental());
  EXPECT_EQ((*parsed)[1].name, "");
  EXPECT_FALSE((*parsed)[1].IsIncremental());
}

}  // namespace
}  // namespace services
