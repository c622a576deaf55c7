// Pointers on the UI: which element is on top, whether a touch is over the
// UI, clicks that need press and release on the same button, and the
// dropdown's notifications.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiTestScene.h"

namespace {

using engine::Vector2;

// Runs a UI scene through two routes: pointer presses queued on the backend and handled by running
// frames, and direct calls on events(), buttons and dropdowns. Listeners write into counters or
// lists, which the tests compare with what should have been notified. Positions are the lower-left
// corner of an element on a 1080 × 1920 canvas with y upwards. Several tests reuse one control for
// a series of steps, so a step often depends on the state the step before it left.
class EventSystemTest : public UiTest {};

// Each point but the last is the middle of one image, so each image is tested for one reason:
// (250, 250) hits Panel, (650, 50) an image that is no raycast target, (850, 50) an inactive
// object and (50, 850) a disabled component. Nothing lies at (1000, 1800).
TEST_F(EventSystemTest, PointerIsOverUiOnlyWhereARaycastTargetIs) {
  MakeImage("Panel", canvasObject(), {0, 0}, {500, 500});
  MakeImage("Decoration", canvasObject(), {600, 0}, {100, 100}).SetRaycastTarget(false);
  MakeImage("HiddenPanel", canvasObject(), {800, 0}, {100, 100}).gameObject().SetActive(false);
  MakeImage("DisabledImage", canvasObject(), {0, 800}, {100, 100}).SetEnabled(false);
  struct Case {
    Vector2 point;
    bool overUi;
  };
  for (const Case& c : {Case{{250, 250}, true}, Case{{650, 50}, false}, Case{{850, 50}, false}, Case{{50, 850}, false},
                        Case{{1000, 1800}, false}})
    EXPECT_EQ(events().IsPointerOverUI(c.point), c.overUi) << c.point.x << "," << c.point.y;
}

TEST_F(EventSystemTest, IsPointerOverGameObjectFollowsEachFingerAndTheMouse) {
  MakeImage("Panel", canvasObject(), {0, 0}, {500, 500});
  backend.PressPointer(0, {100, 100});   // on the panel
  backend.PressPointer(1, {900, 1500});  // on the map
  // Both presses are made before this one frame, so it must keep a separate answer for each
  // finger.
  RunFrames(1);
  EXPECT_TRUE(events().IsPointerOverGameObject(0));
  EXPECT_FALSE(events().IsPointerOverGameObject(1));
  EXPECT_FALSE(events().IsPointerOverGameObject(7));  // no such finger
  EXPECT_TRUE(events().IsPointerOverGameObject());    // the mouse follows finger 0
}

// The rectangles overlap on purpose. (60, 60) lies in Back, Child and LaterSibling: a later
// sibling beats an earlier one together with that one's children. At (350, 350) the canvas with
// order 5 beats Back, whatever the hierarchy says.
TEST_F(EventSystemTest, TopmostIsTheHighestCanvasThenTheLastDrawnInTheHierarchy) {
  auto& back = MakeImage("Back", canvasObject(), {0, 0}, {400, 400});
  auto& child = MakeImage("Child", back.gameObject(), {0, 0}, {100, 100});
  auto& laterSibling = MakeImage("LaterSibling", canvasObject(), {50, 50}, {100, 100});
  engine::Canvas& popupCanvas = MakeCanvas("PopupCanvas", 5);
  auto& popup = MakeImage("Popup", popupCanvas.gameObject(), {300, 300}, {100, 100});
  engine::Canvas& lowCanvas = MakeCanvas("LowCanvas", -1);
  MakeImage("Low", lowCanvas.gameObject(), {0, 0}, {1080, 1920});
  struct Case {
    Vector2 point;
    const engine::Graphic* expected;
  };
  for (const Case& c :
       {Case{{10, 10}, &child}, Case{{60, 60}, &laterSibling}, Case{{200, 200}, &back}, Case{{350, 350}, &popup}})
    EXPECT_EQ(events().RaycastTopmost(c.point), c.expected) << c.point.x << "," << c.point.y;
  // Only Low covers (900, 900), so a canvas with a negative order is still hit where nothing lies
  // above it.
  EXPECT_EQ(events().RaycastTopmost({900, 900})->gameObject().name(), "Low");
  // -2 puts the popup below even Low at -1, so Back becomes the topmost at (350, 350).
  popupCanvas.SetSortingOrder(-2);
  EXPECT_EQ(events().RaycastTopmost({350, 350}), &back);
  // As first sibling it is drawn before Back and Back's child, and all three cover (60, 60), so
  // Child now wins.
  laterSibling.gameObject().SetSiblingIndex(0);  // now drawn before Back
  EXPECT_EQ(events().RaycastTopmost({60, 60}), &child);
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  auto& play = MakeButton("Play", canvasObject(), {0, 0}, {200, 100});
  auto& quit = MakeButton("Quit", canvasObject(), {300, 0}, {200, 100});
  // Covers 10 to 60 on both axes and has no Button of its own. A press at (20, 20) lands on it
  // first and must still count for Play, its parent.
  auto& label = MakeImage("Label", play.gameObject(), {10, 10}, {50, 50});  // a child graphic of the button
  (void)label;
  std::vector<std::string> clicks;
  play.onClick.AddListener([&] { clicks.push_back("Play"); });
  quit.onClick.AddListener([&] { clicks.push_back("Quit"); });
  struct Case {
    const char* name;
    Vector2 down, up;
    std::vector<std::string> expected;
  };
  for (const Case& c : {Case{"on play", {100, 50}, {150, 60}, {"Play"}},
                        Case{"press on play, release on quit", {100, 50}, {400, 50}, {}},
                        Case{"press on play, release on the map", {100, 50}, {900, 1500}, {}},
                        Case{"press on the map, release on play", {900, 1500}, {100, 50}, {}},
                        Case{"on play's child graphic", {20, 20}, {30, 30}, {"Play"}},
                        Case{"on quit", {400, 50}, {410, 50}, {"Quit"}}}) {
    // The buttons and listeners serve all cases, so the clicks of the case before must go first.
    clicks.clear();
    Tap(0, c.down, c.up);
    EXPECT_EQ(clicks, c.expected) << c.name;
  }
}

// One button goes through four attempts that must not click: disabled, disabled while held, hidden
// while held, and cancelled. The tap at the end shows that none of them left it stuck.
TEST_F(EventSystemTest, NoClickOnADisabledOrHiddenButtonOrAfterACancel) {
  auto& button = MakeButton("Hint", canvasObject(), {0, 0}, {200, 100});
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });

  button.SetInteractable(false);
  Tap(0, {50, 50}, {50, 50});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button.targetGraphic()->tint(), button.colors().disabledColor);

  button.SetInteractable(true);
  backend.PressPointer(0, {50, 50});
  RunFrames(1);
  EXPECT_TRUE(button.isPressed());
  EXPECT_EQ(button.targetGraphic()->tint(), button.colors().pressedColor);
  // The press was already accepted, so checking only at press time would let this release click.
  button.SetInteractable(false);  // disabled while held
  backend.ReleasePointer(0, {50, 50});
  RunFrames(1);
  EXPECT_EQ(clicks, 0);

  button.SetInteractable(true);
  backend.PressPointer(0, {50, 50});
  RunFrames(1);
  // The release arrives while the object is inactive. Showing the button again must not revive the
  // old press, hence the check that finger 0 holds nothing.
  button.gameObject().SetActive(false);  // hidden while held
  backend.ReleasePointer(0, {50, 50});
  RunFrames(1);
  button.gameObject().SetActive(true);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(events().pressedBy(0), nullptr);

  backend.PressPointer(0, {50, 50});
  RunFrames(1);
  // A cancel ends the press without a release: no click, and the tint goes back from pressed to
  // normal.
  backend.CancelPointer(0);
  RunFrames(2);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.isPressed());
  EXPECT_EQ(button.targetGraphic()->tint(), button.colors().normalColor);

  Tap(0, {50, 50}, {50, 50});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PressFromCodeAndClickByNameHonourInteractable) {
  auto& button = MakeButton("ShareButton", canvasObject(), {0, 0}, {100, 100});
  int clicks = 0;
  const auto id = button.onClick.AddListener([&] { ++clicks; });
  EXPECT_TRUE(button.Press());
  // A path from the canvas and, further down, a bare name are both accepted. The count of 2 is one
  // click from Press and one from here.
  EXPECT_TRUE(events().Click("Canvas/ShareButton"));
  EXPECT_EQ(clicks, 2);
  button.SetInteractable(false);
  EXPECT_FALSE(button.Press());
  EXPECT_FALSE(events().Click("ShareButton"));
  EXPECT_TRUE(log.Contains("Click: button 'ShareButton' is not interactable."));
  EXPECT_FALSE(events().Click("NoSuchButton"));
  EXPECT_TRUE(log.Contains("Click: no active button named 'NoSuchButton'."));
  button.SetInteractable(true);
  EXPECT_TRUE(button.onClick.RemoveListener(id));
  // Press still returns true with no listener left: the result tells whether the button took the
  // press, not whether anyone heard it, so clicks stays at 2.
  EXPECT_TRUE(button.Press());
  EXPECT_EQ(clicks, 2);
}

// The first listener removes itself in the middle of the first Press, and the second must still be
// called in that same round. The first Press gives 1, 2 and the second Press only 2.
TEST_F(EventSystemTest, ListenersMayRemoveThemselvesWhileCalled) {
  auto& button = MakeButton("Ok", canvasObject(), {0, 0}, {100, 100});
  std::vector<int> calls;
  // Declared ahead of the lambda, which captures it by reference: the id is known only once
  // AddListener returns, and is read later, when the listener runs.
  engine::UiEvent<>::ListenerId first = 0;
  first = button.onClick.AddListener([&] {
    calls.push_back(1);
    button.onClick.RemoveListener(first);
  });
  button.onClick.AddListener([&] { calls.push_back(2); });
  button.Press();
  button.Press();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

// A dropdown with two options and a caption that shows the chosen one. The listener is attached
// last, so changes holds nothing from the setup.
class DropdownTest : public UiTest {
 protected:
  DropdownTest() {
    dropdown =
        &MakeImage("LanguageDropdown", canvasObject(), {0, 0}, {300, 80}).gameObject().AddComponent<engine::Dropdown>();
    caption =
        &MakeElement("Label", dropdown->gameObject(), {0, 0}, {300, 80}).gameObject().AddComponent<engine::Text>();
    // The caption covers the whole dropdown and is drawn over it; with raycasts off, a tap lands
    // on the dropdown's own image.
    caption->SetRaycastTarget(false);
    dropdown->AddOptions({"English", "Hindi"});
    dropdown->SetCaptionText(caption);
    dropdown->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
  }
  engine::Dropdown* dropdown = nullptr;
  engine::Text* caption = nullptr;
  std::vector<int> changes;
};

// The steps run in order on one dropdown, each from the value the last one left. Setting 5 clamps
// to 1, which is already the value, so nothing is notified; -3 clamps to 0 in the same way. The
// silent step skips the listener but still updates the caption.
TEST_F(DropdownTest, ValueChangesNotifyOnceAndOnlyWhenTheValueChanges) {
  struct Step {
    const char* name;
    int set;
    bool notify;
    int expectedValue;
    std::vector<int> expectedChanges;
    const char* expectedCaption;
  };
  for (const Step& s :
       {Step{"to Hindi", 1, true, 1, {1}, "Hindi"}, Step{"Hindi again", 1, true, 1, {}, "Hindi"},
        Step{"beyond the options clamps", 5, true, 1, {}, "Hindi"},
        Step{"silently to English", 0, false, 0, {}, "English"},
        Step{"below zero clamps to English", -3, true, 0, {}, "English"}, Step{"to Hindi", 1, true, 1, {1}, "Hindi"}}) {
    changes.clear();
    if (s.notify)
      dropdown->SetValue(s.set);
    else
      dropdown->SetValueWithoutNotify(s.set);
    EXPECT_EQ(dropdown->value(), s.expectedValue) << s.name;
    EXPECT_EQ(changes, s.expectedChanges) << s.name;
    EXPECT_EQ(caption->text(), s.expectedCaption) << s.name;
  }
}

TEST_F(DropdownTest, ClickOpensTheListAndChoosingAnOptionShutsItAndNotifies) {
  EXPECT_FALSE(dropdown->ChooseOption(1));  // the list is shut
  Tap(0, {100, 40}, {100, 40});
  EXPECT_TRUE(dropdown->IsExpanded());
  // An index past the end is refused, not clamped as in SetValue, and the list stays open for the
  // valid choice that follows.
  EXPECT_FALSE(dropdown->ChooseOption(2));  // no such option
  EXPECT_TRUE(dropdown->ChooseOption(1));
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(changes, (std::vector<int>{1}));
  Tap(0, {100, 40}, {100, 40});
  // The second tap on the dropdown shuts the list that the first one opened.
  Tap(0, {100, 40}, {100, 40});
  EXPECT_FALSE(dropdown->IsExpanded());
  dropdown->SetInteractable(false);
  Tap(0, {100, 40}, {100, 40});
  EXPECT_FALSE(dropdown->IsExpanded());
  // The value was 1, so clearing must bring it back to 0 and empty the caption, or both would
  // refer to an option that is gone.
  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(caption->text(), "");
}

}  // namespace
