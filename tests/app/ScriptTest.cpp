/*
 * Tests the script language that plays the game, first its parser and then the runner. The parse
 * tests look at the commands, arguments and error text that ParseScript returns. The run tests
 * build a small scene with a button, a camera and a tappable state, play script text through a new
 * ScriptRunner each time, and read the effects from click counters, touch recorders and the
 * failure message. Recorders see touches in their own Update, so a result exists only once frames
 * have run.
 */
#include <gtest/gtest.h>

#include "app/script/Script.h"
#include "app/script/ScriptRunner.h"
#include "engine/MainThreadDispatcher.h"

#include <chrono>
#include <thread>
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiTestScene.h"

using app::ParseScript;

TEST(ScriptParseTest, CommandsAreReadWithTheirArgumentsAndLines) {
  const auto script = ParseScript(
      "# a comment\n"
      "\n"
      "frames 3 0.5\n"
      "  click \"Play Button\"\n"
      "hold Kerala 1.2\n"
      "expect-log TriggerEvent:WINDOW_CHANGED: 12\n"
      "expect-new-log checkAnswer:Uttar Pradesh-\n");
  ASSERT_TRUE(script.error.empty()) << script.error;
  ASSERT_EQ(script.commands.size(), 5u);
  EXPECT_EQ(script.commands[0].line, 3);
  EXPECT_EQ(script.commands[0].args, (std::vector<std::string>{"3", "0.5"}));
  // The quotes hold the space together as one argument and are not part of it.
  EXPECT_EQ(script.commands[1].args, (std::vector<std::string>{"Play Button"}));
  EXPECT_EQ(script.commands[2].verb, "hold");
  // The log expectations take the rest of the line as one argument, unquoted spaces included, so
  // log text can be pasted as it is.
  EXPECT_EQ(script.commands[3].args, (std::vector<std::string>{"TriggerEvent:WINDOW_CHANGED: 12"}));
  EXPECT_EQ(script.commands[4].verb, "expect-new-log");
  EXPECT_EQ(script.commands[4].args, (std::vector<std::string>{"checkAnswer:Uttar Pradesh-"}));
}

TEST(ScriptParseTest, MistakesNameTheirLineAndNothingRuns) {
  const std::pair<const char*, const char*> cases[] = {
      {"frames\n", "line 1"},
      {"frames 1\nfly away\n", "line 2: unknown command 'fly'"},
      {"wait soon\n", "not a number"},
      {"hold Kerala\n", "wrong number of arguments"},
      {"hold Kerala long\n", "not a number"},
      {"click \"Play\n", "closing quote"},
      {"touch-up now\n", "wrong number of arguments"},
      {"pinch 540 960 200\n", "wrong number of arguments"},
      {"pinch middle 960 200 400\n", "not a number"},
  };
  // In the second case "frames 1" is correct and comes before the mistake, yet the command list
  // must be empty. A script with any error therefore cannot run halfway.
  for (const auto& [source, expected] : cases) {
    const auto script = ParseScript(source);
    EXPECT_NE(script.error.find(expected), std::string::npos) << source << " gave: " << script.error;
    EXPECT_TRUE(script.commands.empty()) << source;
  }
}

namespace {
// Counts touch phases anywhere on the screen, once per frame; it does not test whether a touch
// hits its own object.
class TapRecorder : public engine::Component {
 public:
  int began = 0, ended = 0;
  float heldFrames = 0;
 protected:
  void Update() override {
    const auto& input = engine::Engine::Current().input();
    for (const auto& t : input.touches()) {
      if (t.phase == engine::TouchPhase::Began) ++began;
      // A held finger adds one for each frame in which it rests, so this measures the length of a
      // hold in frames.
      if (t.phase == engine::TouchPhase::Stationary) ++heldFrames;
      if (t.phase == engine::TouchPhase::Ended) ++ended;
    }
  }
};
}  // namespace

namespace {
// The two fingers of a pinch: how far apart they went down and came up.
class PinchRecorder : public engine::Component {
 public:
  void Reset() {
    mostFingers = ended = 0;
    // Distances cannot be negative, so -1 marks that no pair of fingers has been seen yet.
    firstDistance = lastDistance = -1;
  }
  int mostFingers = 0, ended = 0;
  float firstDistance = -1, lastDistance = -1;
  engine::Vector2 lastMiddle;
 protected:
  void Update() override {
    const auto& touches = engine::Engine::Current().input().touches();
    mostFingers = std::max(mostFingers, static_cast<int>(touches.size()));
    for (const auto& t : touches)
      if (t.phase == engine::TouchPhase::Ended) ++ended;
    // Fingers are counted and lifts noted before this return. The distances need exactly two
    // touches, so a frame with one finger leaves the last values alone.
    if (touches.size() != 2) return;
    const float distance = engine::Vector2::Distance(touches[0].position, touches[1].position);
    // Taken once after a Reset, while lastDistance follows every later frame with two fingers.
    if (firstDistance < 0) firstDistance = distance;
    lastDistance = distance;
    lastMiddle = (touches[0].position + touches[1].position) * 0.5f;
  }
};
}  // namespace

// Holds the scene and the Play helper shared by the run tests. The window name is plain test data
// that the runner reads through a callback, so a test can change the screen by assigning it.
class ScriptRunTest : public UiTest {
 protected:
  ScriptRunTest() {
    auto& button = MakeButton("PlayButton", canvasObject(), {100, 100}, {200, 80});
    // The listener leaves two traces, a counter for the test and a log line for the script's
    // expect-log commands.
    button.onClick.AddListener([this] { ++clicks; engine::Log::Info("Play pressed"); });
    auto& camera = world().activeScene().CreateGameObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>().SetOrthographicSize(10);
    // An L-shaped state whose centre lies outside it.
    auto& state = world().activeScene().CreateGameObject("Kerala");
    // The bounding box centre is (0, 0), but the shape covers only the strip below y = -2 and the
    // strip left of x = -2. A tap aimed at the centre would miss it.
    state.AddComponent<engine::PolygonCollider2D>().SetPoints({{-4, -4}, {4, -4}, {4, -2}, {-2, -2}, {-2, 4}, {-4, 4}});
    recorder = &state.AddComponent<TapRecorder>();
    // One frame runs before any script plays, so the new objects have been through an update.
    RunFrames(1);
  }
  // Failing expectations give up after `patience`; passing ones return at once.
  bool Play(const std::string& source, std::string& failure,
            std::chrono::milliseconds patience = std::chrono::milliseconds(50)) {
    // Each call gets a new runner. The second callback is left empty, and the tests expect a
    // screenshot command to fail as "not available" in this setup.
    app::ScriptRunner runner(engine, backend, {[this] { return window; }, {}});
    runner.SetExpectationPatience(patience);
    return runner.Run(ParseScript(source), failure);
  }
  int clicks = 0;
  std::string window = "SIGNIN_SCREEN";
  // Member initialisers run before the constructor body, so this object exists before the button
  // and the state are made.
  PinchRecorder* pinch = &world().activeScene().CreateGameObject("PinchRecorder").AddComponent<PinchRecorder>();
  TapRecorder* recorder = nullptr;
};

TEST_F(ScriptRunTest, ClicksHoldsAndExpectationsPlayThrough) {
  std::string failure;
  EXPECT_TRUE(Play("click PlayButton\n"
                   "expect-log Play pressed\n"
                   "hold Kerala 0.5\n"
                   "expect-window SIGNIN_SCREEN\n",
                   failure))
      << failure;
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(recorder->began, 1);
  EXPECT_EQ(recorder->ended, 1);
  // At 60 frames a second the 0.5 s hold lasts 30 frames; the bound of 29 allows for one frame
  // less.
  EXPECT_GE(recorder->heldFrames, 29);
}

// expect-new-log sees what the last command other than an expectation
// wrote, and nothing older; expectations in a row share those lines.
TEST_F(ScriptRunTest, ANewLogExpectationSeesOnlyWhatThePreviousCommandWrote) {
  struct Case {
    const char* source;
    bool holds;
    const char* failure;  // part of the failure when it does not hold
  };
  // The second case puts an expectation between the click and the log check, which must not use up
  // the click's lines. The third puts "frames 1" there, which is a command, so the click's line is
  // now too old. The last case tells a line that was never written from one that is merely old.
  const Case cases[] = {
      {"click PlayButton\nexpect-new-log Play pressed\n", true, ""},
      {"click PlayButton\nexpect-window SIGNIN_SCREEN\nexpect-new-log Play pressed\nexpect-new-log Play\n", true, ""},
      {"click PlayButton\nframes 1\nexpect-new-log Play pressed\n", false,
       "line 3: expect-new-log Play pressed: only lines written before the previous command contain it"},
      {"click PlayButton\ntap Kerala\nexpect-new-log Play pressed\n", false, "line 3"},
      {"frames 1\nexpect-new-log nobody said this\n", false, "no log line contains it"},
  };
  for (const Case& c : cases) {
    std::string failure;
    EXPECT_EQ(Play(c.source, failure), c.holds) << c.source << failure;
    // For cases that hold, the expected part is empty, and find("") succeeds at 0 on any string,
    // so this check passes.
    EXPECT_NE(failure.find(c.failure), std::string::npos) << c.source << " gave: " << failure;
  }
  // The older form still finds a line written any time before.
  std::string failure;
  EXPECT_TRUE(Play("click PlayButton\nframes 1\nexpect-log Play pressed\n", failure)) << failure;
}

TEST_F(ScriptRunTest, APinchSpreadsTwoFingersAboutItsPointAndLiftsThem) {
  // One pinch opens from 200 to 400 pixels and the other closes from 500 to 120, so both
  // directions are covered.
  const struct {
    const char* line;
    float from, to;
  } cases[] = {{"pinch 540 960 200 400\n", 200, 400}, {"pinch 300 700 500 120\n", 500, 120}};
  for (const auto& c : cases) {
    // The same recorder serves both cases; without this the first distance of the opening pinch
    // would stay for the closing one.
    pinch->Reset();
    std::string failure;
    ASSERT_TRUE(Play(c.line, failure)) << failure;
    // Gives the recorder one more Update after the script ends, before its counts are read.
    RunFrames(1);
    EXPECT_EQ(pinch->mostFingers, 2) << c.line;
    EXPECT_EQ(pinch->ended, 2) << c.line;
    EXPECT_NEAR(pinch->firstDistance, c.from, 1) << c.line;
    EXPECT_NEAR(pinch->lastDistance, c.to, 1) << c.line;
  }
  // Values left by the last case, whose pinch is centred on (300, 700).
  EXPECT_NEAR(pinch->lastMiddle.x, 300, 1);
  EXPECT_NEAR(pinch->lastMiddle.y, 700, 1);
}

TEST_F(ScriptRunTest, AnExpectationWaitsForWorkThatArrivesLater) {
  // Another thread changes the screen a little later, as a service would.
  std::thread later([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The change is posted rather than made here, so the string is written when the dispatcher
    // runs and not from this thread while the runner may be reading it.
    engine::MainThreadDispatcher::Instance().Post([this] { window = "GAME_MODE_SELECTION_SCREEN"; });
  });
  std::string failure;
  // The fixture's usual 50 ms is meant for expectations that fail. This one has to outlast the 20
  // ms delay, so it uses the runner's default patience.
  const bool held = Play("expect-window GAME_MODE_SELECTION_SCREEN\n", failure, app::ScriptRunner::kDefaultPatience);
  // Joined before any assertion, because destroying a thread that is still joinable ends the
  // program.
  later.join();
  EXPECT_TRUE(held) << failure;
}

TEST_F(ScriptRunTest, TheTapPointOfAConcaveStateLiesInsideIt) {
  engine::Vector2 pixels;
  // The pixel is turned back into a world point and tested against the collider itself, which a
  // plain centre such as (0, 0) would fail.
  ASSERT_TRUE(app::ScriptRunner::ScreenPointOf(*world().Find("Kerala"), pixels));
  const engine::Vector3 worldPoint = engine::Camera::main()->ScreenToWorldPoint(pixels);
  EXPECT_TRUE(world().Find("Kerala")->GetComponent<engine::PolygonCollider2D>()->OverlapPoint(worldPoint));
}

TEST_F(ScriptRunTest, AFailedExpectationStopsTheRunAndNamesItsLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"frames 2\nexpect-window MAIN_MENU\nclick PlayButton\n", "line 2: expect-window MAIN_MENU: the current screen is SIGNIN_SCREEN"},
      {"expect-log nobody said this\n", "line 1"},
      {"tap Goa\n", "no active object named 'Goa'"},
      {"click Nowhere\n", "no clickable button"},
      {"screenshot shot.png\n", "not available"},
  };
  for (const auto& [source, expected] : cases) {
    std::string failure;
    EXPECT_FALSE(Play(source, failure)) << source;
    EXPECT_NE(failure.find(expected), std::string::npos) << failure;
  }
  EXPECT_EQ(clicks, 0);  // the run stopped before the click
}

// A dropdown is pressed open by name, as a player's finger opens it; its
// rows are then chosen by a touch at their place on the screen.
TEST_F(ScriptRunTest, AClickOpensADropdownAndATouchOnARowChoosesIt) {
  engine::GameObject& object = MakeImage("LanguageDropdown", canvasObject(), {400, 1200}, {300, 100}).gameObject();
  auto& dropdown = object.AddComponent<engine::Dropdown>();
  dropdown.AddOptions({"English", "हिन्दी"});
  // No option has index -1, so the value shows whether the listener ran.
  int chosen = -1;
  dropdown.onValueChanged.AddListener([&chosen](int value) { chosen = value; });
  RunFrames(1);

  std::string failure;
  ASSERT_TRUE(Play("click LanguageDropdown\n", failure)) << failure;
  ASSERT_TRUE(dropdown.IsExpanded());
  // Row 1 is the second option, since rows count from 0. Its place is asked for after the dropdown
  // has opened.
  const engine::Vector2 row = dropdown.OptionRowRect(1).center();
  const std::string touch = std::to_string(static_cast<int>(row.x)) + " " + std::to_string(static_cast<int>(row.y));
  // The frame between down and up lets the interface see the press before the release; the last
  // frame lets it handle the release.
  EXPECT_TRUE(Play("touch-down " + touch + "\nframes 1\ntouch-up\nframes 1\n", failure)) << failure;
  EXPECT_EQ(chosen, 1);
  EXPECT_FALSE(dropdown.IsExpanded());

  // The click must now be refused with a reason, not silently ignored.
  dropdown.SetInteractable(false);
  EXPECT_FALSE(Play("click LanguageDropdown\n", failure));
  EXPECT_NE(failure.find("not interactable"), std::string::npos) << failure;
}
