#pragma once
// The real game on a fresh device, taken past the sign-in (skipped: the
// player "Anonymous") to the quiz's main menu, with a player who knows every
// answer: they find the place on the map whose shown name is the answer and
// hold a finger still on it, or drag the character onto it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/script/ScriptRunner.h"
#include "content/Model.h"
#include "core/AudioManager.h"
#include "core/GameEvents.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/RectTransform.h"
#include "quiz/DroppableObject.h"
#include "shell/UnicodeToKrutidev.h"
#include "shell/controller/ControllerFlowFixture.h"

// Keeps every event of one kind the game raises, as a typed listener hears
// it, from Listen() on.
template <class E>
struct BusRecorder {
  std::vector<E> seen;
  void Listen() {
    if constexpr (GameEvents::CarriesRecord<E>)
      mListening = GameEvents::Listen<E>([this](const E& event) { seen.push_back(event); });
    else
      mListening = GameEvents::Listen<E>([this] { seen.push_back(E{}); });
  }

 private:
  GameEvents::Listening mListening;
};

class QuizRoundTest : public ControllerFlowTest {
 protected:
  static constexpr int kFinger = 0;
  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  static constexpr int kFramesPerSecond = 60;

  // The quiz's main menu. The touch-and-hold tip is taken as seen unless
  // `showTip`, so that rounds start without a dialog over them.
  void StartOnMainMenu(int language = GameController::ENGLISH, bool showTip = false) {
    if (!showTip) engine::Settings::Shared().SetInt(GameController::LONGPRESS_TIP_SHOWN, 1);
    engine::Settings::Shared().SetInt(GameController::USER_SELECTED_LANGUAGE, language);
    StartGame();
    mRoundEnded.Listen();
    mRoundStarted.Listen();
    Click("SkipButton");
    ASSERT_TRUE(RunUntilWindow(Windows::MODE_SELECTION_SCREEN));
    // The stored-score check of the sign-in answers from the database's
    // thread and may grant a fresh device its first gems: let it land before
    // a test counts coins and gems.
    ASSERT_TRUE(RunUntil([] { return engine::Settings::Shared().GetInt(GameController::FIRST_SIGNIN, 0) == 1; }));
    Click("PlayQuizButton", 70);
    ASSERT_EQ(Hub().currentWindow(), Windows::MAIN_MENU);
  }
  void StartRound() {
    Click("PlayButton", 2);
    ASSERT_EQ(Hub().currentWindow(), Windows::GAME_SCREEN);
    ASSERT_TRUE(Hub().isRoundActive);
  }

  const QuizData& Current() const {
    const QuizData* quiz = Hub().currentQuizData();
    if (!quiz) throw std::runtime_error("no question on screen");
    return *quiz;
  }
  // The answer as the map shows it: in the display font's codes in Hindi.
  std::string ShownAnswer() const {
    const std::string& answer = Current().mAnswer.mAnswerText;
    return IsHindi() ? UnicodeToKrutidev::UnicodeToKrutiDev(answer) : answer;
  }
  static bool IsHindi() { return engine::Localization::Shared().Language() == engine::Localization::kHindi; }
  static std::string WithoutTrailingLineFeeds(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }

  // A shown place of the question's kind whose name reads as `shown`
  // (by default the answer); nullptr when the map has none.
  engine::GameObject* PlaceNamed(const std::string& shown, bool wrongOne = false) const {
    const Question::Label label = Current().mQuestion.mLabel;
    for (engine::Collider2D* collider : Find("Map")->GetComponentsInChildren<engine::Collider2D>()) {
      engine::GameObject& place = collider->gameObject();
      if (!GameController::IsSelectableForLabel(place.tag(), label)) continue;
      const std::string name = Hub().getLocaleSpecificTranslation(place.name());
      const bool matches = name == shown || name == WithoutTrailingLineFeeds(shown);
      if (matches != wrongOne && TouchReaches(*collider, wrongOne)) return &place;
    }
    return nullptr;
  }
  // A finger put on the place's screen point lands on the place itself
  // (islands and thin places can be missed, or lie off screen).
  bool TouchReaches(const engine::Collider2D& collider, bool onScreen) const {
    engine::Vector2 pixels;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !app::ScriptRunner::ScreenPointOf(collider.gameObject(), pixels)) return false;
    // In the middle of the screen, clear of the game screen's bars (the
    // fixture's window is 1080 x 1920 pixels); the answer may lie anywhere,
    // where a player would pan to it.
    if (onScreen && (pixels.x < 100 || pixels.x > 980 || pixels.y < 600 || pixels.y > 1400)) return false;
    const engine::Vector3 world = camera->ScreenToWorldPoint({pixels.x, pixels.y, 0});
    return collider.OverlapPoint({world.x, world.y});
  }
  engine::GameObject* AnswerPlace() const { return PlaceNamed(ShownAnswer()); }
  engine::GameObject* WrongPlace() const { return PlaceNamed(ShownAnswer(), true); }

  engine::Vector2 ScreenPoint(const engine::GameObject& object) const {
    engine::Vector2 pixels;
    EXPECT_TRUE(app::ScriptRunner::ScreenPointOf(object, pixels)) << object.name();
    return pixels;
  }
  // Until no screen slides any more: the screen that leaves (the main menu,
  // with its dimmed backdrop) is interface under the finger while it goes,
  // and a touch on it never reaches the map.
  void LetTheScreensRest() {
    const engine::GameObject* canvas = Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(RunFramesUntil(
        [canvas] {
          for (const auto& screen : canvas->children())
            if (engine::DOTween::IsTweening(screen->GetComponent<engine::RectTransform>())) return false;
          return true;
        },
        3 * kFramesPerSecond));
  }
  // A finger put down on the object, kept still for `seconds`, lifted.
  void Hold(const engine::GameObject& object, float seconds) {
    LetTheScreensRest();
    const engine::Vector2 at = ScreenPoint(object);
    mBackend.PressPointer(kFinger, at);
    RunFrames(1);
    RunFrames(static_cast<int>(seconds * kFramesPerSecond + 0.5f));
    mBackend.ReleasePointer(kFinger, at);
    RunFrames(1);
  }
  void Drag(const engine::GameObject& from, const engine::GameObject& to) {
    LetTheScreensRest();
    const engine::Vector2 start = ScreenPoint(from), end = ScreenPoint(to);
    mBackend.PressPointer(kFinger, start);
    RunFrames(1);
    for (int step = 1; step <= 12; ++step) {
      mBackend.MovePointer(kFinger, engine::Vector2::Lerp(start, end, static_cast<float>(step) / 12));
      RunFrames(1);
    }
    mBackend.ReleasePointer(kFinger, end);
    RunFrames(1);
  }

  // Runs frames (virtual time) until `done`, at most `maxFrames`.
  bool RunFramesUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      mEngine->RunFrame();
    }
    return done();
  }

  // Answers the question on screen correctly and waits for the coin to land
  // (the next question, or the end of the round after the last).
  void AnswerRight() {
    const int questionNum = Hub().mQuestionNum;
    const int score = Hub().mPlayerScore;
    engine::GameObject* answer = AnswerPlace();
    ASSERT_NE(answer, nullptr) << "no place shows " << ShownAnswer();
    if (Current().mQuestion.mType == Question::Type::DROPPABLE)
      Drag(*Find(DroppableObject::kObjectName), *answer);
    else
      Hold(*answer, 1.2f);
    ASSERT_EQ(Hub().mPlayerScore, score + 1) << "question " << questionNum << ": " << ShownAnswer();
    ASSERT_TRUE(RunFramesUntil([&] { return Hub().mQuestionNum != questionNum; }, 5 * kFramesPerSecond))
        << "the coin never landed";
  }

  int CountOf(const std::vector<int>& windows, Windows window) const {
    return static_cast<int>(std::count(windows.begin(), windows.end(), Value(window)));
  }

  BusRecorder<GameEvents::RoundEnded> mRoundEnded;
  BusRecorder<GameEvents::RoundStarted> mRoundStarted;

  AudioManager& Sounds() const { return *Find("AudioManager")->GetComponent<AudioManager>(); }
  const Player& ThePlayer() const { return *Hub().model()->getPlayer(GameController::ANONYMOUS); }
  Model& TheModel() const { return *Hub().model(); }
};
