// The map's reaction to the puzzle: the state regions turn black at a start
// and get their colour and sorting layer back at the end; the circle hides
// off the map and pops up at the offered piece's place.

#include "PuzzleBehaviourFixture.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/CircleHighlighter.h"
#include "puzzle/State.h"

namespace {

// One region with a colour that is not black, so that blackening and restoring can be told apart.
// A frame runs after the component is added and before a test raises its first event.
class MapRegionsTest : public PuzzleBehaviourTest {
 protected:
  void SetUp() override {
    PuzzleBehaviourTest::SetUp();
    engine::GameObject& region = scene->CreateGameObject("Kerala");
    renderer = &region.AddComponent<engine::SpriteRenderer>();
    renderer->SetColor(kFill);
    renderer->SetSortingLayerName("States");
    state = &region.AddComponent<State>();
    RunFrames(1);
  }
  static constexpr engine::Color kFill{0.4f, 0.7f, 0.3f, 1};
  engine::SpriteRenderer* renderer = nullptr;
  State* state = nullptr;
};

TEST_F(MapRegionsTest, AStartTurnsTheRegionBlackAndTheEndGivesItsColourBack) {
  GameEvents::Raise(GameEvents::PuzzleGameStarted{});
  EXPECT_EQ(renderer->color(), (engine::Color{0, 0, 0, 125}));
  GameEvents::Raise(GameEvents::PuzzleGameEnded{});
  EXPECT_EQ(renderer->color(), kFill);
}

// The layer changes while the puzzle runs, as it does when a dragged piece highlights the region.
// The end has to undo that as well as the black.
TEST_F(MapRegionsTest, TheEndPutsTheRegionBackOnTheStatesLayerWhereverItWas) {
  GameEvents::Raise(GameEvents::PuzzleGameStarted{});
  renderer->SetSortingLayerName("Highlighted");
  GameEvents::Raise(GameEvents::PuzzleGameEnded{});
  EXPECT_EQ(renderer->sortingLayerName(), "States");
  EXPECT_EQ(renderer->color(), kFill);
}

// At the second start the region is already black. If that start saved the current colour again,
// the end would restore black instead of kFill.
TEST_F(MapRegionsTest, ASecondStartWithoutAnEndKeepsTheColourOfBeforeThePuzzle) {
  GameEvents::Raise(GameEvents::PuzzleGameStarted{});
  GameEvents::Raise(GameEvents::PuzzleGameStarted{});
  GameEvents::Raise(GameEvents::PuzzleGameEnded{});
  EXPECT_EQ(renderer->color(), kFill);
  // An end with no puzzle running leaves the colour alone.
  renderer->SetColor({0.1f, 0.2f, 0.3f, 1});
  // If the end reapplied the saved colour without a running puzzle, the region would turn back to
  // kFill here.
  GameEvents::Raise(GameEvents::PuzzleGameEnded{});
  EXPECT_EQ(renderer->color(), (engine::Color{0.1f, 0.2f, 0.3f, 1}));
}

// The component is disabled after it has been through a frame enabled, so this covers a region
// that drops out later, not one that never took part.
TEST_F(MapRegionsTest, ADisabledRegionIgnoresThePuzzle) {
  state->SetEnabled(false);
  GameEvents::Raise(GameEvents::PuzzleGameStarted{});
  EXPECT_EQ(renderer->color(), kFill);
}

class CircleHighlighterTest : public PuzzleBehaviourTest {
 protected:
  void SetUp() override {
    PuzzleBehaviourTest::SetUp();
    engine::GameObject& parent = scene->CreateGameObject("PuzzlePieces");
    // The parent sits away from the origin so that local and world positions differ. The circle's
    // local (40, 65) becomes world (40 - 34, 65 - 79) = (6, -14).
    parent.transform().SetLocalPosition({-34, -79, 0});
    engine::GameObject& object = parent.CreateChild("CircleHighlighter");
    circle = &object.AddComponent<CircleHighlighter>();
    RunFrames(1);
  }
  engine::Transform& Circle() const { return circle->transform(); }
  CircleHighlighter* circle = nullptr;
};

TEST_F(CircleHighlighterTest, AnOfferShowsTheCircleAtThePiecesPlaceAndPopsIt) {
  OfferPiece("Kerala");
  EXPECT_TRUE(circle->isVisible());
  EXPECT_EQ(Circle().localPosition(), (engine::Vector3{40, 65, 0}));
  EXPECT_EQ(Circle().position(), (engine::Vector3{6, -14, 0}));
  EXPECT_TRUE(log.HasLine("CircleHighlighter:PuzzleShowNextPieceListener:Kerala"));
  EXPECT_TRUE(log.HasLine("CircleHighlighter:ShowSelf:CircleHighlighter"));
  // The pop is sampled twice: still close to zero after 0.1 s, and at exactly full size 2.2 s
  // after the offer.
  RunSeconds(0.1f);
  EXPECT_NEAR(Circle().localScale().x, 0, 0.02f);
  RunSeconds(2.1f);
  EXPECT_FLOAT_EQ(Circle().localScale().x, 1);
  EXPECT_FLOAT_EQ(Circle().localScale().y, 1);
}

TEST_F(CircleHighlighterTest, AStartAndAnEndHideTheCircleOffTheMap) {
  const struct {
    void (*raise)();
    const char* line;
  } cases[] = {
      {[] { GameEvents::Raise(GameEvents::PuzzleGameStarted{}); }, "CircleHighlighter:PuzzleGameStartedListener"},
      {[] { GameEvents::Raise(GameEvents::PuzzleGameEnded{}); }, "CircleHighlighter:PuzzleGameEndedListener"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Each case begins with an offer. Without it the second case would find the circle already
    // hidden by the first and prove nothing.
    OfferPiece("Assam");
    c.raise();
    EXPECT_FALSE(circle->isVisible());
    // The hiding place is a world position. Under this parent it corresponds to local (834, 79,
    // 0), so setting (800, 0, 0) as the local position would fail here.
    EXPECT_EQ(Circle().position(), (engine::Vector3{800, 0, 0}));
    EXPECT_TRUE(log.HasLine(c.line));
    EXPECT_TRUE(log.HasLine("CircleHighlighter:HideSelf:(800, 0, 0)"));
  }
}

// The second offer comes when the scale is already above 0.5. Being near zero 0.1 s later shows
// that the pop began again from the start and did not carry on from where it was.
TEST_F(CircleHighlighterTest, ANewOfferRestartsThePop) {
  OfferPiece("Assam");
  RunSeconds(1.0f);
  ASSERT_GT(Circle().localScale().x, 0.5f);
  OfferPiece("Bihar");
  RunSeconds(0.1f);
  EXPECT_NEAR(Circle().localScale().x, 0, 0.02f);
  RunSeconds(2.1f);
  EXPECT_FLOAT_EQ(Circle().localScale().x, 1);
}

TEST_F(CircleHighlighterTest, ItListensFromItsCreationUntilItIsDisabled) {
  circle->gameObject().SetActive(false);
  OfferPiece("Assam");
  EXPECT_FALSE(circle->isVisible());
  // No frame runs between reactivating the object and the next offer, so listening has to resume
  // within SetActive itself.
  circle->gameObject().SetActive(true);
  OfferPiece("Assam");
  EXPECT_TRUE(circle->isVisible());
}

}  // namespace
