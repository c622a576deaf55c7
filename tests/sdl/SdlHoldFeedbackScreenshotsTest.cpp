// How a hold and its answer look through the desktop backend: a river held
// where it runs with the ring filling under the finger, a right place
// flashing as the coin flies, the first round's tip over a clock that waits,
// and the main menu's sound choices. Each picture goes to build/screenshots/
// for a reviewer and is checked for what it is meant to show.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "SdlGameFixture.h"
#include "app/script/ScriptRunner.h"
#include "content/Model.h"
#include "content/QuizDataDAOImpl.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "quiz/HoldRing.h"
#include "shell/GameController.h"

namespace {

// Plays the quiz through the SDL window and checks each scene twice: by the game's state and by
// the pixels of a captured frame, which is also saved as a PNG. StartRound brings the game to the
// main menu and PlayRound goes on from there to a running round, so the order is fixed. A finger
// on the map is played by Mouse, which only queues an event; the frames run afterwards deliver it.
// Hub() gives the tests the live controller, whose round data and score they read and, in one
// case, change.
constexpr int kQuestionNumberPopFrames = 2 * 60;

class SdlHoldFeedbackScreenshotsTest : public SdlGameTest {
 protected:
  GameController& Hub() { return *Controller(); }

  // With `tipSeen` the callback marks the long-press tip as already shown, so no dialog stands
  // over the map; with false the setting is left alone and the tip comes up.
  void StartRound(bool tipSeen) {
    StartGame([tipSeen] {
      if (tipSeen) engine::Settings::Shared().SetInt(GameController::LONGPRESS_TIP_SHOWN, 1);
    });
    Click("SkipButton");
    ASSERT_TRUE(RunUntil([this] { return Hub().currentWindow() == GameController::Windows::MODE_SELECTION_SCREEN; }));
    // The default of 0 makes a setting not yet written count as not signed in, so this waits until
    // the sign-in has been stored.
    ASSERT_TRUE(RunUntil([] { return engine::Settings::Shared().GetInt(GameController::FIRST_SIGNIN, 0) == 1; }));
    Click("PlayQuizButton", 70);
    ASSERT_TRUE(RunUntilResting(Hub().mMainMenuUIPanel));
  }
  // Needs the main menu at rest, as StartRound leaves it. An ASSERT_ in a helper ends only the
  // helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
  void PlayRound() {
    Click("PlayButton", 2);
    ASSERT_EQ(Hub().currentWindow(), GameController::Windows::GAME_SCREEN);
    ASSERT_TRUE(RunUntilResting(Hub().mGameUIPanel));
  }
  // The question on screen swapped for the bank's first with `label`.
  bool AskBankQuestion(Question::Label label) {
    // Takes the first NORMAL question with the label, in bank order; with none the round stays as
    // it was and the result is false.
    for (const QuizData& quiz : Hub().model()->mQuizDataDaoImpl->getAllQuizData()) {
      if (quiz.mQuestion.mLabel != label || quiz.mQuestion.mType != Question::Type::NORMAL) continue;
      // The current question is found in the round's list by address, not by content. Assigning
      // into that slot changes the question while the controller's pointer to it stays good.
      for (QuizData& slot : Hub().mRoundQuizDataList)
        if (&slot == Hub().currentQuizData()) slot = quiz;
      Hub().ShowQuestion();
      harness.RunFrames(kQuestionNumberPopFrames);
      return true;
    }
    return false;
  }
  // The answer's text doubles as the name of the object on the map, so this follows whichever
  // question is current and has to come after AskBankQuestion.
  engine::GameObject& AnswerOnMap() {
    engine::GameObject* place = world().Find(Hub().currentQuizData()->mAnswer.mAnswerText);
    EXPECT_NE(place, nullptr) << Hub().currentQuizData()->mAnswer.mAnswerText;
    return *place;
  }
  engine::Vector2 ScreenPoint(const engine::GameObject& object) {
    engine::Vector2 pixels;
    // An ASSERT_ cannot be used in a function that returns a value, so a failed projection is
    // recorded here and the test runs on.
    EXPECT_TRUE(app::ScriptRunner::ScreenPointOf(object, pixels));
    return pixels;
  }
  // Pixels of `colour` in the picture.
  static int PixelsOf(const engine::SdlPixels& image, engine::Color colour) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) count += NearColor(image.AtScreenPoint(x, y), colour, 10) ? 1 : 0;
    return count;
  }
  // Returns a reference, so a missing object or text is thrown; GoogleTest reports the exception,
  // with the path, as a failure of that test.
  const engine::Text& TextAt(const std::string& path) {
    engine::GameObject* object = world().Find(path);
    if (!object || !object->GetComponent<engine::Text>()) throw std::runtime_error("no text at " + path);
    return *object->GetComponent<engine::Text>();
  }

  // The left mouse button at a screen pixel (origin bottom left), as the
  // window hands it to the game: the game's first finger.
  void Mouse(Uint32 type, engine::Vector2 screenPixels) {
    const engine::SdlPixels& frame = harness.CaptureFrame();
    // SDL gives mouse positions in window points, the frame is in drawable pixels. Measuring the
    // ratio keeps presses in place at any pixel density.
    const float perPoint = static_cast<float>(frame.width) / kWindowWidthPoints;
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<int>(std::lround(screenPixels.x / perPoint));
    // SDL counts y from the top, so it is flipped before scaling. In a frame of 1080 by 1920 the
    // ratio is 2, and pixel (200, 1320) becomes point (100, 300).
    event.button.y = static_cast<int>(std::lround((static_cast<float>(frame.height) - screenPixels.y) / perPoint));
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  static constexpr float kWindowWidthPoints = 540;  // the fixture's window
};

TEST_F(SdlHoldFeedbackScreenshotsTest, AHeldRiverIsMarkedOnItsCourseWithTheRingFilling) {
  ASSERT_NO_FATAL_FAILURE(StartRound(true));
  ASSERT_NO_FATAL_FAILURE(PlayRound());
  ASSERT_TRUE(AskBankQuestion(Question::Label::RIVER_NAMES));
  engine::GameObject& river = AnswerOnMap();
  // Taken before the press, to show later that holding a river does not resize it.
  const engine::Vector3 scale = river.transform().localScale();
  const engine::Vector2 at = ScreenPoint(river);
  ASSERT_NO_FATAL_FAILURE(Mouse(SDL_MOUSEBUTTONDOWN, at));
  harness.RunFrames(36);  // 0.6 s of the second a hold needs
  ASSERT_TRUE(Hub().isTouched);
  const engine::SdlPixels& image = harness.CaptureFrame();
  EXPECT_TRUE(engine::SdlScreenshot::SavePng(image, ScreenshotPath("quiz_river_held.png")));
  EXPECT_EQ(river.transform().localScale(), scale);
  // Read while the river is held, so the count below looks for the colour it has at that moment.
  const engine::Color gold = river.GetComponent<engine::Renderer>()->color();
  EXPECT_GT(PixelsOf(image, gold), 60) << "the river's course shows in its highlight colour";
  EXPECT_GT(PixelsOf(image, HoldRing::kLitColor), 20) << "the lit part of the ring";
  ASSERT_NO_FATAL_FAILURE(Mouse(SDL_MOUSEBUTTONUP, at));
  harness.RunFrames(2);
  EXPECT_EQ(Hub().mPlayerScore, 0) << "lifted before the second";
}

TEST_F(SdlHoldFeedbackScreenshotsTest, ARightPlaceFlashesAsTheCoinFlies) {
  ASSERT_NO_FATAL_FAILURE(StartRound(true));
  ASSERT_NO_FATAL_FAILURE(PlayRound());
  engine::GameObject& state = AnswerOnMap();
  const engine::Color own = state.GetComponent<engine::Renderer>()->color();
  const engine::Vector2 at = ScreenPoint(state);
  ASSERT_NO_FATAL_FAILURE(Mouse(SDL_MOUSEBUTTONDOWN, at));
  // The button stays down until the point is scored; letting go earlier would end the hold without
  // an answer.
  ASSERT_TRUE(RunUntil([this] { return Hub().mPlayerScore == 1; }));
  ASSERT_NO_FATAL_FAILURE(Mouse(SDL_MOUSEBUTTONUP, at));
  // A quarter of a second at 60 frames a second, which catches the flash while the colour still
  // differs from the state's own.
  harness.RunFrames(15);
  const engine::SdlPixels& image = harness.CaptureFrame();
  EXPECT_TRUE(engine::SdlScreenshot::SavePng(image, ScreenshotPath("quiz_right_answer_flash.png")));
  EXPECT_NE(state.GetComponent<engine::Renderer>()->color(), own);
}

TEST_F(SdlHoldFeedbackScreenshotsTest, TheFirstRoundsTipStandsOverAClockThatWaits) {
  ASSERT_NO_FATAL_FAILURE(StartRound(false));
  ASSERT_NO_FATAL_FAILURE(PlayRound());
  // Ten seconds of frames: a running clock would have left 2:00 by now.
  harness.RunFrames(10 * 60);
  const engine::SdlPixels& image = harness.CaptureFrame();
  EXPECT_TRUE(engine::SdlScreenshot::SavePng(image, ScreenshotPath("quiz_tip_clock_waits.png")));
  EXPECT_EQ(TextAt("Canvas/GameUIPanel/TimerPill/TimeRemainingDisplay").text(), "2:00");
  EXPECT_GE(InkOf(TextAt("DialogCanvas/AnimatedDialogPanel/Window/DialogOkButton/OkBtnText"), image), 15);
  const engine::GameObject* cancel = world().Find("DialogCanvas/AnimatedDialogPanel/Window/DialogCancelButton");
  // Passes both when the dialog has no cancel button and when the button is there but hidden.
  EXPECT_TRUE(!cancel || !cancel->activeInHierarchy()) << "the tip asks nothing";
}

TEST_F(SdlHoldFeedbackScreenshotsTest, TheMainMenuSaysWhatTheSoundIsSetTo) {
  ASSERT_NO_FATAL_FAILURE(StartRound(true));
  Click("MuteSoundsButton", 1);
  Click("VolumeButton", 1);
  ASSERT_TRUE(RunUntilResting(Hub().mMainMenuUIPanel));
  const engine::SdlPixels& image = harness.CaptureFrame();
  EXPECT_TRUE(engine::SdlScreenshot::SavePng(image, ScreenshotPath("main_menu_sound_choices.png")));
  for (const char* caption : {"MuteMusicButton/Text", "MuteSoundsButton/Text", "VolumeButton/Text"}) {
    const engine::Text& text = TextAt(std::string("Canvas/MainMenuUIPanel/") + caption);
    EXPECT_GE(InkOf(text, image), 15) << caption << ": " << text.text();
  }
  // The ink check above proves only that something is drawn; these two compare the words after one
  // press on each button.
  EXPECT_EQ(TextAt("Canvas/MainMenuUIPanel/MuteSoundsButton/Text").text(), "Sounds off");
  EXPECT_EQ(TextAt("Canvas/MainMenuUIPanel/VolumeButton/Text").text(), "Volume 75%");
}

}  // namespace
