// Dragging the puzzle's pieces on the real map: the snap onto the piece's
// own state, drops anywhere else, the highlight of the state under the
// finger, and the touches a piece ignores.

#include "PuzzleFlowFixture.h"

namespace {

using Event = EventManager::_events;

class PuzzlePiecesTest : public PuzzleFlowTest {
 protected:
  void SetUp() override {
    PuzzleFlowTest::SetUp();
    StartOnModeSelection();
    StartPuzzle();
    Record({Event::PUZZLE_PIECE_OBJECT_PICKED, Event::PUZZLE_PIECE_DROPPED_AT_CORRECT_ANSWER,
            Event::PUZZLE_PIECE_OBJECT_RELEASED, Event::PUZZLE_SHOW_NEXT_PIECE});
  }
};

TEST_F(PuzzlePiecesTest, OnlyTheOfferedPieceIsOnTheMap) {
  const PuzzleObjects& offered = Offered();
  EXPECT_EQ(offered.transform().localPosition(), (engine::Vector3{40, 65, 0}));
  EXPECT_EQ(offered.gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder(), 1);
  for (const std::string& name : Puzzle::getInstance().alphabeticList()) {
    if (name == offered.gameObject().name()) continue;
    EXPECT_FALSE(PieceNamed(name).mIsVisible) << name;
    EXPECT_EQ(PieceNamed(name).transform().position(), (engine::Vector3{800, 0, 0})) << name;
  }
}

TEST_F(PuzzlePiecesTest, ADropOnItsOwnStateSnapsAndLocksItAndTheNextPieceIsOffered) {
  PuzzleObjects& piece = Offered();
  const std::string name = PlaceOffered();
  EXPECT_TRUE(piece.mIsLocked);
  EXPECT_TRUE(piece.mIsVisible);
  EXPECT_NEAR(piece.transform().position().x, Region(name).transform().position().x, 1e-4f);
  EXPECT_NEAR(piece.transform().position().y, Region(name).transform().position().y, 1e-4f);
  EXPECT_EQ(piece.gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder(), 0);
  // The controller offers the next piece from inside the drop event (before
  // the journal's own listener of the drop hears it), and the release comes last.
  ASSERT_EQ(EventsHeard(),
            (std::vector<Event>{Event::PUZZLE_PIECE_OBJECT_PICKED, Event::PUZZLE_SHOW_NEXT_PIECE,
                                Event::PUZZLE_PIECE_DROPPED_AT_CORRECT_ANSWER, Event::PUZZLE_PIECE_OBJECT_RELEASED}));
  EXPECT_EQ(mJournal[2].paramStr, name);
  EXPECT_FALSE(mJournal[0].hadPayload);
  EXPECT_FALSE(mJournal[3].hadPayload);
  EXPECT_NE(Offered().gameObject().name(), name);
  EXPECT_EQ(mJournal[1].paramStr, Offered().gameObject().name());
  EXPECT_TRUE(log.HasLine("OnPuzzlePieceDroppedAtCorrAns"));
  EXPECT_EQ(RegionRenderer(name).sortingLayerName(), "States");
  EXPECT_FALSE(Find("AudioManager")->GetComponent<AudioManager>()->isPlaying(PuzzleObjects::kWrongDropSound));
}

// Another state, the open sea, or the very edge of the screen where the
// piece would hang half off it: the piece goes back to where it waits for
// the player, and the wrong-drop sound says it did not fit.
TEST_F(PuzzlePiecesTest, ADropElsewhereSendsThePieceBackToItsWaitingPlaceWithASound) {
  PuzzleObjects& piece = Offered();
  const std::string name = piece.gameObject().name();
  const std::string other = OtherState(name);
  const engine::Vector3 waiting = piece.transform().position();
  AudioManager& sounds = *Find("AudioManager")->GetComponent<AudioManager>();
  for (const engine::Vector2 target : {ScreenPoint(Region(other)), SeaPoint(), engine::Vector2{2, 960}}) {
    SCOPED_TRACE(testing::Message() << target.x << "," << target.y);
    sounds.Stop(PuzzleObjects::kWrongDropSound);
    mJournal.clear();
    Drag(ScreenPoint(piece.gameObject()), target);
    EXPECT_EQ(EventsHeard(),
              (std::vector<Event>{Event::PUZZLE_PIECE_OBJECT_PICKED, Event::PUZZLE_PIECE_OBJECT_RELEASED}));
    EXPECT_FALSE(piece.mIsLocked);
    EXPECT_TRUE(piece.mIsVisible);
    EXPECT_EQ(piece.transform().position(), waiting);
    EXPECT_TRUE(sounds.isPlaying(PuzzleObjects::kWrongDropSound));
    EXPECT_EQ(RegionRenderer(other).sortingLayerName(), "States");
  }
  // It can be picked up again from there and placed.
  mJournal.clear();
  Drag(ScreenPoint(piece.gameObject()), ScreenPoint(Region(name)));
  EXPECT_TRUE(piece.mIsLocked);
}

TEST_F(PuzzlePiecesTest, TheDropTestUsesTheLastMovedPositionNotWhereTheFingerLifts) {
  PuzzleObjects& piece = Offered();
  const std::string name = piece.gameObject().name();
  // Over its own state, then moved out to sea and lifted there: not placed.
  Press(ScreenPoint(piece.gameObject()));
  MoveTo(ScreenPoint(Region(name)));
  MoveTo(SeaPoint());
  Release();
  EXPECT_FALSE(piece.mIsLocked);
  // Moved last over its own state and lifted out at sea with no move there: placed.
  Press(ScreenPoint(piece.gameObject()));
  MoveTo(ScreenPoint(Region(name)));
  ReleaseAt(SeaPoint());
  EXPECT_TRUE(piece.mIsLocked);
}

TEST_F(PuzzlePiecesTest, APlacedPieceCannotBePickedAgain) {
  PuzzleObjects& piece = Offered();
  const std::string name = PlaceOffered();
  const engine::Vector3 placedAt = piece.transform().position();
  mJournal.clear();
  Drag(ScreenPoint(Region(name)), SeaPoint());
  EXPECT_EQ(TimesOf(Event::PUZZLE_PIECE_OBJECT_PICKED), 0);
  EXPECT_EQ(piece.transform().position(), placedAt);
}

TEST_F(PuzzlePiecesTest, TwoFingersAreIgnoredAndAHeldPieceStaysHeld) {
  PuzzleObjects& piece = Offered();
  const engine::Vector3 before = piece.transform().position();
  Press(ScreenPoint(piece.gameObject()));
  ASSERT_TRUE(piece.isTouching);
  mBackend.PressPointer(1, {100, 1500});
  RunFrames(1);
  MoveTo(SeaPoint());
  EXPECT_EQ(piece.transform().position(), before);
  EXPECT_TRUE(piece.isTouching);
  // Both fingers lift together: the release is never seen.
  mBackend.ReleasePointer(1, {100, 1500});
  mBackend.ReleasePointer(kFinger, mFingerAt);
  RunFrames(2);
  EXPECT_TRUE(piece.isTouching);
  EXPECT_EQ(TimesOf(Event::PUZZLE_PIECE_OBJECT_RELEASED), 0);
  // The next single touch, wherever it begins, drags the piece and drops it.
  Drag(SeaPoint(), ScreenPoint(Region(piece.gameObject().name())));
  EXPECT_TRUE(piece.mIsLocked);
  EXPECT_EQ(TimesOf(Event::PUZZLE_PIECE_OBJECT_RELEASED), 1);
}

TEST_F(PuzzlePiecesTest, OnlyTheStateUnderTheFingerIsHighlighted) {
  PuzzleObjects& piece = Offered();
  const std::string first = OtherState(piece.gameObject().name());
  const std::string second = OtherState(piece.gameObject().name(), first);
  Press(ScreenPoint(piece.gameObject()));
  MoveTo(ScreenPoint(Region(first)));
  EXPECT_EQ(RegionRenderer(first).sortingLayerName(), "Highlighted");
  EXPECT_EQ(RegionRenderer(first).color().a, 0);
  // Held still for many frames: still highlighted.
  RunFrames(30);
  EXPECT_EQ(RegionRenderer(first).sortingLayerName(), "Highlighted");
  MoveTo(ScreenPoint(Region(second)));
  EXPECT_EQ(RegionRenderer(first).sortingLayerName(), "States");
  EXPECT_EQ(RegionRenderer(first).color(), (engine::Color{0, 0, 0, 255}));
  EXPECT_EQ(RegionRenderer(second).sortingLayerName(), "Highlighted");
  MoveTo(SeaPoint());
  EXPECT_EQ(RegionRenderer(second).sortingLayerName(), "States");
  EXPECT_EQ(RegionRenderer(second).color(), (engine::Color{0, 0, 0, 255}));
  Release();
}

TEST_F(PuzzlePiecesTest, AnOfferOfAnotherPieceLeavesThisOneWhereItIs) {
  PuzzleObjects& piece = Offered();
  const std::string other = OtherState(piece.gameObject().name());
  GameEvents::Raise(GameEvents::PuzzleShowNextPiece{other});
  EXPECT_TRUE(piece.mIsVisible);
  EXPECT_EQ(piece.transform().localPosition(), (engine::Vector3{40, 65, 0}));
  EXPECT_TRUE(PieceNamed(other).mIsVisible);
}

TEST_F(PuzzlePiecesTest, EndingThePuzzleWhileAPieceIsHeldEndsTheDrag) {
  PuzzleObjects& piece = Offered();
  const std::string other = OtherState(piece.gameObject().name());
  Press(ScreenPoint(piece.gameObject()));
  MoveTo(ScreenPoint(Region(other)));
  ASSERT_EQ(RegionRenderer(other).sortingLayerName(), "Highlighted");
  mJournal.clear();
  Hub().PuzzleUIPanel_EndGameBtn_Clicked();
  EXPECT_FALSE(piece.isTouching);
  EXPECT_FALSE(piece.mIsVisible);
  EXPECT_EQ(TimesOf(Event::PUZZLE_PIECE_OBJECT_RELEASED), 1);
  EXPECT_EQ(RegionRenderer(other).sortingLayerName(), "States");
  mBackend.ReleasePointer(kFinger, mFingerAt);
  RunFrames(1);
  EXPECT_EQ(TimesOf(Event::PUZZLE_PIECE_OBJECT_RELEASED), 1);
}

}  // namespace
