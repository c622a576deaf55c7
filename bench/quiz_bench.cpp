// One frame of the quiz's game screen during a round, logic only (no
// drawing, no other component): the controller's round update with a finger
// on a state of the map. "Select" is the frame the finger comes down (the
// point query under it and the highlight of the state it hits); "Held" a
// frame with the finger resting on the selected state (the answer box names
// it, the hold time grows). The real game scene, headless, on a fresh data
// folder, in its first round, whose first question is about a state.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/PlatformServices.h"
#include "app/scene/GameScene.h"
#include "app/script/ScriptRunner.h"
#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/SingleInstance.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/ui/EventSystem.h"
#include "shell/GameController.h"

namespace {

constexpr int kFinger = 0;
constexpr float kSecondsLeft = 100;  // keeps the round running however long the benchmark takes

class QuizRound {
 public:
  QuizRound() : mData(std::filesystem::temp_directory_path() / ("trivora-quiz-bench-" + std::to_string(::getpid()))) {
    engine::Log::SetStderrEnabled(false);
    std::filesystem::remove_all(mData);
    engine::DataFolder::SetOverride(mData);
    engine::SingleInstance<engine::Settings>::Forget();
    engine::Settings::Shared().SetInt(GameController::LONGPRESS_TIP_SHOWN, 1);
    app::DefineAllSettings(mConfig);
    engine::Application::ApplyConfig(mConfig);
    mEngine = std::make_unique<engine::Engine>(mBackend);
    mPlatform = std::make_unique<app::PlatformServices>(mConfig);
    app::StartGameScenes(mEngine->world());
    RunUntil([this] { return Hub() && Hub()->currentWindow() == GameController::Windows::SIGNIN_SCREEN; });
    engine::EventSystem::Current().Click("SkipButton");
    RunUntil([this] { return Hub()->currentWindow() == GameController::Windows::MODE_SELECTION_SCREEN; });
    Hub()->ModeSelectionScr_PlayQuizBtnPressed();
    Hub()->MainMenuUI_PlayQuiz();
    for (int frame = 0; frame < 120; ++frame) mEngine->RunFrame();  // the screens have slid in

    const QuizData* quiz = Hub()->currentQuizData();
    if (!quiz || quiz->mQuestion.mLabel != Question::Label::NONE) throw std::runtime_error("not a state question");
    engine::GameObject* state = mEngine->world().Find(quiz->mAnswer.mAnswerText);
    if (!state || !app::ScriptRunner::ScreenPointOf(*state, mStatePixels)) throw std::runtime_error("no state");
  }
  ~QuizRound() {
    mEngine->world().Shutdown();
    mPlatform.reset();
    mEngine.reset();
    engine::DataFolder::ClearOverride();
    std::error_code ignored;
    std::filesystem::remove_all(mData, ignored);
  }

  GameController* Hub() const { return mEngine->world().FindObjectOfType<GameController>(); }
  engine::Input& input() { return mEngine->input(); }
  engine::Vector2 statePixels() const { return mStatePixels; }

 private:
  template <class Done>
  void RunUntil(Done done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) throw std::runtime_error("the game never got there");
      mEngine->RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  std::filesystem::path mData;
  engine::HeadlessBackend mBackend{{1080, 1920}};
  engine::Config mConfig;
  std::unique_ptr<engine::Engine> mEngine;
  std::unique_ptr<app::PlatformServices> mPlatform;
  engine::Vector2 mStatePixels;
};

QuizRound& Round() {
  static QuizRound round;
  return round;
}

void BM_GameScreenFrame_FingerComesDownOnAState(benchmark::State& state) {
  QuizRound& round = Round();
  GameController& hub = *round.Hub();
  engine::Input& input = round.input();
  for (auto _ : state) {
    hub.mTimeRemaining = kSecondsLeft;
    input.PointerDown(kFinger, round.statePixels());
    input.BeginFrame();
    hub.updateGameScreen();
    benchmark::DoNotOptimize(hub.isTouched);
    state.PauseTiming();
    if (!hub.isTouched) state.SkipWithError("the finger selected nothing");
    input.PointerUp(kFinger, round.statePixels());
    input.BeginFrame();
    hub.updateGameScreen();  // lifted: the highlight is undone
    input.BeginFrame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GameScreenFrame_FingerComesDownOnAState)->Unit(benchmark::kMicrosecond);

void BM_GameScreenFrame_FingerHeldOnAState(benchmark::State& state) {
  QuizRound& round = Round();
  GameController& hub = *round.Hub();
  engine::Input& input = round.input();
  input.PointerDown(kFinger, round.statePixels());
  input.BeginFrame();
  hub.updateGameScreen();
  input.BeginFrame();  // from now on the touch is stationary
  if (!hub.isTouched) state.SkipWithError("the finger selected nothing");
  for (auto _ : state) {
    hub.mTimeRemaining = kSecondsLeft;
    hub.mLongTouchTime = 0;  // never a full second: the answer is not submitted
    hub.updateGameScreen();
    benchmark::DoNotOptimize(hub.mLongTouchTime);
  }
  input.PointerUp(kFinger, round.statePixels());
  input.BeginFrame();
  hub.updateGameScreen();
  input.BeginFrame();
}
BENCHMARK(BM_GameScreenFrame_FingerHeldOnAState)->Unit(benchmark::kMicrosecond);

}  // namespace
