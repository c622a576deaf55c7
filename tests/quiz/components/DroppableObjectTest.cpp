// The droppable character in the real game scene: shown and hidden by the
// question's events, dragged by one finger, highlighting the place under it
// and reporting the drop on empty map, on a wrong place and on the answer.

#include <gtest/gtest.h>

#include <optional>

#include "QuizSceneFixture.h"
#include "app/scene/MapActorsBuilder.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "quiz/DroppableObject.h"
#include "shell/UnicodeToKrutidev.h"

namespace {

using E = EventManager::_events;

std::string Name(E event) { return EventManager::getEventName(event); }

// Runs against the whole quiz scene. Fingers are simulated in screen pixels, and the journal
// records the events that the character raises in answer, in order.
class DroppableObjectTest : public QuizSceneTest {
 protected:
  void SetUp() override {
    QuizSceneTest::SetUp();
    character = &Get("DroppableCharacter");
    droppable = character->GetComponent<DroppableObject>();
    ASSERT_NE(droppable, nullptr);
    answerBox = Get("Canvas/GameUIPanel/TopAnswerParchment/TopAnswerText").GetComponent<engine::Text>();
    ASSERT_NE(answerBox, nullptr);
    // A drag question is asked on the game screen: the sign-in screen that
    // the scene opens with (its skip button lies over the character's
    // resting place, and a finger on it never reaches the map) is put away.
    Get("Canvas/SigninPanel").SetActive(false);
  }

  // What the question display raises for a drag question about a state.
  void ShowDragQuestion(const std::string& answer, int animal = 1, Question::Label label = Question::Label::NONE) {
    // Two events are needed: the first shows the character with its picture, the second gives it
    // the answer and the kind of place to look for. The label NONE stands for a question about a
    // state.
    GameEvents::Raise(GameEvents::EnableDroppable{animal});
    GameEvents::Raise(GameEvents::CorrectAnswer{answer, label});
    engine.RunFrame();
  }
  // The finger works in pixels while the character rests at a world position, so the position is
  // converted through the camera's view.
  engine::Vector2 RestingPixels() const { return ScreenOf(app::kDroppableRestingPosition); }
  engine::Vector2 CharacterWorld() const { return engine::Vector2(character->transform().position()); }
  const engine::SpriteRenderer& CharacterRenderer() const { return *character->GetComponent<engine::SpriteRenderer>(); }
  engine::GameObject& State(const std::string& name) { return Get("Map/mStates/" + name); }
  // Picks the character up, carries it to `target` and lets go.
  void DragTo(engine::Vector2 target) {
    // The press is made at the resting place. It misses a character that lies elsewhere, for
    // example after a wrong drop, and such a test has to press for itself.
    Press(RestingPixels());
    MoveTo(target);
    Release(target);
  }

  // These point into the scene, which owns the objects.
  engine::GameObject* character = nullptr;
  DroppableObject* droppable = nullptr;
  engine::Text* answerBox = nullptr;
};

TEST_F(DroppableObjectTest, WaitsHiddenAtItsRestingPlace) {
  EXPECT_FALSE(droppable->isDroppableEnabled);
  EXPECT_EQ(CharacterRenderer().sprite(), nullptr);
  EXPECT_EQ(CharacterWorld(), app::kDroppableRestingPosition);
}

TEST_F(DroppableObjectTest, EveryAnimalIsShownAtTheRestingPlaceAndHiddenAgain) {
  for (int animal = 1; animal <= 6; ++animal) {
    SCOPED_TRACE(animal);
    // Moved and enlarged first, so that the checks below prove that showing the character resets
    // both its place and its scale.
    character->transform().SetPosition({0, 0, 0});
    character->transform().SetLocalScale({3, 3, 1});
    ShowDragQuestion("Kerala", animal);
    EXPECT_TRUE(droppable->isDroppableEnabled);
    EXPECT_EQ(CharacterWorld(), app::kDroppableRestingPosition);
    EXPECT_EQ(character->transform().localScale(), (engine::Vector3{1, 1, 1}));
    ASSERT_NE(CharacterRenderer().sprite(), nullptr);
    EXPECT_EQ(CharacterRenderer().sprite()->textureName(), "Sprites/Droppables/" + std::to_string(animal));
    // The picture is as tall as the touch box (2.8 world units).
    EXPECT_NEAR(CharacterRenderer().sprite()->localBounds().height, 2.8f, 1e-3f);

    GameEvents::Raise(GameEvents::HideObjects{});
    EXPECT_FALSE(droppable->isDroppableEnabled);
    EXPECT_EQ(CharacterRenderer().sprite(), nullptr);
    // Hiding also lets go of the loaded picture, not just of the one on the renderer.
    EXPECT_EQ(droppable->mSpriteResource, nullptr);
  }
}

TEST_F(DroppableObjectTest, AMissingPictureIsLoggedAndTheOldOneKept) {
  ShowDragQuestion("Kerala", 2);
  const auto before = CharacterRenderer().sprite();
  // There is no picture 99. The character keeps picture 2 and can still be dragged, so the
  // question remains playable.
  ShowDragQuestion("Kerala", 99);
  EXPECT_TRUE(log.sink().HasLine("Couldn't load character sprite"));
  EXPECT_EQ(CharacterRenderer().sprite(), before);
  EXPECT_TRUE(droppable->isDroppableEnabled);
}

TEST_F(DroppableObjectTest, TheAnswerAndLabelComeWithCorrectAnswer) {
  // Raised without EnableDroppable: the answer is taken in even while the character is hidden.
  GameEvents::Raise(GameEvents::CorrectAnswer{"Yamuna River", Question::Label::RIVER_NAMES});
  EXPECT_EQ(droppable->mCorrectAnswer, "Yamuna River");
  EXPECT_EQ(droppable->mAnswerLabel, Question::Label::RIVER_NAMES);
  EXPECT_TRUE(log.sink().HasLine("DroppableObject:saveCorrectAnswer:Yamuna River"));
  // A missing payload changes nothing.
  RaiseWithoutPayload(E::CORRECT_ANSWER);
  EXPECT_EQ(droppable->mCorrectAnswer, "Yamuna River");
}

TEST_F(DroppableObjectTest, WhileHiddenItTakesNoTouches) {
  // The character knows the answer but has not been shown. The drag would otherwise be a correct
  // drop, yet not even a release is reported.
  GameEvents::Raise(GameEvents::CorrectAnswer{"Kerala", Question::Label::NONE});
  DragTo(ScreenOf(Region("Kerala").labelAnchor));
  EXPECT_TRUE(journal->entries.empty());
  EXPECT_EQ(CharacterWorld(), app::kDroppableRestingPosition);
}

TEST_F(DroppableObjectTest, HighlightsTheStateUnderItWhileDraggedAndRestoresItOverTheSea) {
  ShowDragQuestion("Kerala");
  engine::GameObject& karnataka = State("Karnataka");
  const auto* renderer = karnataka.GetComponent<engine::Renderer>();
  // Scale and colour are copied before the drag, since the highlight changes the object in place
  // and they are what it must return to.
  const engine::Vector3 scale = karnataka.transform().localScale();
  const engine::Color colour = renderer->color();

  Press(RestingPixels());
  // Picking up reports one event; dragging and highlighting add none to the journal until the
  // finger lifts.
  EXPECT_EQ(journal->Names(), (std::vector<std::string>{Name(E::DROPPABLE_OBJECT_PICKED)}));
  MoveTo(ScreenOf(Region("Karnataka").labelAnchor));
  // The position has gone from world to pixels and back, so it is compared with a small tolerance.
  EXPECT_NEAR(CharacterWorld().x, Region("Karnataka").labelAnchor.x, 1e-3f);
  EXPECT_NEAR(CharacterWorld().y, Region("Karnataka").labelAnchor.y, 1e-3f);
  EXPECT_EQ(renderer->sortingLayerName(), "Highlighted");
  // The highlight adds 0.5 to the x and y scale and leaves z as it was. Putting the place back
  // must give exactly the old scale, or it would grow a little with every visit.
  EXPECT_EQ(karnataka.transform().localScale(), (scale + engine::Vector3{0.5f, 0.5f, 0}));
  EXPECT_EQ(answerBox->text(), "Karnataka");

  MoveTo(RestingPixels());  // back over the sea: only the character is hit
  EXPECT_EQ(renderer->sortingLayerName(), "States");
  EXPECT_EQ(karnataka.transform().localScale(), scale);
  EXPECT_EQ(renderer->color(), colour);
  EXPECT_EQ(answerBox->text(), "");
}

TEST_F(DroppableObjectTest, MovingFromOneStateToAnotherMovesTheHighlight) {
  ShowDragQuestion("Kerala");
  Press(RestingPixels());
  MoveTo(ScreenOf(Region("Karnataka").labelAnchor));
  // The finger goes straight from one state to the other, with no stop over the sea. The first
  // must be restored even so, leaving only one place highlighted.
  MoveTo(ScreenOf(Region("Kerala").labelAnchor));
  EXPECT_EQ(State("Karnataka").GetComponent<engine::Renderer>()->sortingLayerName(), "States");
  EXPECT_EQ(State("Kerala").GetComponent<engine::Renderer>()->sortingLayerName(), "Highlighted");
  EXPECT_EQ(answerBox->text(), "Kerala");
}

// One drop and what must follow from it: the exact list of events in order, and whether the
// character is still on show. The label becomes part of the test's name, so it has to be letters,
// digits or underscores.
struct DropCase {
  const char* label;
  const char* target;  // a state's name, or "" for the sea beside the resting place
  std::vector<std::string> events;
  bool stillShown;
};

class DropOutcomeTest : public DroppableObjectTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropOutcomeTest, ReportsTheDropAndRestoresThePlace) {
  const DropCase& c = GetParam();
  ShowDragQuestion("Kerala");
  const std::string target = c.target;
  // The sea target lies 1.5 units to the left of the resting place, so the character really moves
  // before it is let go.
  const engine::Vector2 world =
      target.empty() ? app::kDroppableRestingPosition + engine::Vector2{-1.5f, 0} : Region(target).labelAnchor;
  engine::GameObject* place = target.empty() ? nullptr : &State(target);
  const engine::Vector3 scale = place ? place->transform().localScale() : engine::Vector3{};

  DragTo(ScreenOf(world));

  // The verdict, if there is one, comes between the pick and the release. A drop on the sea has no
  // verdict and gives just those two.
  EXPECT_EQ(journal->Names(), c.events);
  EXPECT_EQ(droppable->isDroppableEnabled, c.stillShown);
  EXPECT_FALSE(droppable->isTouching);
  if (place) {
    EXPECT_EQ(place->GetComponent<engine::Renderer>()->sortingLayerName(), "States");
    EXPECT_EQ(place->transform().localScale(), scale);
  }
  if (c.stillShown) {
    // A wrong or empty drop leaves the character where it was let go.
    EXPECT_NEAR(CharacterWorld().x, world.x, 1e-3f);
    EXPECT_NE(CharacterRenderer().sprite(), nullptr);
  } else {
    // A correct drop hides the character and sends it back to its resting place, ready for the
    // next question.
    EXPECT_EQ(CharacterWorld(), app::kDroppableRestingPosition);
    EXPECT_EQ(CharacterRenderer().sprite(), nullptr);
    // Entry 0 is the pick, so entry 1 is the correct drop, which carries the answer.
    EXPECT_EQ(journal->entries[1].answer, "Kerala");
  }
  if (target.empty()) {
    EXPECT_EQ(answerBox->text(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropOutcomeTest,
    ::testing::Values(
        DropCase{"EmptyMap", "", {Name(E::DROPPABLE_OBJECT_PICKED), Name(E::DROPPABLE_OBJECT_RELEASED)}, true},
        DropCase{"WrongState",
                 "Tamil Nadu",
                 {Name(E::DROPPABLE_OBJECT_PICKED), Name(E::DROPPABLE_DROPPED_AT_WRONG_ANSWER),
                  Name(E::DROPPABLE_OBJECT_RELEASED)},
                 true},
        DropCase{"TheAnswer",
                 "Kerala",
                 {Name(E::DROPPABLE_OBJECT_PICKED), Name(E::DROPPABLE_DROPPED_AT_CORRECT_ANSWER),
                  Name(E::DROPPABLE_OBJECT_RELEASED)},
                 false}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return info.param.label; });

// Dropped on a river's course, the character answers that river: the
// highlight under it must not move the river out from under the finger.
TEST_F(DroppableObjectTest, ADropOnARiversCourseAnswersTheRiver) {
  // Each round asks a new question, which brings the character back to the resting place where
  // DragTo presses.
  for (const std::string river : {"Brahmaputra River", "Ganga River", "Godavari River"}) {
    SCOPED_TRACE(river);
    ShowDragQuestion(river, 1, Question::Label::RIVER_NAMES);
    Get("Map/mRivers").SetActive(true);  // as a river question shows them
    engine::GameObject& course = Get("Map/mRivers/" + river);
    const auto* collider = course.GetComponent<engine::PolygonCollider2D>();
    ASSERT_NE(collider, nullptr);
    // A point on the course toward one end, far from the river's own
    // point: just inside the bank, beside one of the outline's first points.
    const std::vector<engine::Vector2>& outline = collider->points();
    // The search below covers the first third of the outline from index 1. With 6 points that is
    // index 1 alone; with 5 the loop would not run at all.
    ASSERT_GE(outline.size(), 6u);
    std::optional<engine::Vector2> onCourse;
    for (size_t i = 1; i < outline.size() / 3 && !onCourse; ++i) {
      // Two partners are tried for each outline point: the one equally far from the end of the
      // list, then the next neighbour. With 12 points and i = 1 these are points 10 and 2.
      for (const size_t j : {outline.size() - 1 - i, i + 1}) {
        // A tenth of the way from the outline point toward its partner, which keeps the spot close
        // to the edge.
        const engine::Vector2 local = outline[i] * 0.9f + outline[j] * 0.1f;
        const engine::Vector3 world = course.transform().TransformPoint({local.x, local.y, 0});
        // In a bend the line between two outline points can run outside the river, so a spot
        // counts only if the collider itself contains it. The collider is asked in world
        // coordinates, hence the conversion from local ones.
        if (collider->OverlapPoint({world.x, world.y})) {
          onCourse = engine::Vector2{world.x, world.y};
          break;
        }
      }
    }
    ASSERT_TRUE(onCourse.has_value());
    const engine::Vector3 scale = course.transform().localScale();
    // Drops the events of the river before, so the list below holds this drag alone.
    journal->Clear();

    DragTo(ScreenOf(*onCourse));

    EXPECT_EQ(journal->Names(),
              (std::vector<std::string>{Name(E::DROPPABLE_OBJECT_PICKED), Name(E::DROPPABLE_DROPPED_AT_CORRECT_ANSWER),
                                        Name(E::DROPPABLE_OBJECT_RELEASED)}));
    EXPECT_EQ(course.transform().localScale(), scale);
  }
}

TEST_F(DroppableObjectTest, AfterAWrongDropItCanBeDraggedOnToTheAnswer) {
  ShowDragQuestion("Kerala");
  DragTo(ScreenOf(Region("Tamil Nadu").labelAnchor));
  journal->Clear();
  // The character still lies where it was dropped, so the finger goes down on Tamil Nadu and not
  // at the resting place.
  Press(ScreenOf(Region("Tamil Nadu").labelAnchor));
  MoveTo(ScreenOf(Region("Kerala").labelAnchor));
  Release(ScreenOf(Region("Kerala").labelAnchor));
  EXPECT_EQ(journal->Count(E::DROPPABLE_DROPPED_AT_CORRECT_ANSWER), 1);
}

TEST_F(DroppableObjectTest, AnsweredItTakesNoMoreTouchesUntilTheNextDragQuestion) {
  ShowDragQuestion("Kerala");
  DragTo(ScreenOf(Region("Kerala").labelAnchor));
  journal->Clear();
  // The press does land on the character, which has returned to its resting place, but it is
  // hidden and must not answer a second time.
  DragTo(ScreenOf(Region("Kerala").labelAnchor));  // where it rests unseen
  EXPECT_TRUE(journal->entries.empty());

  // A new drag question makes it react again, even with the same answer as before.
  ShowDragQuestion("Kerala", 3);
  DragTo(ScreenOf(Region("Kerala").labelAnchor));
  EXPECT_EQ(journal->Count(E::DROPPABLE_DROPPED_AT_CORRECT_ANSWER), 1);
}

TEST_F(DroppableObjectTest, ATapBesideItOnlyReportsTheRelease) {
  ShowDragQuestion("Kerala");
  const engine::Vector2 kerala = ScreenOf(Region("Kerala").labelAnchor);
  Press(kerala);
  Release(kerala);
  // The finger never touched the character, so nothing is picked and no answer is judged, though
  // the state under the finger is the right one.
  EXPECT_EQ(journal->Names(), (std::vector<std::string>{Name(E::DROPPABLE_OBJECT_RELEASED)}));
  EXPECT_EQ(CharacterWorld(), app::kDroppableRestingPosition);
}

TEST_F(DroppableObjectTest, TwoFingersAreIgnoredAndTheDragResumesWithOne) {
  ShowDragQuestion("Kerala");
  Press(RestingPixels());
  // A second finger goes down in a corner while the first still holds the character. As long as
  // both are there, moving the first has no effect.
  backend.PressPointer(1, {10, 10});
  MoveTo(ScreenOf(Region("Kerala").labelAnchor));
  EXPECT_EQ(CharacterWorld(), app::kDroppableRestingPosition);  // did not follow
  backend.ReleasePointer(1, {10, 10});
  engine.RunFrame();
  // In the frame where the second finger lifts it still counts as a touch. Its lifting must not be
  // taken for the end of the drag.
  EXPECT_EQ(journal->Count(E::DROPPABLE_OBJECT_RELEASED), 0);  // two touches in that frame
  engine.RunFrame();
  MoveTo(ScreenOf(Region("Karnataka").labelAnchor));
  // There has been no new press since the start, so a judged drop here proves that the first drag
  // was carried on.
  Release(ScreenOf(Region("Karnataka").labelAnchor));
  EXPECT_EQ(journal->Count(E::DROPPABLE_DROPPED_AT_WRONG_ANSWER), 1);
}

TEST_F(DroppableObjectTest, HiddenDuringADragItEndsTheDragAndTheHighlight) {
  ShowDragQuestion("Kerala");
  Press(RestingPixels());
  MoveTo(ScreenOf(Region("Karnataka").labelAnchor));
  journal->Clear();
  GameEvents::Raise(GameEvents::HideObjects{});
  // Hiding ends the drag by itself and reports the release at once. When the finger lifts later,
  // there is no drag left and a second release would be wrong.
  EXPECT_EQ(journal->Names(), (std::vector<std::string>{Name(E::DROPPABLE_OBJECT_RELEASED)}));
  EXPECT_EQ(State("Karnataka").GetComponent<engine::Renderer>()->sortingLayerName(), "States");
  EXPECT_EQ(CharacterWorld(), app::kDroppableRestingPosition);
  journal->Clear();
  Release(ScreenOf(Region("Karnataka").labelAnchor));
  EXPECT_TRUE(journal->entries.empty());
}

TEST_F(DroppableObjectTest, InHindiBothSidesAreComparedInTheFontForm) {
  engine::Localization::Shared().SetLanguage(engine::Localization::kHindi);
  // The question gives the answer in Unicode, while the map's label shows it in the font's codes.
  // Only when the stored answer is converted as well can the two be equal.
  ShowDragQuestion("केरल");
  const std::string krutidev = UnicodeToKrutidev::UnicodeToKrutiDev("केरल");
  EXPECT_EQ(droppable->mCorrectAnswer, krutidev);
  Press(RestingPixels());
  // The state is still looked up by its English name; just the text shown for it is in Hindi.
  MoveTo(ScreenOf(Region("Kerala").labelAnchor));
  EXPECT_EQ(answerBox->text(), krutidev);
  Release(ScreenOf(Region("Kerala").labelAnchor));
  ASSERT_EQ(journal->Count(E::DROPPABLE_DROPPED_AT_CORRECT_ANSWER), 1);
  EXPECT_EQ(journal->entries[1].answer, krutidev);
}

TEST_F(DroppableObjectTest, AnAnswerEndingInLineFeedsStillMatches) {
  // The line feeds at the end of the answer must not count in the comparison, as the place's name
  // has none.
  ShowDragQuestion("Kerala\n\n");
  DragTo(ScreenOf(Region("Kerala").labelAnchor));
  EXPECT_EQ(journal->Count(E::DROPPABLE_DROPPED_AT_CORRECT_ANSWER), 1);
}

// A place on the map, the label of a question, and whether the place may be highlighted for it.
struct LabelCase {
  const char* place;
  Question::Label label;
  bool qualifies;
};

// A place qualifies only for its own kind of question, so a character dragged for a river passes
// over the states without lighting them up. For a state the label is NONE; STATE_NAMES and
// CAPITAL_NAMES do not let it qualify.
TEST_F(DroppableObjectTest, WhatCanBeHighlightedDependsOnTheLabel) {
  const std::vector<LabelCase> cases = {
      {"Map/mStates/Kerala", Question::Label::NONE, true},
      {"Map/mStates/Kerala", Question::Label::NATIONAL_PARKS, false},
      {"Map/mStates/Kerala", Question::Label::STATE_NAMES, false},
      {"Map/mStates/Kerala", Question::Label::CAPITAL_NAMES, false},
      {"Map/mRivers/Yamuna River", Question::Label::RIVER_NAMES, true},
      {"Map/mRivers/Yamuna River", Question::Label::NONE, false},
      {"Map/mStates/Kerala", Question::Label::RIVER_NAMES, false},
      {"Map/mNationalParks/Periyar National Park", Question::Label::NATIONAL_PARKS, true},
      {"Map/mNationalParks/Periyar National Park", Question::Label::CITY_NAMES, false},
  };
  for (const LabelCase& c : cases) {
    EXPECT_EQ(DroppableObject::QualifiesForLabel(Get(c.place), c.label), c.qualifies)
        << c.place << " label " << static_cast<int>(c.label);
  }
  // The city and peak markers, whatever place they show now.
  const engine::GameObject& city = *Get("Map/mCities").GetChild(0);
  // The first child will do for both, because the answer depends on the kind of marker and not on
  // the place it currently shows.
  const engine::GameObject& peak = *Get("Map/mMountains").GetChild(0);
  EXPECT_TRUE(DroppableObject::QualifiesForLabel(city, Question::Label::CITY_NAMES));
  EXPECT_FALSE(DroppableObject::QualifiesForLabel(city, Question::Label::MOUNTAIN_NAMES));
  EXPECT_TRUE(DroppableObject::QualifiesForLabel(peak, Question::Label::MOUNTAIN_NAMES));
  EXPECT_FALSE(DroppableObject::QualifiesForLabel(peak, Question::Label::NONE));
}

}  // namespace
