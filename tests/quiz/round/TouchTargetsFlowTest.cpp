// Every place a question asks for can be touched and read, on the game
// screen of a round: at some zoom the player can reach, a 44 x 44 point
// square of the screen (132 x 132 pixels of the 1080 x 1920 phone screen at
// 3 pixels a point) picks the place wherever the finger lands in it, and the
// place's name shows on screen, clear of the interface. Touch halos of small
// places never take a finger plainly on a neighbour.

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "QuizRoundFixture.h"
#include "quiz/MapLabel.h"
#include "camera/PanAndZoomDetailed.h"
#include "content/QuestionFile.h"
#include "engine/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "quiz/PlacePicker.h"
#include "quiz/TouchHalo.h"
#include "shell/GameController.h"

namespace {

constexpr float kTargetPixels = TouchHalo::kTargetPoints * TouchHalo::kPixelsPerPoint;  // 132
constexpr int kSamplesPerSide = 9;  // the target is checked on a 9 x 9 grid, edges included
constexpr int kAimGrid = 32;        // middles of targets tried across a place and its halo

struct Answer {
  Question::Label label;
  std::string name;
  bool operator<(const Answer& o) const { return std::pair(label, name) < std::pair(o.label, o.name); }
};

const char* LayerOf(Question::Label label) {
  switch (label) {
    case Question::Label::NONE:
      return "mStates";
    case Question::Label::NATIONAL_PARKS:
      return "mNationalParks";
    case Question::Label::RIVER_NAMES:
      return "mRivers";
    case Question::Label::CITY_NAMES:
      return "mCities";
    case Question::Label::MOUNTAIN_NAMES:
      return "mMountains";
    default:
      return nullptr;
  }
}

class TouchTargetsTest : public QuizRoundTest {
 protected:
  void SetUp() override {
    QuizRoundTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartOnMainMenu());
    ASSERT_NO_FATAL_FAILURE(StartRound());
    LetTheScreensRest();
    RunFrames(kFramesPerSecond);  // the first question's glide to the whole map
  }
  engine::Camera& Camera() { return *engine::Camera::main(); }

  // Every (kind, answer) the packaged English bank asks for on the map.
  static std::set<Answer> BankAnswers() {
    std::set<Answer> answers;
    const std::optional<std::string> text = engine::Resources::LoadText("quizData");
    if (!text) return answers;
    for (const QuizData& quiz : QuestionFile::Parse(*text).mAllQuizData)
      if (LayerOf(quiz.mQuestion.mLabel)) answers.insert({quiz.mQuestion.mLabel, quiz.mAnswer.mAnswerText});
    return answers;
  }

  // The place of the answer on the map, its layer shown as a question of its
  // kind shows it (cities and peaks: the marker the game puts down for it).
  engine::GameObject* ShowPlace(const Answer& answer) {
    engine::GameObject* layer = Find("Map")->FindChild(LayerOf(answer.label));
    if (!layer) return nullptr;
    layer->SetActive(true);
    if (answer.label == Question::Label::CITY_NAMES) Hub().ShowCities(answer.name, 10);
    if (answer.label == Question::Label::MOUNTAIN_NAMES) Hub().ShowMountains(answer.name, 10);
    // The place the game would take for the answer: the one whose shown name it is.
    for (engine::Collider2D* collider : layer->GetComponentsInChildren<engine::Collider2D>()) {
      engine::GameObject& place = collider->gameObject();
      if (place.activeInHierarchy() && GameController::IsSelectableForLabel(place.tag(), answer.label) &&
          Hub().getLocaleSpecificTranslation(place.name()) == answer.name)
        return &place;
    }
    return nullptr;
  }

  // Where a finger might aim: the place's name, the middle of every piece of
  // its shape, points of its outline (a river's banks) and a grid over it,
  // world units.
  static std::vector<engine::Vector2> AimPoints(const engine::GameObject& place) {
    std::vector<engine::Vector2> aims;
    if (const engine::GameObject* label = place.FindChild("Label"))
      aims.push_back(engine::Vector2(label->transform().position()));
    if (const auto* collider = place.GetComponent<engine::Collider2D>()) {
      // Over the place and its halo: a small place may offer its square beside it.
      const auto* halo = place.GetComponent<TouchHalo>();
      const float reach = halo ? halo->reach() : 0;
      const engine::Rect shape = collider->bounds();
      const engine::Rect box{shape.xMin() - reach, shape.yMin() - reach, shape.width + 2 * reach,
                             shape.height + 2 * reach};
      for (int i = 1; i < kAimGrid; ++i)
        for (int j = 1; j < kAimGrid; ++j) {
          const engine::Vector2 at{box.xMin() + box.width * static_cast<float>(i) / kAimGrid,
                                   box.yMin() + box.height * static_cast<float>(j) / kAimGrid};
          if (collider->OverlapPoint(at) || (halo && halo->Reaches(at))) aims.push_back(at);
        }
    }
    if (const auto* circle = place.GetComponent<engine::CircleCollider2D>()) {
      aims.push_back(engine::Vector2(place.transform().position()) + circle->offset());
    } else if (const auto* shape = place.GetComponent<engine::PolygonCollider2D>()) {
      const engine::Affine2D toWorld = place.transform().LocalToWorld();
      for (int path = 0; path < shape->pathCount(); ++path) {
        const std::vector<engine::Vector2>& points = shape->GetPath(path);
        engine::Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
        for (size_t i = 0; i < points.size(); ++i) {
          const engine::Vector2 world(toWorld.Apply({points[i].x, points[i].y, 0}));
          low = {std::min(low.x, world.x), std::min(low.y, world.y)};
          high = {std::max(high.x, world.x), std::max(high.y, world.y)};
          if (i % 4 == 0) aims.push_back(world);
        }
        if (!points.empty()) aims.push_back((low + high) / 2);
      }
    }
    return aims;
  }

  // Whether, at the closest zoom centred on `aim`, every finger position of
  // the 44 point square around it picks `place`.
  bool SquarePicks(const engine::GameObject& place, Question::Label label, engine::Vector2 aim) {
    Camera().SetOrthographicSize(PanAndZoomDetailed::kMinOrthoSize);
    const float z = Camera().transform().position().z;
    Camera().transform().SetPosition({aim.x, aim.y, z});
    const engine::Vector3 centre = Camera().WorldToScreenPoint({aim.x, aim.y, 0});
    const auto selectable = [label](const engine::GameObject& o) {
      return GameController::IsSelectableForLabel(o.tag(), label);
    };
    for (int i = 0; i < kSamplesPerSide; ++i)
      for (int j = 0; j < kSamplesPerSide; ++j) {
        const float dx = (static_cast<float>(i) / (kSamplesPerSide - 1) - 0.5f) * kTargetPixels;
        const float dy = (static_cast<float>(j) / (kSamplesPerSide - 1) - 0.5f) * kTargetPixels;
        const engine::Vector3 world = Camera().ScreenToWorldPoint({centre.x + dx, centre.y + dy, 0});
        const engine::RaycastHit2D hit = quiz::PlaceUnderFinger({world.x, world.y}, selectable);
        if (!hit || &hit.collider->gameObject() != &place) return false;
      }
    return true;
  }

  // Whether the place's name shows, wholly on screen, at some zoom from the
  // closest to the widest with the camera over its label.
  bool NameShowsAtSomeZoom(const engine::GameObject& place) {
    const engine::GameObject* labelObject = place.FindChild("Label");
    const app::MapLabel* label = labelObject ? labelObject->GetComponent<app::MapLabel>() : nullptr;
    if (!label) return false;
    const auto* pan = Camera().gameObject().GetComponent<PanAndZoomDetailed>();
    const float widest = pan ? pan->widestOrthoSize() : PanAndZoomDetailed::kMaxOrthoSize;
    const engine::Vector2 screen = Camera().pixelSize();
    for (float size = PanAndZoomDetailed::kMinOrthoSize; size <= widest * 1.001f; size *= 1.25f) {
      Camera().SetOrthographicSize(size);
      const engine::Vector3 at = labelObject->transform().position();
      Camera().transform().SetPosition({at.x, at.y, Camera().transform().position().z});
      RunFrames(1);
      const engine::Rect box = label->ScreenBoxPixels();
      if (label->isVisible() && box.xMin() >= 0 && box.yMin() >= 0 && box.xMax() <= screen.x && box.yMax() <= screen.y)
        return true;
    }
    return false;
  }
};

TEST_F(TouchTargetsTest, EveryAnswerHasAFingerSizedTargetAndANameAtSomeZoom) {
  const std::set<Answer> answers = BankAnswers();
  ASSERT_FALSE(answers.empty());
  for (const Answer& answer : answers) {
    SCOPED_TRACE(answer.name);
    engine::GameObject* place = ShowPlace(answer);
    ASSERT_NE(place, nullptr) << "no place on the map for " << answer.name;
    bool touchable = false;
    for (const engine::Vector2& aim : AimPoints(*place))
      if ((touchable = SquarePicks(*place, answer.label, aim))) break;
    EXPECT_TRUE(touchable) << answer.name << " has no 44 x 44 point target at the closest zoom";
    EXPECT_TRUE(NameShowsAtSomeZoom(*place)) << answer.name << " never shows its name";
    Hub().HideAllMapLabels();
    Find("Map")->FindChild("mStates")->SetActive(true);
  }
}

// Around every small state, a finger just beyond the reach of its halo that
// lies on a neighbour picks that neighbour (halos are sized in world units,
// so this holds at every zoom).
TEST_F(TouchTargetsTest, AHaloNeverTakesAFingerPlainlyOnANeighbour) {
  const auto selectable = [](const engine::GameObject& o) {
    return GameController::IsSelectableForLabel(o.tag(), Question::Label::NONE);
  };
  int neighbourPoints = 0;
  for (const TouchHalo* halo : mEngine->world().FindObjectsOfType<TouchHalo>()) {
    const engine::GameObject& small = halo->gameObject();
    if (!selectable(small)) continue;
    SCOPED_TRACE(small.name());
    const auto* shape = small.GetComponent<engine::PolygonCollider2D>();
    ASSERT_NE(shape, nullptr);
    const engine::Rect box = shape->bounds();
    const engine::Vector2 middle = box.center();
    const float outer = std::max(box.width, box.height) / 2 + 3 * halo->reach();
    for (int step = 0; step < 72; ++step) {
      const float angle = static_cast<float>(step) * 5.0f * 3.14159265f / 180.0f;
      for (float r = 0; r <= outer; r += outer / 40) {
        const engine::Vector2 at = middle + engine::Vector2{std::cos(angle), std::sin(angle)} * r;
        if (halo->DistanceFrom(at) <= halo->reach() * 1.01f) continue;
        const std::vector<engine::Collider2D*> under = engine::Physics2D::OverlapPointAll(at);
        const auto neighbour = std::find_if(under.begin(), under.end(), [&](const engine::Collider2D* c) {
          return selectable(c->gameObject()) && &c->gameObject() != &small;
        });
        if (neighbour == under.end()) continue;
        // Another small place's own halo may claim the point; a large state never loses it.
        bool inOtherHalo = false;
        for (const TouchHalo* other : mEngine->world().FindObjectsOfType<TouchHalo>())
          if (other != halo && selectable(other->gameObject()) && other->Reaches(at)) inOtherHalo = true;
        if (inOtherHalo) continue;
        ++neighbourPoints;
        const engine::RaycastHit2D hit = quiz::PlaceUnderFinger(at, selectable);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject().name(), (*neighbour)->gameObject().name()) << "at " << at.x << "," << at.y;
      }
    }
  }
  // Chandigarh lies between Punjab and Haryana: some points must have been tried.
  EXPECT_GT(neighbourPoints, 0);
}

}  // namespace
