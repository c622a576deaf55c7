// GameController's life: creation, enable and disable with the bus handlers,
// the start-up sequence with the cloud dependency check, pause and resume,
// and the per-frame gate of the game screen.

#include <utility>

#include "ads/AdConstants.h"
#include "ads/AdManager.h"
#include "ads/Rules.h"
#include "content/Model.h"
#include "core/AudioManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "services/firebase/app/DependencyStatus.h"
#include "services/firebase/auth/FirebaseAuth.h"
#include "services/firebase/messaging/CloudMessaging.h"
#include "shell/GameController.h"
#include "shell/leaderboard/CloudDependencyCheck.h"
#include "shell/leaderboard/LeaderboardController.h"

using engine::Log;
using Event = EventManager::_events;

namespace {

// What the message log names a message's raw payload by: the bytes as the
// messaging service hands them over.
constexpr const char* kRawPayloadTypeName = "std::vector<std::uint8_t>";

}  // namespace

// The quiz's classes keep references to the host and to each other; none
// is used before the controller is built.
GameController::GameController()
    : QuizLabels(static_cast<QuizHost&>(*this)),
      QuizAnswering(static_cast<QuizHost&>(*this), *this, *this),
      QuizHelp(static_cast<QuizHost&>(*this), *this, *this, *this, *this),
      QuizScoreScreen(static_cast<QuizHost&>(*this), *this, *this),
      QuizRound(static_cast<QuizHost&>(*this), *this, *this, *this, *this),
      DragQuestion(static_cast<QuizHost&>(*this), *this, *this, *this, *this),
      PuzzleScreens(static_cast<PuzzleHost&>(*this)),
      AdGate(static_cast<AdHost&>(*this)),
      SigninScreen(static_cast<SigninHost&>(*this)),
      LeaderboardScreen(static_cast<LeaderboardHost&>(*this)),
      MainMenu(static_cast<MainMenuHost&>(*this)) {}

GameController::~GameController() = default;

void GameController::Awake() {
  auth = &services::FirebaseAuth::DefaultInstance();
  if (mLeaderBoardEntryTemplate) mLeaderBoardEntryTemplate->SetActive(false);
  AttachAdManager(gameObject());
}

void GameController::OnEnable() {
  Log::Info("GameController:OnEnable: the game controller is enabled");
  // The quiz's handlers first, as they have always been registered.
  DragQuestion::StartListening();
  QuizRound::StartListening();
  QuizScoreScreen::StartListening();
  PuzzleScreens::StartListening();
  LeaderboardScreen::StartListening();
  ReloadCatalogues();
}

void GameController::OnDisable() {
  Log::Info("GameController:OnDisable: the game controller is disabled");
  DragQuestion::StopListening();
  QuizRound::StopListening();
  QuizScoreScreen::StopListening();
  LeaderboardScreen::StopListening();
  // While the scene shuts down the bus may already be gone.
  if (!EventManager::exists()) return;
  PuzzleScreens::StopListening();
}

void GameController::OnDestroy() { RemoveMessagingHandlers(); }

void GameController::Start() {
  Log::Info("GameController:Start: the game controller starts");
  setLocale();
  updateObjectNamesForLocale();  // the map's names in the stored language
  FindAnswerAdButton();
  if (mDropdown) mDropdown->onValueChanged.AddListener([this](int) { DropdownValueChanged(*mDropdown); });

  // The check answers later (or at once when another part asked first).
  std::weak_ptr<int> alive = mLifetime;
  engine::Engine::Current().System<CloudDependencyCheck>().RequestStatus(
      [this, alive](services::DependencyStatus status) {
        if (alive.lock()) OnCloudDependencyStatus(status);
      });

  RestoreMusic();
  mModel = engine::Engine::Current().world().FindObjectOfType<Model>();
  showSigninScreen();
  EnableLeaderboard();
}

void GameController::OnCloudDependencyStatus(services::DependencyStatus status) {
  if (status != services::DependencyStatus::Available) {
    Log::Error("GameController Could not resolve all Firebase dependencies: " + services::DependencyStatusName(status));
    return;
  }
  Log::Info("GameController Firebase ready.");
  Rules::getInstance();  // creating the rules starts their fetch
  RegisterMessagingHandlers();
}

void GameController::RegisterMessagingHandlers() {
  if (mMessaging) return;
  mMessaging = &services::CloudMessaging::DefaultInstance();
  // The token is not used by the game: nothing sends to a single device.
  mTokenHandler = mMessaging->AddTokenReceivedHandler([](const services::TokenReceivedEventArgs&) {});
  mMessageHandler = mMessaging->AddMessageReceivedHandler([](const services::MessageReceivedEventArgs& args) {
    Log::Info("Received a new message from: " + args.message.from);
    if (args.message.rawData) Log::Info(std::string("Message:") + kRawPayloadTypeName);
  });
}

void GameController::RemoveMessagingHandlers() {
  if (!mMessaging) return;
  mMessaging->RemoveTokenReceivedHandler(mTokenHandler);
  mMessaging->RemoveMessageReceivedHandler(mMessageHandler);
  mMessaging = nullptr;
}

void GameController::RestoreMusic() {
  ShowAudioPreferences();
  if (isMusicMuted()) return;
  if (AudioManager* sounds = Sounds()) sounds->Play("Vareve_MainMenu", true);
}

void GameController::OnApplicationPause(bool pause) {
  Log::Info(std::string(AdConstants::TAG) + ":GameController:OnApplicationPause:" + (pause ? "True" : "False"));
  OnResumeAfterRewardedAd(pause);
}

void GameController::Update() {
  if (mCurrWindow == Windows::GAME_SCREEN && !mPauseRound) updateGameScreen();
}

std::string GameController::getLocaleSpecificTranslation(const std::string& key) const {
  return mTranslation.getLocaleSpecificTranslation(key);
}

void GameController::setLocale() const { mTranslation.setLocale(); }

bool GameController::isMusicMuted() const { return mTranslation.isMusicMuted(); }
