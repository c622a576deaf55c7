// The quiz as a player sees it through the desktop backend: the real game on
// a data folder of its own, the sign-in skipped, a round started from the
// main menu, and the question on screen swapped for the bank's first of each
// kind (a state, a city with its labelled markers, a drag of the animal, a
// scrambled answer), then the round run out of time to its score screen.
// Each picture goes to build/screenshots/ for a reviewer, and each is
// checked to show its text (pixels of the text's own colour in its rect).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "SdlGameFixture.h"
#include "app/PlatformServices.h"
#include "app/scene/GameScene.h"
#include "content/Model.h"
#include "content/QuizDataDAOImpl.h"
#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "quiz/DroppableObject.h"
#include "shell/GameController.h"
#include "signin/GPGSAuthProvider.h"
#include "signin/SigninManager.h"

namespace {

constexpr const char* kQuestionText = "Canvas/GameUIPanel/QuestionPanel/QuestionText";
constexpr int kMinGlyphPixels = 15;
// The question number pops for 1.7 s; the picture shows it at rest.
constexpr int kQuestionNumberPopFrames = 2 * 60;

// A kind of question, the picture it goes to and what must be on screen
// beside the question (a path that is active, or none).
struct QuestionShot {
  const char* fileName;
  Question::Label label;
  Question::Type type;
  const char* shownWithIt;
};

const QuestionShot kQuestionShots[] = {
    {"quiz_normal.png", Question::Label::NONE, Question::Type::NORMAL, "Map/mStates"},
    {"quiz_city.png", Question::Label::CITY_NAMES, Question::Type::NORMAL, "Map/mCities"},
    {"quiz_scrambled.png", Question::Label::NONE, Question::Type::SCRAMBLED,
     "Canvas/GameUIPanel/CanvasScrambledText"},
    // Last: the animal stays on the map until it is dropped.
    {"quiz_drag.png", Question::Label::NONE, Question::Type::DROPPABLE, nullptr},
};

class SdlQuizScreenshotsTest : public SdlGameTest {
 protected:
  GameController& Hub() { return *Controller(); }
  // A screen that slides in is pictured once it rests.
  // Replaces the question on screen with the bank's first of `label` and
  // `type` and asks it again, so that its layer and helpers are shown.
  bool AskBankQuestion(Question::Label label, Question::Type type) {
    for (const QuizData& quiz : Hub().model()->mQuizDataDaoImpl->getAllQuizData()) {
      if (quiz.mQuestion.mLabel != label || quiz.mQuestion.mType != type) continue;
      for (QuizData& slot : Hub().mRoundQuizDataList)
        if (&slot == Hub().currentQuizData()) slot = quiz;
      Hub().ShowQuestion();
      harness.RunFrames(kQuestionNumberPopFrames);
      return true;
    }
    return false;
  }

  bool IsActive(const std::string& path) {
    engine::GameObject* object = world().Find(path);
    return object && object->activeInHierarchy();
  }
  const engine::Text& TextAt(const std::string& path) {
    engine::GameObject* object = world().Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object->GetComponent<engine::Text>();
  }

  // Takes the picture, saves it and checks the text shows in it.
  void Capture(const std::string& fileName, const std::string& textPath) {
    const engine::SdlPixels& image = harness.CaptureFrame();
    EXPECT_TRUE(engine::SdlScreenshot::SavePng(image, ScreenshotPath(fileName)));
    const engine::Text& text = TextAt(textPath);
    EXPECT_TRUE(text.isActiveAndEnabled());
    EXPECT_FALSE(text.text().empty());
    EXPECT_GE(InkOf(text, image), kMinGlyphPixels) << "no glyphs for \"" << text.text() << "\"";
  }

};

TEST_F(SdlQuizScreenshotsTest, EveryKindOfQuestionAndTheScoreScreenShowTheirTexts) {
  // The player has seen the touch-and-hold tip: no dialog over the round.
  StartGame([] { engine::Settings::Shared().SetInt(GameController::LONGPRESS_TIP_SHOWN, 1); });
  Click("SkipButton");
  ASSERT_TRUE(RunUntil([this] { return Hub().currentWindow() == GameController::Windows::MODE_SELECTION_SCREEN; }));
  ASSERT_TRUE(RunUntil([] { return engine::Settings::Shared().GetInt(GameController::FIRST_SIGNIN, 0) == 1; }));
  Click("PlayQuizButton", 70);
  ASSERT_EQ(Hub().currentWindow(), GameController::Windows::MAIN_MENU);
  Click("PlayButton", 2);
  ASSERT_EQ(Hub().currentWindow(), GameController::Windows::GAME_SCREEN);
  ASSERT_TRUE(Hub().isRoundActive);
  ASSERT_TRUE(RunUntilResting(Hub().mGameUIPanel));

  for (const QuestionShot& shot : kQuestionShots) {
    SCOPED_TRACE(shot.fileName);
    ASSERT_TRUE(AskBankQuestion(shot.label, shot.type)) << "the bank has no question of this kind";
    EXPECT_EQ(TextAt(kQuestionText).text(), Hub().currentQuizData()->mQuestion.mQuestionText);
    if (shot.shownWithIt) {
      EXPECT_TRUE(IsActive(shot.shownWithIt)) << shot.shownWithIt;
    }
    if (shot.label == Question::Label::CITY_NAMES) {
      EXPECT_FALSE(Hub().mListCitiesToShow.empty());
    }
    if (shot.type == Question::Type::DROPPABLE) {
      engine::GameObject* animal = world().Find(DroppableObject::kObjectName);
      ASSERT_NE(animal, nullptr);
      EXPECT_TRUE(animal->activeInHierarchy());
    }
    Capture(shot.fileName, kQuestionText);
  }

  // The clock runs out at once: the next frame ends the round by time.
  Hub().mTimeRemaining = 0.001f;
  ASSERT_TRUE(RunUntil([this] { return Hub().currentWindow() == GameController::Windows::GAME_SCORE_SCREEN; }));
  ASSERT_TRUE(RunUntilResting(Hub().mScorePanel));
  // The game screen leaves to the side at the same time; it must be gone.
  ASSERT_TRUE(RunUntil([this] { return Hub().mGameUIPanel->anchoredPosition().x <= GameController::kPanelOffScreenX + 1e-3f; }));
  EXPECT_EQ(TextAt("Canvas/ScorePanel/ScoreDisplay").text(), "0/10");
  Capture("quiz_score.png", "Canvas/ScorePanel/ScoreDisplay");
}

}  // namespace
