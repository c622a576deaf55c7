// The behaviours of the game scene are handed their objects by the scene's
// builders, while scripts, screenshots and log lines find the same objects by
// name: every object a behaviour was handed is the one of its name, and every
// behaviour sits on the object of its name.

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "app/scene/BannerClearance.h"
#include "camera/PanAndZoomDetailed.h"
#include "core/AudioManager.h"
#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "puzzle/CircleHighlighter.h"
#include "puzzle/HelpfulHintsPanelScript.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleObjects.h"
#include "puzzle/State.h"
#include "puzzle/TimeCounter.h"
#include "quiz/DroppableObject.h"
#include "quiz/HoldRing.h"
#include "quiz/PlaceFeedback.h"
#include "quiz/PoofAnimation.h"
#include "quiz/RewardCoinBehavior.h"
#include "quiz/ScrambledTextContainer.h"
#include "shell/GameController.h"
#include "shell/LocalizedText.h"
#include "shell/dialogs/InfoDialog.h"
#include "shell/dialogs/InfoDialogWithAnimation.h"
#include "shell/leaderboard/LeaderboardController.h"

namespace {

// The overloads reduce a field of any of three kinds to the object it belongs to, so that one
// table can list them together and compare plain addresses. An object pointer passes through as it
// is, null included.
const engine::GameObject* ObjectOf(const engine::GameObject* object) { return object; }
// Takes a pointer to any behaviour or UI component through conversion to the base class, which
// works only where the field's full type is included and not merely forward-declared. An unset
// field becomes null instead of being dereferenced, so it shows up as a failed row and not as a
// crash.
const engine::GameObject* ObjectOf(const engine::Component* component) {
  return component ? &component->gameObject() : nullptr;
}
const engine::GameObject* ObjectOf(const engine::Transform* transform) {
  return transform ? &transform->gameObject() : nullptr;
}

// An object a behaviour was handed, and the name path it is known by.
struct HandedObject {
  // Written from a root object down, parts joined by slashes; it serves both for the lookup and as
  // the label of a failure.
  std::string path;
  // Borrowed from the scene; null when the behaviour was handed nothing.
  const engine::GameObject* handed;
};

// Adds the three tools the tests below share: a check of a table of rows, a walk over the whole
// scene, and a lookup of a behaviour that must be there.
class SceneWiringTest : public SceneTest {
 protected:
  // Looks every path up afresh and compares the result with the pointer in the row. A wrong object
  // fails its own row and the loop goes on; a path that finds nothing ends this helper, leaving
  // the later rows unchecked, while the calling test continues.
  void ExpectEachIsItsNamedObject(const std::vector<HandedObject>& rows) {
    for (const HandedObject& row : rows) {
      const engine::GameObject* named = Find(row.path);
      // Has to come before the comparison: with an unset field and a missing object both sides
      // would be null, and the row would pass.
      ASSERT_NE(named, nullptr) << row.path;
      // Compares addresses, not names. If the music caption were handed the "Text" under
      // MuteSoundsButton, both objects would be called "Text", yet the row would still fail.
      EXPECT_EQ(row.handed, named) << row.path << " is handed "
                                   << (row.handed ? row.handed->name() : std::string("nothing"));
    }
  }
  // Every object of the game scene, inactive ones included.
  template <class Visit>
  void ForEachObject(Visit visit) {
    // A lambda cannot name itself inside its own initialiser, so it receives itself as the first
    // argument. The written return type is needed too, because the body calls the lambda before a
    // return type could be deduced. A parent is visited before its children.
    const auto walk = [&](const auto& self, const engine::GameObject& object) -> void {
      visit(object);
      for (const auto& child : object.children()) self(self, *child);
    };
    // Starts at each root of the active scene, so an object is reached through its chain of
    // parents whether or not it is active.
    for (const auto& root : world().activeScene().rootObjects()) walk(walk, *root);
  }
  // Gives a reference, so callers can read fields in place without a null check of their own.
  template <class T>
  T& On(const std::string& path) {
    T* component = Get(path).GetComponent<T>();
    // Throws because the fatal assertions of GoogleTest need a function that returns void. The
    // exception leaves the test body, and GoogleTest reports it as a failure of that test.
    if (!component) throw std::runtime_error("no behaviour of the kind asked on " + path);
    return *component;
  }
};

// Reads the controller's fields directly, one row for each. What is compared is the object
// carrying the field's component, so a row proves where the component sits and says nothing about
// its settings.
TEST_F(SceneWiringTest, TheControllerIsHandedTheObjectsOfTheirNames) {
  const auto& c = On<GameController>("GameController");
  // A path may stand in more than one row: both dialog behaviours sit on "DialogCanvas", and the
  // place feedback shares the object of the controller itself. The whole list is built before the
  // first row is checked.
  ExpectEachIsItsNamedObject({
      // The screens.
      {"Canvas/MainMenuUIPanel", ObjectOf(c.mMainMenuUIPanel)},
      {"Canvas/GameUIPanel", ObjectOf(c.mGameUIPanel)},
      {"Canvas/SigninPanel", ObjectOf(c.mSigninPanel)},
      {"Canvas/ScorePanel", ObjectOf(c.mScorePanel)},
      {"Canvas/LeaderBoardPanel", ObjectOf(c.mLeaderBoardPanel)},
      {"Canvas/PuzzlePanel", ObjectOf(c.mPuzzlePanel)},
      {"Canvas/PuzzleScorePanel", ObjectOf(c.mPuzzleScorePanel)},
      {"Canvas/GameSelectionPanel", ObjectOf(c.mGameSelectionPanel)},
      // The sign-in screen.
      {"Canvas/SigninPanel/SkipButton", ObjectOf(c.mSkipButton)},
      {"Canvas/SigninPanel/LoadingAnimation", ObjectOf(c.mLoadingAnimation)},
      // The main menu.
      {"Canvas/MainMenuUIPanel/MuteMusicButton", ObjectOf(c.mMuteMusicButton)},
      {"Canvas/MainMenuUIPanel/MuteMusicButton/Text", ObjectOf(c.mMusicCaption)},
      {"Canvas/MainMenuUIPanel/MuteSoundsButton", ObjectOf(c.mMuteSoundsButton)},
      {"Canvas/MainMenuUIPanel/MuteSoundsButton/Text", ObjectOf(c.mSoundsCaption)},
      {"Canvas/MainMenuUIPanel/VolumeButton/Text", ObjectOf(c.mVolumeCaption)},
      {"Canvas/MainMenuUIPanel/LanguageDropdown", ObjectOf(c.mDropdown)},
      {"Canvas/MainMenuUIPanel/PlayerNameText", ObjectOf(c.mMenuPlayerNameText)},
      {"Canvas/MainMenuUIPanel/PlayerScoreText", ObjectOf(c.mMenuPlayerScoreText)},
      {"Canvas/MainMenuUIPanel/PlayerLevelText", ObjectOf(c.mMenuPlayerLevelText)},
      {"Canvas/MainMenuUIPanel/Gem1ScoreText", ObjectOf(c.mMenuGem1ScoreText)},
      {"Canvas/MainMenuUIPanel/Gem2ScoreText", ObjectOf(c.mMenuGem2ScoreText)},
      {"Canvas/MainMenuUIPanel/Gem3ScoreText", ObjectOf(c.mMenuGem3ScoreText)},
      {"Canvas/MainMenuUIPanel/AvatarImage", ObjectOf(c.mMenuAvatarImg)},
      {"Canvas/MainMenuUIPanel/ShareToast", ObjectOf(c.mShareToast)},
      // The game screen.
      {"Canvas/GameUIPanel/QuestionPanel/QuestionText", ObjectOf(c.mQuestionText)},
      {"Canvas/GameUIPanel/QuestionPanel/QuestionBadge/QuestionNumText", ObjectOf(c.mQuestionNumText)},
      {"Canvas/GameUIPanel/TopAnswerParchment", ObjectOf(c.mTopAnswerParchment)},
      {"Canvas/GameUIPanel/TopAnswerParchment/TopAnswerText", ObjectOf(c.mTopAnswerText)},
      {"Canvas/GameUIPanel/TopAnswerParchment/TopAnswerTitleText", ObjectOf(c.mTopAnswerTitleText)},
      {"Canvas/GameUIPanel/CoinCounter/TotalGoldCoinCount", ObjectOf(c.mTotalGoldCoinCount)},
      {"Canvas/GameUIPanel/TimerPill/TimeRemainingDisplay", ObjectOf(c.timeRemainingDisplay)},
      {"Canvas/GameUIPanel/HintButton", ObjectOf(c.mHintButton)},
      {"Canvas/GameUIPanel/AnswerAdButton", ObjectOf(c.mAnswerAdGO)},
      {"Canvas/GameUIPanel/GemStonePanel", ObjectOf(c.mGemStonePanel)},
      {"Canvas/GameUIPanel/TimeupAnimation", ObjectOf(c.mTimeupAnimation)},
      {"Canvas/GameUIPanel/WellDoneAnimation", ObjectOf(c.mWellDoneAnimation)},
      {"Canvas/GameUIPanel/GameOver", ObjectOf(c.mGameOver)},
      {"Canvas/GameUIPanel/CanvasScrambledText", ObjectOf(c.mCanvasScrambledText)},
      // The quiz's score screen.
      {"Canvas/ScorePanel/ScoreDisplay", ObjectOf(c.mScoreDisplay)},
      {"Canvas/ScorePanel/GemstoneDisplay", ObjectOf(c.mGemstoneDisplay)},
      {"Canvas/ScorePanel/LevelUpDisplay", ObjectOf(c.mLevelUpDisplay)},
      {"Canvas/ScorePanel/RoundSummaryDisplay", ObjectOf(c.mRoundSummaryDisplay)},
      {"Canvas/ScorePanel/ScoreUIGemstone", ObjectOf(c.mScoreUIGemstone)},
      {"Canvas/ScorePanel/ScoreUIBlueDiamond", ObjectOf(c.mScoreUIBlueDiamond)},
      {"Canvas/ScorePanel/ScoreUIRedDiamond", ObjectOf(c.mScoreUIRedDiamond)},
      {"Canvas/ScorePanel/ParticleEffect", ObjectOf(c.mParticleEffect)},
      {"Canvas/ScorePanel/RankingPanel/PanelUserRank1", ObjectOf(c.mPanelUserRank1)},
      {"Canvas/ScorePanel/RankingPanel/PanelUserRank2", ObjectOf(c.mPanelUserRank2)},
      {"Canvas/ScorePanel/RankingPanel/PanelUserRank3", ObjectOf(c.mPanelUserRank3)},
      // The leaderboard screen.
      {"Canvas/LeaderBoardPanel/Board/LeaderBoardEntryContainer", ObjectOf(c.mLeaderBoardEntryContainer)},
      {"Canvas/LeaderBoardPanel/Board/LeaderBoardEntryContainer/LeaderBoardEntryTemplate",
       ObjectOf(c.mLeaderBoardEntryTemplate)},
      {"Canvas/LeaderBoardPanel/LeaderBoardLeftParticle", ObjectOf(c.mLeaderBoardLeftParticle)},
      {"Canvas/LeaderBoardPanel/LeaderBoardRightParticle", ObjectOf(c.mLeaderBoardRightParticle)},
      // The puzzle's screens.
      {"Canvas/PuzzlePanel/BestTimePill/BestTimeText", ObjectOf(c.mBestTimeText)},
      {"Canvas/PuzzleScorePanel/PuzzleScoreTime", ObjectOf(c.mPuzzleScoreTime)},
      {"Canvas/PuzzleScorePanel/PuzzleScoreMsg", ObjectOf(c.mPuzzleScoreMsg)},
      {"Canvas/PuzzleScorePanel/PuzzleParticleEffect", ObjectOf(c.mPuzzleParticleEffect)},
      // The map's place layers.
      {"Map/mStates", ObjectOf(c.mStates)},
      {"Map/mRivers", ObjectOf(c.mRivers)},
      {"Map/mNationalParks", ObjectOf(c.mNationalParks)},
      {"Map/mCities", ObjectOf(c.mCities)},
      {"Map/mMountains", ObjectOf(c.mMountains)},
      // The scene's other behaviours.
      {"DialogCanvas", ObjectOf(c.mInfoDialog)},
      {"DialogCanvas", ObjectOf(c.mInfoDialogWithAnimation)},
      {"HoldRing", ObjectOf(c.mHoldRing)},
      {"GameController", ObjectOf(c.mPlaceFeedback)},
      {"AudioManager", ObjectOf(c.mAudioManager)},
      {"LeaderboardController", ObjectOf(c.mLeaderBoardControllerGO)},
  });
}

// Both behaviours live on one object but drive separate panels, so this is where a mix-up between
// the plain and the animated dialog would show.
TEST_F(SceneWiringTest, TheDialogsAreHandedTheObjectsOfTheirNames) {
  const auto& plain = On<InfoDialog>("DialogCanvas");
  // Each window has children called DialogTitleText, DialogMsgText and DialogCancelButton. Only
  // the full path tells them apart, hence one prefix per window; the closing slash lets a child's
  // name be appended directly.
  const std::string window = "DialogCanvas/DialogPanel/Window/";
  const auto& animated = On<InfoDialogWithAnimation>("DialogCanvas");
  const std::string animatedWindow = "DialogCanvas/AnimatedDialogPanel/Window/";
  ExpectEachIsItsNamedObject({
      {"DialogCanvas/DialogPanel", ObjectOf(plain.mDialogPanel)},
      {window + "DialogTitleText", ObjectOf(plain.mDialogTitleText)},
      {window + "DialogMsgText", ObjectOf(plain.mDialogMsgText)},
      {window + "DialogCancelButton", ObjectOf(plain.mDialogCancelButton)},
      {"DialogCanvas/AnimatedDialogPanel", ObjectOf(animated.mAnimatedDialogPanel)},
      {animatedWindow + "DialogTitleText", ObjectOf(animated.mDialogTitleText)},
      {animatedWindow + "DialogMsgText", ObjectOf(animated.mDialogMsgText)},
      {animatedWindow + "DialogOkButton", ObjectOf(animated.mDialogOkButton)},
      {animatedWindow + "DialogCancelButton", ObjectOf(animated.mDialogCancelButton)},
      {animatedWindow + "DialogOkButton/OkBtnText", ObjectOf(animated.mOkBtnText)},
      {animatedWindow + "DialogCancelButton/CancelBtnText", ObjectOf(animated.mCancelBtnText)},
      {animatedWindow + "LikeAnimation", ObjectOf(animated.mLikeAnimation)},
      {animatedWindow + "TouchAndHoldAnimation", ObjectOf(animated.mTouchAndHoldAnimation)},
      {animatedWindow + "InfoDlgLvl1GemAnimation", ObjectOf(animated.mInfoDlgLvl1GemAnimation)},
      {animatedWindow + "InfoDlgLvl2GemAnimation", ObjectOf(animated.mInfoDlgLvl2GemAnimation)},
      {animatedWindow + "InfoDlgLvl3GemAnimation", ObjectOf(animated.mInfoDlgLvl3GemAnimation)},
  });
}

// These behaviours have only one or two fields to check, so they are looked up inside the rows. If
// one is missing, the lookup throws while the list is still being built and no row is compared.
TEST_F(SceneWiringTest, TheQuizAndPuzzleBehavioursAreHandedTheObjectsOfTheirNames) {
  // Used both as the object that carries the script and as the panel the script should hold, since
  // the script points at its own object. The time counter's row has the same shape.
  const std::string tips = "Canvas/HelpfulHintsPanel";
  ExpectEachIsItsNamedObject({
      {"Canvas/GameUIPanel/TopAnswerParchment/TopAnswerText",
       ObjectOf(On<DroppableObject>("DroppableCharacter").mTopAnswerText)},
      {"RewardCountCoin", ObjectOf(On<RewardCoinBehavior>("RewardCoin").mRewardCountCoin)},
      {"Canvas/PuzzlePanel/TimerPill/TimerText",
       ObjectOf(On<TimeCounter>("Canvas/PuzzlePanel/TimerPill/TimerText").mTimerTextToUpdate)},
      {tips, ObjectOf(On<HelpfulHintsPanelScript>(tips).mHelpfulHintsPanel)},
      {tips + "/MessageText", ObjectOf(On<HelpfulHintsPanelScript>(tips).mMessageText)},
  });
  // The names come from the puzzle's own list, so a state added there is covered without a change
  // here. The piece is added to the message because the expected object is the same for all of
  // them.
  for (const std::string& state : Puzzle::getInstance().alphabeticList()) {
    const std::string piece = "Map/PuzzlePieces/" + state;
    EXPECT_EQ(ObjectOf(On<PuzzleObjects>(piece).mAudioManager), Find("AudioManager")) << piece;
  }
}

// Each behaviour the wiring adds, on the object of its name and on no other
// object of the scene.
TEST_F(SceneWiringTest, EachBehaviourSitsOnItsNamedObjectOnly) {
  // One kind of behaviour with the full set of objects allowed to carry it. An object left out of
  // the paths makes the count at the end fail.
  struct Placement {
    std::string kind;
    std::vector<std::string> paths;
    // A plain function pointer is enough because the lambdas in the table capture nothing; one
    // that captured a local variable would not convert to it.
    bool (*on)(const engine::GameObject&);
  };
  const std::string game = "Canvas/GameUIPanel/";
  std::vector<std::string> pieces, regions;
  // Each state name stands for two objects, a puzzle piece and a map region, so one pass fills
  // both lists. They must be complete before the table below copies them.
  for (const std::string& state : Puzzle::getInstance().alphabeticList()) {
    pieces.push_back("Map/PuzzlePieces/" + state);
    regions.push_back("Map/mStates/" + state);
  }
  // Most kinds only ask whether the behaviour is present. The scrambled-text row asks for exactly
  // one per object, so a named container that carries two of them fails its check.
  const Placement placements[] = {
      {"GameController",
       {"GameController"},
       [](const engine::GameObject& o) { return o.GetComponent<GameController>() != nullptr; }},
      {"LeaderboardController",
       {"LeaderboardController"},
       [](const engine::GameObject& o) { return o.GetComponent<LeaderboardController>() != nullptr; }},
      {"InfoDialog",
       {"DialogCanvas"},
       [](const engine::GameObject& o) { return o.GetComponent<InfoDialog>() != nullptr; }},
      {"InfoDialogWithAnimation",
       {"DialogCanvas"},
       [](const engine::GameObject& o) { return o.GetComponent<InfoDialogWithAnimation>() != nullptr; }},
      {"PanAndZoomDetailed",
       {"Main Camera"},
       [](const engine::GameObject& o) { return o.GetComponent<PanAndZoomDetailed>() != nullptr; }},
      {"DroppableObject",
       {"DroppableCharacter"},
       [](const engine::GameObject& o) { return o.GetComponent<DroppableObject>() != nullptr; }},
      {"RewardCoinBehavior",
       {"RewardCoin"},
       [](const engine::GameObject& o) { return o.GetComponent<RewardCoinBehavior>() != nullptr; }},
      {"poof_animation",
       {game + "TopAnswerParchment/PoofAnimation"},
       [](const engine::GameObject& o) { return o.GetComponent<poof_animation>() != nullptr; }},
      {"ScrambledTextContainer",
       {game + "CanvasScrambledText/ScrambledTextContainerTop",
        game + "CanvasScrambledText/ScrambledTextContainerBottom"},
       [](const engine::GameObject& o) { return o.GetComponents<ScrambledTextContainer>().size() == 1; }},
      {"CircleHighlighter",
       {"Map/PuzzlePieces/CircleHighlighter"},
       [](const engine::GameObject& o) { return o.GetComponent<CircleHighlighter>() != nullptr; }},
      {"TimeCounter",
       {"Canvas/PuzzlePanel/TimerPill/TimerText"},
       [](const engine::GameObject& o) { return o.GetComponent<TimeCounter>() != nullptr; }},
      {"HelpfulHintsPanelScript",
       {"Canvas/HelpfulHintsPanel"},
       [](const engine::GameObject& o) { return o.GetComponent<HelpfulHintsPanelScript>() != nullptr; }},
      {"BannerClearance",
       {"BannerClearance"},
       [](const engine::GameObject& o) { return o.GetComponent<app::BannerClearance>() != nullptr; }},
      {"PuzzleObjects", pieces, [](const engine::GameObject& o) { return o.GetComponent<PuzzleObjects>() != nullptr; }},
      {"State", regions, [](const engine::GameObject& o) { return o.GetComponent<State>() != nullptr; }},
  };
  // Checks in two directions: first that the named objects carry the behaviour, then that the
  // scene holds no more carriers than those.
  for (const Placement& placement : placements) {
    // Puts the kind into every failure of this round, including the count at the end, which has no
    // message of its own.
    SCOPED_TRACE(placement.kind);
    // Matters for the two lists built from the puzzle: were they empty, the count below could
    // compare zero with zero and pass without checking anything.
    ASSERT_FALSE(placement.paths.empty());
    std::vector<const engine::GameObject*> expected;
    for (const std::string& path : placement.paths) {
      const engine::GameObject* object = Find(path);
      // Stops the whole test, not just this kind, because the next line dereferences the object.
      ASSERT_NE(object, nullptr) << path;
      EXPECT_TRUE(placement.on(*object)) << path;
      expected.push_back(object);
    }
    // Gathered from the whole scene and not from the paths, since a stray copy would sit on an
    // object that no path mentions.
    std::vector<const engine::GameObject*> carriers;
    ForEachObject([&](const engine::GameObject& object) {
      if (placement.on(object)) carriers.push_back(&object);
    });
    // Comparing sizes is enough once each named object has passed its own check: with two named
    // containers, a third carrier gives 3 against 2. If a behaviour had moved from its named
    // object to another, the sizes would agree, but the check on the named object would already
    // have failed.
    EXPECT_EQ(carriers.size(), expected.size());
  }
}

}  // namespace
