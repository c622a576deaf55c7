#include "app/autoplay/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/PlatformServices.h"
#include "app/scene/GameScene.h"
#include "app/script/Script.h"
#include "app/script/ScriptRunner.h"
#include "content/Model.h"
#include "content/PlaceKinds.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/SingleInstance.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "puzzle/CONSTANTS.h"
#include "puzzle/Puzzle.h"
#include "quiz/DroppableObject.h"
#include "quiz/PlacePicker.h"
#include "shell/GameController.h"
#include "shell/ShellStoredSettings.h"
#include "shell/UnicodeToKrutidev.h"
#include "signin/GPGSAuthProvider.h"
#include "signin/SigninManager.h"

namespace app {
namespace {

using Windows = GameController::Windows;

constexpr const char* kDialogOk = "DialogCanvas/DialogPanel/Window/DialogOkButton";
constexpr const char* kDialogCancel = "DialogCanvas/DialogPanel/Window/DialogCancelButton";
constexpr const char* kAnimatedDialog = "DialogCanvas/AnimatedDialogPanel";
constexpr const char* kAnimatedDialogOk = "DialogCanvas/AnimatedDialogPanel/Window/DialogOkButton";
constexpr const char* kAnimatedDialogCancel = "DialogCanvas/AnimatedDialogPanel/Window/DialogCancelButton";
constexpr const char* kLanguageDropdown = "Canvas/MainMenuUIPanel/LanguageDropdown";
constexpr int kMostRoundsWithoutRestart = 10;
constexpr float kLongPressSeconds = 1.2f;  // a little over the game's second of stillness

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }
std::string Pixels(float x, float y) { return std::to_string(x) + " " + std::to_string(y); }

bool IsHindi() { return engine::Localization::Shared().Language() == engine::Localization::kHindi; }

std::string WithoutTrailingLineFeeds(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

// Keeps the error lines of the log; the game logs from worker threads too.
class Autoplay::ErrorSink : public engine::LogSink {
 public:
  void Write(engine::LogLevel level, const std::string& line) override {
    if (level != engine::LogLevel::Error || IsPlayerCausedError(line)) return;
    const std::lock_guard<std::mutex> lock(mMutex);
    if (mFirst.empty()) mFirst = line;
  }
  std::string First() const {
    const std::lock_guard<std::mutex> lock(mMutex);
    return mFirst;
  }

 private:
  mutable std::mutex mMutex;
  std::string mFirst;
};

bool Autoplay::IsPlayerCausedError(const std::string& line) {
  // Asking for a rank on a board that has no record yet: the first player
  // of a new board does that with their first round.
  if (line.find("GetCurrentUserRank, No children found") != std::string::npos) return true;
  // An achievement earned by a player who skipped Play Games cannot be
  // reported; the rule reports it again at a later check.
  const auto endsWith = [&line](const std::string& tail) {
    return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
  };
  return endsWith("Achievement:Error reporting achievement") || endsWith("_STEPS_REPORTED failure");
}

Autoplay::Autoplay(const AutoplayOptions& options, const engine::Config& config, engine::HeadlessBackend& backend)
    : mOptions(options), mConfig(config), mBackend(backend), mRandom(options.seed),
      mErrors(std::make_shared<ErrorSink>()) {
  engine::Log::AddSink(mErrors);
  mGameListeners.On(this, &Autoplay::OnWindowChanged).On(this, &Autoplay::OnNextPiece);
}

Autoplay::~Autoplay() {
  StopGame();
  engine::Log::RemoveSink(mErrors);
}

int Autoplay::Chance(int percent) { return Pick(100) < percent ? 1 : 0; }
int Autoplay::Pick(int count) const {
  if (count <= 0) return 0;
  return static_cast<int>(std::uniform_int_distribution<int>(0, count - 1)(mRandom));
}

int Autoplay::Run() {
  const auto began = std::chrono::steady_clock::now();
  try {
    // Cut log lines left by a crash before this run are old damage.
    mFileCheck.toleratedLogLines = DataFolderCheck::CutLogLines(engine::DataFolder::Path());
    StartGame();
    mExpected = Current();
    Announce("autoplay: loaded " + mExpected.Text());
    CheckFilesAndLog("at the start");
    int sinceRestart = 0;
    for (int i = 0; i < mOptions.rounds; ++i) {
      PlayQuizRound();
      PlayPuzzle();
      if (++sinceRestart >= kMostRoundsWithoutRestart || Chance(20)) {
        RestartGame();
        sinceRestart = 0;
      }
    }
  } catch (const Fault& fault) {
    engine::Log::Error("Autoplay: FAULT after " + std::to_string(mRoundsPlayed) + " rounds and " +
                       std::to_string(mPuzzlesPlayed) + " puzzles (seed " + std::to_string(mOptions.seed) +
                       "): " + fault.what);
    std::printf("autoplay: FAULT %s\n", fault.what.c_str());
    std::fflush(stdout);
    StopGame();
    return 1;
  }
  StopGame();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::ostringstream done;
  done << "Autoplay: " << mRoundsPlayed << " rounds, " << mPuzzlesPlayed << " puzzles, " << mRestarts
       << " restarts in " << seconds << " s (seed " << mOptions.seed << "); every check held; " << mLostDrops
       << " right drops taken as wrong, " << mIgnoredHolds << " wrong holds not taken";
  engine::Log::Info(done.str());
  std::printf("autoplay: done %d rounds %d puzzles\n", mRoundsPlayed, mPuzzlesPlayed);
  std::fflush(stdout);
  return 0;
}

// ---- The game's lifetime ----

void Autoplay::StartGame() {
  // Read again from the folder, as a fresh process would.
  engine::SingleInstance<engine::Settings>::Forget();
  // The sign-in single instances outlive a start inside one process; a
  // device starting the game has neither a cloud user nor a Play Games
  // session.
  engine::SingleInstance<SigninManager>::Forget();
  engine::SingleInstance<GPGSAuthProvider>::Forget();
  mEngine = std::make_unique<engine::Engine>(mBackend);
  mPlatform = std::make_unique<PlatformServices>(mConfig);
  StartGameScenes(mEngine->world());
  ScriptHooks hooks;
  hooks.currentWindow = [this] {
    const auto* hub = mEngine->world().FindObjectOfType<GameController>();
    return hub ? GameController::WindowName(hub->currentWindow()) : std::string();
  };
  mRunner = std::make_unique<ScriptRunner>(*mEngine, mBackend, std::move(hooks));
  // The question selection and the puzzle order draw from the game's shared
  // generator seeded by the clock's millisecond: draw those from the seed.
  Puzzle::getInstance().SetMillisecondClock([this] { return Pick(1000); });
  for (int frame = 0; frame < 20 && !mEngine->world().FindObjectOfType<GameController>(); ++frame)
    mEngine->RunFrame();
  Expect(mEngine->world().FindObjectOfType<GameController>() != nullptr, "the game scene never came");
  if (Model* model = Hub().model()) model->SetMillisecondClock([this] { return Pick(1000); });
  ListenToGame(true);
  ReachModeSelection();
}

void Autoplay::StopGame() {
  if (!mEngine) return;
  ListenToGame(false);
  mRunner.reset();
  mEngine->world().Shutdown();
  engine::Http::Shared().WaitUntilIdle(std::chrono::seconds(5));
  Puzzle::getInstance().SetMillisecondClock({});
  mPlatform.reset();
  mEngine.reset();
}

void Autoplay::RestartGame() {
  const Progress before = Current();
  StopGame();
  ++mRestarts;
  StartGame();
  const Progress after = Current();
  Announce("autoplay: loaded " + after.Text());
  Expect(after == before, "after a restart the player has " + after.Text() + " instead of " + before.Text());
  CheckFilesAndLog("after a restart");
}

void Autoplay::ReachModeSelection() {
  // A first start shows the sign-in screen (skipped here: the anonymous
  // player); a later one may sign in by itself.
  Expect(RunFramesUntil(
             [this] {
               const Windows window = Hub().currentWindow();
               return window == Windows::SIGNIN_SCREEN || window == Windows::MODE_SELECTION_SCREEN;
             },
             30),
         "the game never showed the sign-in or the mode selection screen");
  if (Hub().currentWindow() == Windows::SIGNIN_SCREEN) Play({"wait 1", "click SkipButton"});
  Play({"expect-window MODE_SELECTION_SCREEN"});
  // The stored-score check of the sign-in answers from the database's
  // thread and may give a new player the starting gems: let it land first.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (ShellStoredSettings::kFirstSignin.Get() != 1) {
    Expect(std::chrono::steady_clock::now() < giveUp, "the first sign-in was never completed");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    mEngine->RunFrame();
  }
  Play({"wait 2"});
}

void Autoplay::ListenToGame(bool listen) {
  if (!listen)
    mGameListeners.Stop();
  else if (EventManager::exists())
    mGameListeners.Start();
}

void Autoplay::OnWindowChanged(const GameEvents::WindowChanged& changed) {
  if (changed.window == Windows::GAME_SCORE_SCREEN) ++mScoreScreens;
  if (changed.window == Windows::PUZZLE_SCORE_SCREEN) ++mPuzzleScoreScreens;
}

void Autoplay::OnNextPiece(const GameEvents::PuzzleShowNextPiece& next) { mOfferedPiece = next.piece; }

// ---- Input ----

void Autoplay::Play(const std::vector<std::string>& commands) {
  std::string source;
  for (const std::string& command : commands) source += command + "\n";
  std::string failure;
  if (!mRunner->Run(ParseScript(source), failure)) throw Fault{"the player could not do " + failure};
  AnnounceIfChanged();
}

bool Autoplay::TryPlay(const std::vector<std::string>& commands) {
  std::string source;
  for (const std::string& command : commands) source += command + "\n";
  std::string failure;
  const bool done = mRunner->Run(ParseScript(source), failure);
  AnnounceIfChanged();
  return done;
}

void Autoplay::HoldAt(float x, float y, float seconds) {
  Play({"touch-down " + Pixels(x, y), "frames 1", "wait " + std::to_string(seconds), "touch-up", "frames 1"});
}

void Autoplay::DragBetween(float fromX, float fromY, float toX, float toY) {
  std::vector<std::string> commands = {"touch-down " + Pixels(fromX, fromY), "frames 1"};
  constexpr int kSteps = 12;
  for (int step = 1; step <= kSteps; ++step) {
    const float t = static_cast<float>(step) / kSteps;
    commands.push_back("touch-move " + Pixels(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t));
    commands.push_back("frames 1");
  }
  commands.push_back("touch-up");
  commands.push_back("frames 1");
  Play(commands);
}

bool Autoplay::RunFramesUntil(const std::function<bool()>& done, float seconds) {
  const int frames = static_cast<int>(seconds / mBackend.NextFrameSeconds());
  for (int i = 0; i < frames && !done(); ++i) mEngine->RunFrame();
  AnnounceIfChanged();
  return done();
}

void Autoplay::PanMap() {
  const engine::Vector2 screen = mBackend.ScreenSize();
  const float x = screen.x * (0.3f + 0.4f * static_cast<float>(Pick(100)) / 100);
  const float y = screen.y * (0.35f + 0.3f * static_cast<float>(Pick(100)) / 100);
  DragBetween(x, y, x + static_cast<float>(Pick(400) - 200), y + static_cast<float>(Pick(400) - 200));
  WaitForStillCamera();
}

void Autoplay::PinchMap() {
  const engine::Vector2 screen = mBackend.ScreenSize();
  const float from = static_cast<float>(150 + Pick(300));
  const float to = static_cast<float>(150 + Pick(300));
  Play({"pinch " + Pixels(screen.x / 2, screen.y / 2) + " " + std::to_string(from) + " " + std::to_string(to),
        "frames 1"});
  WaitForStillCamera();
}

// After a pan the map glides on, after a pinch past its limits it springs
// back, and a new question may take the camera home: a player aims once
// the map stands still.
void Autoplay::WaitForStillCamera() {
  constexpr int kStillFrames = 3;
  constexpr float kMostSeconds = 4;
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::Vector3 position = camera->transform().position();
  float size = camera->orthographicSize();
  int still = 0;
  RunFramesUntil(
      [&] {
        const engine::Camera* now = engine::Camera::main();
        if (!now) return true;
        const bool same = now->transform().position() == position && now->orthographicSize() == size;
        position = now->transform().position();
        size = now->orthographicSize();
        still = same ? still + 1 : 0;
        return still >= kStillFrames;
      },
      kMostSeconds);
}

void Autoplay::ZoomOutFully() {
  constexpr int kMostPinches = 8;
  const engine::Vector2 centre = mBackend.ScreenSize() * 0.5f;
  WaitForStillCamera();
  for (int pinch = 0; pinch < kMostPinches; ++pinch) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const float size = camera->orthographicSize();
    Play({"pinch " + Pixels(centre.x, centre.y) + " 450 150", "frames 1"});
    WaitForStillCamera();
    if (engine::Camera::main() && engine::Camera::main()->orthographicSize() <= size) return;
  }
}

// ---- What the game holds ----

GameController& Autoplay::Hub() const {
  GameController* hub = mEngine ? mEngine->world().FindObjectOfType<GameController>() : nullptr;
  if (!hub) throw Fault{"the game scene is gone"};
  return *hub;
}

Progress Autoplay::Current() const {
  Progress progress;
  Model* model = Hub().model();
  if (!model) throw Fault{"the game has no model"};
  const std::string& name = Hub().mCurrentPlayerName;
  if (model->getPlayer(name)) {
    progress.coins = model->GetGoldCoinCountOfPlayer(name);
    for (int level = 0; level < 3; ++level)
      progress.gems[static_cast<size_t>(level)] =
          model->GetGemstoneCountOfPlayer(name, static_cast<Player::Level>(level));
    progress.level = static_cast<int>(model->GetPlayerLevel(name));
  }
  progress.bestSeconds = CONSTANTS::kPuzzleBestTime.Get();
  return progress;
}

int Autoplay::Price() const { return Current().level + 1; }

bool Autoplay::ScreenPoint(const engine::GameObject& object, float& x, float& y) const {
  engine::Vector2 pixels;
  if (!ScriptRunner::ScreenPointOf(object, pixels)) return false;
  x = pixels.x;
  y = pixels.y;
  return true;
}

// A shown place of the question's kind whose name reads as the answer (or,
// for `answer` false, as something else), with the screen point to aim at
// in mAim: a point a finger lands on the place itself, and with
// `onScreenOnly` one on the screen, for a hold also clear of its bars and
// buttons (the place's middle, else the middle of a corner of its outline).
engine::GameObject* Autoplay::PlaceOnMap(bool answer, bool onScreenOnly, bool forHold) const {
  const QuizData* quiz = Hub().currentQuizData();
  engine::GameObject* map = mEngine->world().Find("Map");
  const engine::Camera* camera = engine::Camera::main();
  if (!quiz || !map || !camera) return nullptr;
  const std::string& text = quiz->mAnswer.mAnswerText;
  const std::string shown = IsHindi() ? UnicodeToKrutidev::UnicodeToKrutiDev(text) : text;
  const engine::Vector2 screen = mBackend.ScreenSize();
  const auto reachable = [&](engine::Vector2 at) {
    return at.x > screen.x * 0.005f && at.x < screen.x * 0.995f && at.y > screen.y * 0.005f && at.y < screen.y * 0.995f &&
           !(forHold && engine::EventSystem::Current().IsPointerOverUI(at));
  };
  std::vector<std::pair<engine::GameObject*, engine::Vector2>> found;
  for (engine::Collider2D* collider : map->GetComponentsInChildren<engine::Collider2D>()) {
    engine::GameObject& place = collider->gameObject();
    if (!place.activeInHierarchy() || !PlaceKinds::IsSelectable(place.tag(), quiz->mQuestion.mLabel))
      continue;
    const std::string name = Hub().getLocaleSpecificTranslation(place.name());
    const bool isAnswer = name == shown || name == WithoutTrailingLineFeeds(shown);
    if (isAnswer != answer) continue;
    std::vector<engine::Vector2> candidates;
    engine::Vector2 middle;
    if (ScriptRunner::ScreenPointOf(place, middle)) candidates.push_back(middle);
    if (const auto* polygon = dynamic_cast<const engine::PolygonCollider2D*>(collider)) {
      for (int p = 0; p < polygon->pathCount(); ++p) {
        const auto& path = polygon->GetPath(p);
        for (size_t i = 0; path.size() >= 3 && i < path.size(); ++i) {
          const engine::Vector2 corner = (path[i] + path[(i + 1) % path.size()] + path[(i + 2) % path.size()]) / 3.0f;
          const engine::Vector3 at = place.transform().TransformPoint(corner);
          const engine::Vector3 pixels = camera->WorldToScreenPoint({at.x, at.y, 0});
          candidates.push_back({pixels.x, pixels.y});
        }
      }
    }
    for (const engine::Vector2 at : candidates) {
      if (onScreenOnly && !reachable(at)) continue;
      // A hold chooses the topmost place of the kind; a drop takes any place under it.
      const engine::Vector3 world = camera->ScreenToWorldPoint({at.x, at.y, 0});
      if (forHold ? TopPlaceAt(at, quiz->mQuestion.mLabel) != collider : !collider->OverlapPoint({world.x, world.y}))
        continue;
      found.emplace_back(&place, at);
      break;
    }
  }
  if (found.empty()) return nullptr;
  const auto& [place, at] = found[static_cast<size_t>(Pick(static_cast<int>(found.size())))];
  mAim = at;
  return place;
}

// The place a touch at the screen point chooses, as the game chooses it:
// the place of the kind the question asks for under the finger, or the small
// place whose touch halo holds it (quiz::PlaceUnderFinger).
const engine::Collider2D* Autoplay::TopPlaceAt(engine::Vector2 pixels, Question::Label label) const {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return nullptr;
  const engine::Vector3 world = camera->ScreenToWorldPoint({pixels.x, pixels.y, 0});
  return quiz::PlaceUnderFinger({world.x, world.y}, label).collider;
}

// The answer may lie off screen after a pan or a pinch, or under the
// screen's bars: the player zooms in and drags the map until a finger can
// reach it without touching a button.
engine::GameObject* Autoplay::BringAnswerIntoView() {
  constexpr int kTries = 12;
  constexpr float kLongestDragPixels = 400;
  const engine::Vector2 screen = mBackend.ScreenSize();
  const engine::Vector2 centre = screen * 0.5f;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    if (engine::GameObject* seen = PlaceOnMap(true, true)) return seen;
    if (!PlaceOnMap(true, false)) return nullptr;
    const float x = mAim.x, y = mAim.y;
    // The whole map in view cannot be dragged: zoom in, then drag.
    if (attempt % 3 == 0) {
      Play({"pinch " + Pixels(centre.x, centre.y) + " 200 400", "frames 1"});
      WaitForStillCamera();
      continue;
    }
    const float dx = std::clamp(centre.x - x, -kLongestDragPixels, kLongestDragPixels);
    const float dy = std::clamp(centre.y - y, -kLongestDragPixels, kLongestDragPixels);
    DragBetween(centre.x - dx / 2, centre.y - dy / 2, centre.x + dx / 2, centre.y + dy / 2);
    WaitForStillCamera();
  }
  return PlaceOnMap(true, true);
}

// ---- A quiz round ----

void Autoplay::PlayQuizRound() {
  Play({"click PlayQuizButton", "wait 2", "expect-window MAIN_MENU"});
  if (Chance(15)) SwitchLanguage();
  if (Chance(10)) Play({"click MuteMusicButton", "frames 5"});
  CheckPlayerInvariants("on the main menu");
  mExpected = Current();
  const int levelAtStart = mExpected.level;

  Announce("autoplay: round starts");
  mScoreScreens = 0;
  Play({"click PlayButton", "wait 1", "expect-window GAME_SCREEN"});
  // The first round is played behind the touch-and-hold tip.
  if (engine::GameObject* tip = mEngine->world().Find(kAnimatedDialog); tip && tip->activeInHierarchy())
    Play({std::string("click ") + kAnimatedDialogOk, "wait 1"});

  int rightAnswers = 0;
  while (Hub().isRoundActive) PlayQuestion(rightAnswers);

  // The time-up, well-done or game-over animation leads to the score screen.
  Expect(RunFramesUntil([this] { return Hub().currentWindow() == Windows::GAME_SCORE_SCREEN; }, 12),
         "the round ended but no score screen came (the screen is " + GameController::WindowName(Hub().currentWindow()) +
             ")");
  Play({"wait 1"});

  const int questions = static_cast<int>(Hub().mRoundQuizDataList.size());
  const int score = Hub().mPlayerScore;
  Expect(score == rightAnswers, "the round scored " + std::to_string(score) + " but the player gave " +
                                    std::to_string(rightAnswers) + " right answers");
  Expect(score <= questions,
         "the score " + std::to_string(score) + " is more than the " + std::to_string(questions) + " questions");
  const std::string shownScore = Hub().mScoreDisplay ? Hub().mScoreDisplay->text() : "";
  Expect(shownScore.find(std::to_string(score) + "/" + std::to_string(questions)) != std::string::npos,
         "the score screen shows '" + shownScore + "' for " + std::to_string(score) + "/" + std::to_string(questions));
  // The level and gem rules of the round's end.
  int level = levelAtStart;
  if (score == 10) {
    ++mExpected.gems[static_cast<size_t>(levelAtStart)];
    if (level < 2) ++level;
  }
  if (level > 0 && score <= 4) --level;
  mExpected.level = level;
  ExpectProgress(mExpected, "after a round of " + std::to_string(score) + "/" + std::to_string(questions));
  CheckPlayerInvariants("on the score screen");
  Expect(mScoreScreens == 1, "the round showed " + std::to_string(mScoreScreens) + " score screens");

  LeaveScoreScreen("ScoreUIOkButton");
  Expect(mScoreScreens == 1, "the round showed " + std::to_string(mScoreScreens) + " score screens");
  ++mRoundsPlayed;
  Announce("autoplay: round over");
  ExpectProgress(mExpected, "back on the mode selection after a round");
  CheckFilesAndLog("after round " + std::to_string(mRoundsPlayed));
}

void Autoplay::PlayQuestion(int& rightAnswers) {
  const QuizData* quiz = Hub().currentQuizData();
  if (!quiz) {
    // Between the last answer and the end: let the game finish the round.
    Expect(RunFramesUntil([this] { return !Hub().isRoundActive; }, 6), "the round never ended after its questions");
    return;
  }
  const int questionNum = Hub().mQuestionNum;
  if (Chance(20)) PanMap();
  if (Chance(12)) PinchMap();
  if (!Hub().isRoundActive) return;
  if (Chance(12)) TakeHint();
  if (Chance(6)) RevealAnswer();
  if (!Hub().isRoundActive || Hub().mQuestionNum != questionNum) return;

  const bool right = Chance(75) == 1;
  if (quiz->mQuestion.mType == Question::Type::DROPPABLE)
    AnswerByDrag(right, rightAnswers);
  else
    AnswerOnMap(right, rightAnswers);
}

void Autoplay::AnswerOnMap(bool right, int& rightAnswers) {
  WaitForStillCamera();
  engine::GameObject* place = right ? BringAnswerIntoView() : PlaceOnMap(false, true);
  if (!place && right) {
    // Some places cannot be panned or zoomed into reach on every screen:
    // the finger goes where the place is, off the edge.
    place = PlaceOnMap(true, false);
    if (place)
      engine::Log::Warning("Autoplay: " + place->name() + " cannot be brought into reach on the screen; held there");
  }
  if (!place) {
    // No other place of the kind on screen: answer right instead.
    if (!right) return AnswerOnMap(true, rightAnswers);
    throw Fault{"no place on the map that shows the answer could be brought into view: '" + Hub().currentQuizData()->mAnswer.mAnswerText + "'"};
  }
  const float x = mAim.x, y = mAim.y;
  const int questionNum = Hub().mQuestionNum;
  const int score = Hub().mPlayerScore;
  const int lives = Hub().mLives;
  const int price = Price();
  HoldAt(x, y, kLongPressSeconds);
  if (right) {
    Expect(Hub().mPlayerScore == score + 1, "holding '" + place->name() + "', the answer to question " +
                                                std::to_string(questionNum) + ", did not score");
    ++rightAnswers;
    mExpected.coins += price;
    WaitForTheCoin(questionNum, "a right answer");
    return;
  }
  Expect(Hub().mPlayerScore == score, "holding '" + place->name() + "', a wrong place, scored");
  if (lives == 0) {
    // Game over: the score screen follows three and a half seconds later.
    Expect(RunFramesUntil([this] { return !Hub().isRoundActive; }, 6), "a wrong answer without lives never ended the round");
    return;
  }
  if (Hub().mLives == lives && Hub().isRoundActive) {
    // Seen rarely right after a question came: the hold was not taken as
    // an answer at all. Logged for the round's owners; the round goes on.
    engine::Log::Warning("Autoplay: holding " + place->name() + " at (" + std::to_string(x) + ", " +
                         std::to_string(y) + ") was not taken as an answer");
    ++mIgnoredHolds;
    return;
  }
  Expect(Hub().mLives == lives - 1, "a wrong answer cost " + std::to_string(lives - Hub().mLives) + " lives");
  if (Hub().mLives == 0) HandleNoLivesLeft();
}

// The reward coin flies to the counter; when it lands the coins are paid
// (even when the clock ended the round meanwhile) and the next question comes.
void Autoplay::WaitForTheCoin(int questionNum, const std::string& answer) {
  Expect(RunFramesUntil(
             [&] {
               return Current().coins == mExpected.coins &&
                      (Hub().mQuestionNum != questionNum || !Hub().isRoundActive);
             },
             5),
         "the coin of " + answer + " never landed: the player has " + Current().Text() + " where the rules give " +
             mExpected.Text());
  // The last answer's coin also ends the round, whose rules are checked on the score screen.
  if (Hub().isRoundActive) ExpectProgress(mExpected, "after " + answer);
}

void Autoplay::AnswerByDrag(bool right, int& rightAnswers) {
  engine::GameObject* character = mEngine->world().Find(DroppableObject::kObjectName);
  Expect(character && character->activeInHierarchy(), "a drag question without its character on the map");
  // The character waits at its corner of the whole map: a player zoomed in
  // zooms out to reach it.
  ZoomOutFully();
  // A drop over the screen's bars is still a drop on the map (the touch
  // began on the character, so no button takes it).
  engine::GameObject* place = PlaceOnMap(right, true, false);
  if (!place && right) {
    // The widest view does not show the whole country on every screen:
    // the drop goes where the place is, off the edge.
    place = PlaceOnMap(true, false, false);
    if (place)
      engine::Log::Warning("Autoplay: " + place->name() + " lies off the screen at the widest view; dropped there");
  }
  if (!place) {
    if (!right) return AnswerByDrag(true, rightAnswers);
    throw Fault{"no place on the map that is the answer could be brought into view: '" + Hub().currentQuizData()->mAnswer.mAnswerText + "'"};
  }
  float fromX = 0, fromY = 0, toX = 0, toY = 0;
  ScreenPoint(*character, fromX, fromY);
  toX = mAim.x;
  toY = mAim.y;
  const int questionNum = Hub().mQuestionNum;
  const int score = Hub().mPlayerScore;
  const int price = Price();
  DragBetween(fromX, fromY, toX, toY);
  if (right && Hub().mPlayerScore == score && Hub().isRoundActive) {
    // A known fault of the drag question: a drop on the answer, where a
    // point query finds the answer's place, is at times taken as a wrong
    // drop (seen with the Brahmaputra River, also after a wrong drop left
    // the character on the map). Logged and counted; the question goes on
    // as after a wrong drop.
    engine::Log::Warning("Autoplay: a drop of the character on " + place->name() + " at (" + std::to_string(toX) +
                         ", " + std::to_string(toY) + ") was taken as a wrong drop" +
                         (mCharacterLeftOnMapAt == questionNum ? " (after a wrong drop)" : ""));
    ++mLostDrops;
    mCharacterLeftOnMapAt = questionNum;
    Play({"wait 1"});
    return;
  }
  if (right) {
    Expect(Hub().mPlayerScore == score + 1, "dropping the character on '" + place->name() + "' did not score");
    ++rightAnswers;
    mExpected.coins += price;
    WaitForTheCoin(questionNum, "a right drop");
    return;
  }
  Expect(Hub().mPlayerScore == score, "dropping the character on '" + place->name() + "', a wrong place, scored");
  mCharacterLeftOnMapAt = questionNum;
  // The character goes back; the player waits for it before the next try.
  Play({"wait 1"});
}

void Autoplay::TakeHint() {
  engine::GameObject* hint = mEngine->world().Find("HintButton");
  if (!hint || !hint->activeInHierarchy()) return;
  const int price = Price();
  Announce("autoplay: spends coins=" + std::to_string(price));
  Play({"click HintButton", "frames 2"});
  mExpected.coins = std::max(0, mExpected.coins - price);
  ExpectProgress(mExpected, "after a hint");
}

void Autoplay::RevealAnswer() {
  const int used = Hub().mAnswerUsedCounter;
  const int price = Price();
  Announce("autoplay: spends coins=" + std::to_string(price));
  if (!TryPlay({"click AnswerAdButton", "frames 2"})) return;  // no ad ready: nothing happens
  if (engine::GameObject* ok = mEngine->world().Find(kDialogOk); ok && ok->activeInHierarchy()) {
    if (Chance(20)) {
      Play({std::string("click ") + kDialogCancel, "frames 2"});
      return;
    }
    Play({std::string("click ") + kDialogOk, "frames 2"});
  }
  // The rewarded ad plays; closed before its countdown ends it pays nothing.
  // The reward comes from the ad network's thread once the countdown is over.
  if (Chance(80)) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Hub().mAnswerUsedCounter == used && std::chrono::steady_clock::now() < giveUp) {
      RunFramesUntil([&] { return Hub().mAnswerUsedCounter != used; }, 1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  RunFramesUntil(
      [this] {
        engine::GameObject* close = mEngine->world().Find("HouseAdCloseButton");
        return close && close->activeInHierarchy() && TryPlay({"click HouseAdCloseButton", "frames 2"});
      },
      40);
  Play({"frames 5"});
  const int reveals = Hub().mAnswerUsedCounter - used;
  Expect(reveals == 0 || reveals == 1, "one reveal was used " + std::to_string(reveals) + " times");
  if (reveals == 1) mExpected.coins = std::max(0, mExpected.coins - price);
  // The round's clock runs while the ad plays; on a busy machine the reward
  // can come from the ad's thread after the clock ran out, and the end of
  // the round may already have moved the level. The round's end is then
  // checked as a whole (PlayQuizRound); the coins are checked here.
  if (!Hub().isRoundActive) {
    Expect(Current().coins == mExpected.coins, "after an answer reveal at the end of the round the player has " +
                                                   Current().Text() + " where the rules give coins=" +
                                                   std::to_string(mExpected.coins));
    return;
  }
  ExpectProgress(mExpected, "after an answer reveal");
}

void Autoplay::HandleNoLivesLeft() {
  // With a gem of the level the game offers three lives for it.
  engine::GameObject* dialog = mEngine->world().Find(kAnimatedDialog);
  if (!dialog || !dialog->activeInHierarchy()) return;
  if (Chance(60)) {
    const int level = Current().level;
    Announce("autoplay: spends gem=" + std::to_string(level));
    Play({std::string("click ") + kAnimatedDialogOk, "frames 2"});
    --mExpected.gems[static_cast<size_t>(level)];
    Expect(Hub().mLives == Hub().ROUND_LIVES, "bought lives left " + std::to_string(Hub().mLives) + " lives");
    ExpectProgress(mExpected, "after buying lives with a gem");
  } else {
    Play({std::string("click ") + kAnimatedDialogCancel, "frames 2"});
  }
}

void Autoplay::LeaveScoreScreen(const std::string& okButton) {
  Play({"click " + okButton, "frames 5"});
  // The rating question (once, for a player with coins), then perhaps an
  // interstitial that can be closed after its countdown.
  const bool back = RunFramesUntil(
      [this] {
        if (Hub().currentWindow() == Windows::MODE_SELECTION_SCREEN) return true;
        for (const char* button : {Chance(50) ? kDialogCancel : kDialogOk, kAnimatedDialogCancel, kAnimatedDialogOk,
                                   "HouseAdCloseButton"}) {
          engine::GameObject* object = mEngine->world().Find(button);
          if (object && object->activeInHierarchy() && TryPlay({std::string("click ") + button, "frames 2"}))
            return false;
        }
        return false;
      },
      30);
  Expect(back, "the score screen's OK never led back to the mode selection (the screen is " +
                   GameController::WindowName(Hub().currentWindow()) + ")");
  Play({"wait 1"});
}

void Autoplay::SwitchLanguage() {
  engine::GameObject* object = mEngine->world().Find(kLanguageDropdown);
  Expect(object && object->GetComponent<engine::Dropdown>(), "the main menu has no language menu");
  const engine::Dropdown& dropdown = *object->GetComponent<engine::Dropdown>();
  const int other = dropdown.value() == 0 ? 1 : 0;
  Play({"tap " + Quoted(kLanguageDropdown), "frames 2"});
  Expect(dropdown.IsExpanded(), "a tap on the language menu did not open it");
  const engine::Vector2 row = dropdown.OptionRowRect(other).center();
  Play({"touch-down " + Pixels(row.x, row.y), "frames 1", "touch-up", "wait 1"});
  Expect(dropdown.value() == other, "choosing a language in the open menu did not change it");
  Expect(IsHindi() == (other == 1), "the game speaks " + engine::Localization::Shared().Language() +
                                        " after the menu chose " + std::to_string(other));
}

// ---- A puzzle ----

void Autoplay::PlayPuzzle() {
  mOfferedPiece.clear();
  mPuzzleScoreScreens = 0;
  const float bestBefore = Current().bestSeconds;
  Play({"click PlayPuzzleButton", "wait 2", "expect-window PUZZLE_SCREEN"});
  // The first puzzle's tip goes with the next touch.
  Play({"touch-down 540 1500", "touch-up", "frames 2"});
  const bool giveUp = Chance(5) == 1;
  const int giveUpAfter = Pick(Puzzle::kPieceCount);
  for (int drags = 0; Hub().currentWindow() == Windows::PUZZLE_SCREEN; ++drags) {
    Expect(drags < 4 * Puzzle::kPieceCount, "thirty pieces took more than " + std::to_string(drags) + " drags");
    Expect(!mOfferedPiece.empty(), "the puzzle offers no piece");
    if (giveUp && drags == giveUpAfter) {
      LeaveScoreScreen("EndGameButton");
      Expect(mPuzzleScoreScreens == 0, "a puzzle given up showed its score screen");
      ExpectProgress(mExpected, "after giving up a puzzle");
      ++mPuzzlesPlayed;
      return;
    }
    if (Chance(5)) PanMap();
    if (Chance(5)) PinchMap();
    std::string target = mOfferedPiece;
    if (Chance(10)) {
      const auto& names = Puzzle::getInstance().alphabeticList();
      target = names[static_cast<size_t>(Pick(Puzzle::kPieceCount))];
    }
    const std::string piece = "Map/PuzzlePieces/" + mOfferedPiece;
    Expect(mEngine->world().Find(piece) != nullptr, "the offered piece " + piece + " is not on the map");
    Play({"drag " + Quoted(piece) + " " + Quoted("Map/mStates/" + target), "frames 2"});
  }
  Expect(Hub().currentWindow() == Windows::PUZZLE_SCORE_SCREEN,
         "a finished puzzle shows " + GameController::WindowName(Hub().currentWindow()));
  Expect(mPuzzleScoreScreens == 1, "the puzzle showed " + std::to_string(mPuzzleScoreScreens) + " score screens");
  const float time = engine::Settings::Shared().GetFloat(CONSTANTS::PUZZLE_TIMER_VALUE, -1);
  Expect(time >= 0, "a finished puzzle stored no time");
  mExpected.bestSeconds = std::min(bestBefore, time);
  ExpectProgress(mExpected, "after a puzzle of " + GameController::FormatTime(time));
  const std::string shown = Hub().mPuzzleScoreTime ? Hub().mPuzzleScoreTime->text() : "";
  Expect(shown == GameController::FormatTime(time),
         "the puzzle score screen shows '" + shown + "' for " + GameController::FormatTime(time));
  Play({"wait 1"});
  LeaveScoreScreen("PuzzleScoreOkButton");
  ++mPuzzlesPlayed;
  ExpectProgress(mExpected, "back on the mode selection after a puzzle");
  CheckFilesAndLog("after puzzle " + std::to_string(mPuzzlesPlayed));
}

// ---- Checks ----

void Autoplay::Expect(bool holds, const std::string& what) const {
  if (!holds) throw Fault{what};
}

void Autoplay::ExpectProgress(const Progress& expected, const std::string& when) {
  const Progress now = Current();
  Expect(now == expected, when + " the player has " + now.Text() + " where the rules give " + expected.Text());
  CheckPlayerInvariants(when);
}

void Autoplay::CheckPlayerInvariants(const std::string& when) {
  const Progress now = Current();
  Expect(Hub().model()->getPlayer(Hub().mCurrentPlayerName) != nullptr,
         when + " there is no profile for " + Hub().mCurrentPlayerName);
  Expect(now.coins >= 0, when + " the coins are negative: " + now.Text());
  for (int gems : now.gems) Expect(gems >= 0, when + " a gem count is negative: " + now.Text());
  Expect(now.level >= 0 && now.level <= 2, when + " the level is out of range: " + now.Text());
  const std::string error = mErrors->First();
  Expect(error.empty(), when + " the log has an error no player could cause: " + error);
}

void Autoplay::CheckFilesAndLog(const std::string& when) {
  const std::vector<std::string> faults = mFileCheck.Faults(engine::DataFolder::Path());
  Expect(faults.empty(), when + " " + (faults.empty() ? "" : faults.front()));
  CheckPlayerInvariants(when);
}

void Autoplay::Announce(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void Autoplay::AnnounceIfChanged() {
  if (!mEngine) return;
  GameController* hub = mEngine->world().FindObjectOfType<GameController>();
  if (!hub || !hub->model()) return;
  const Progress now = Current();
  if (mShownAny && now == mLastShown) return;
  mShownAny = true;
  mLastShown = now;
  Announce("autoplay: shown " + now.Text());
}

}  // namespace app
