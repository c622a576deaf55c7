// The open list of a dropdown takes the next press: a press on a row
// chooses that option, a press anywhere else shuts the list; either way
// the press reaches no other control and counts as over the UI until it
// ends, so the map under the list never sees it.

#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"

namespace {

using engine::Vector2;

class DropdownListTest : public UiTest {
 protected:
  DropdownListTest() {
    // The dropdown is 300 × 80 at (100, 1000): its rows are 80 high below it,
    // row 0 from y = 920 to 1000, row 1 from 840 to 920, row 2 from 760 to 840.
    dropdown = &MakeImage("LanguageDropdown", canvasObject(), {100, 1000}, {300, 80})
                    .gameObject()
                    .AddComponent<engine::Dropdown>();
    dropdown->AddOptions({"English", "Hindi", "Tamil"});
    dropdown->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
    button = &MakeButton("PlayButton", canvasObject(), {100, 700}, {300, 200});
    button->onClick.AddListener([this] { ++buttonClicks; });
  }
  void OpenList() {
    Tap(0, {250, 1040}, {250, 1040});
    ASSERT_TRUE(dropdown->IsExpanded());
  }

  engine::Dropdown* dropdown = nullptr;
  engine::Button* button = nullptr;
  std::vector<int> changes;
  int buttonClicks = 0;
};

TEST_F(DropdownListTest, RowsAreStackedBelowTheDropdownAtItsSize) {
  const struct {
    int row;
    engine::Rect expected;
  } rows[] = {{0, {100, 920, 300, 80}}, {1, {100, 840, 300, 80}}, {2, {100, 760, 300, 80}}};
  for (const auto& r : rows) {
    const engine::Rect got = dropdown->OptionRowRect(r.row);
    EXPECT_EQ(got.x, r.expected.x) << "row " << r.row;
    EXPECT_EQ(got.y, r.expected.y) << "row " << r.row;
    EXPECT_EQ(got.width, r.expected.width) << "row " << r.row;
    EXPECT_EQ(got.height, r.expected.height) << "row " << r.row;
  }
  EXPECT_EQ(dropdown->OptionRowAt({250, 880}), -1) << "a shut list has no rows";
}

TEST_F(DropdownListTest, APressOnARowChoosesItsOption) {
  const struct {
    const char* what;
    Vector2 at;
    int expectedValue;
    std::vector<int> expectedChanges;
  } cases[] = {
      {"the second row", {250, 880}, 1, {1}},
      {"the third row, near its bottom edge", {110, 761}, 2, {2}},
      {"the first row: back to English", {390, 999}, 0, {0}},
      {"the row already chosen: no change", {250, 960}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    changes.clear();
    OpenList();
    backend.PressPointer(1, c.at);
    RunFrames(1);
    EXPECT_FALSE(dropdown->IsExpanded()) << "choosing shuts the list";
    EXPECT_EQ(dropdown->value(), c.expectedValue);
    EXPECT_EQ(changes, c.expectedChanges);
    backend.ReleasePointer(1, c.at);
    RunFrames(1);
    EXPECT_FALSE(dropdown->IsExpanded()) << "the release does not open it again";
  }
}

TEST_F(DropdownListTest, APressOutsideShutsTheListAndReachesNothingElse) {
  const struct {
    const char* what;
    Vector2 at;
  } cases[] = {
      {"on the map", {800, 300}},
      {"on a button under the list's reach", {250, 720}},
      {"on the dropdown itself", {250, 1040}},
      {"just right of a row", {401, 880}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenList();
    backend.PressPointer(1, c.at);
    RunFrames(1);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(events().IsPointerOverGameObject(1)) << "the press stays the list's until it ends";
    EXPECT_EQ(events().pressedBy(1), nullptr);
    backend.ReleasePointer(1, c.at);
    RunFrames(1);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(buttonClicks, 0);
    EXPECT_TRUE(changes.empty());
  }
  // With the list shut, the same press on the map is the map's again.
  backend.PressPointer(2, {800, 300});
  RunFrames(1);
  EXPECT_FALSE(events().IsPointerOverGameObject(2));
}

TEST_F(DropdownListTest, AnOpenListCountsTheWholeScreenAsUi) {
  EXPECT_FALSE(events().IsPointerOverUI({800, 300}));
  OpenList();
  EXPECT_TRUE(events().IsPointerOverUI({800, 300}));
  EXPECT_TRUE(events().AnyListOpen());
  dropdown->gameObject().SetActive(false);
  EXPECT_FALSE(events().AnyListOpen()) << "a hidden dropdown's list goes with it";
  EXPECT_FALSE(events().IsPointerOverUI({800, 300}));
}

TEST_F(DropdownListTest, AListThatTurnedUninteractableOnlyShuts) {
  OpenList();
  dropdown->SetInteractable(false);
  backend.PressPointer(1, {250, 880});
  RunFrames(1);
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_TRUE(changes.empty());
}

}  // namespace
