/*
 * Checks the dialog that adds an illustration and button captions to the title and message. A test
 * opens it with ShowAnimatedInfoDialog, giving an illustration id and optional callbacks, then
 * presses a button and reads back texts, active flags, the OK button's position and the played
 * clips. The cancel callback governs both whether Cancel shows and where OK sits. Repeated calls
 * inside one test reuse the same open dialog, so they also check that earlier layout and pictures
 * are undone.
 */
#include "engine/ui/RectTransform.h"
#include "shell/dialogs/DialogFixture.h"
#include "shell/dialogs/InfoDialogWithAnimation.h"

using dialogtest::DialogTest;
using Animation = InfoDialogWithAnimation::Animation;

namespace {

// Scene object names looked up under the dialog's window. An illustration left out of this list
// would go unseen by shownIllustrations, and a name the scene lacks makes the lookup throw.
constexpr const char* kIllustrations[] = {"TouchAndHoldAnimation", "LikeAnimation", "InfoDlgLvl1GemAnimation",
                                          "InfoDlgLvl2GemAnimation", "InfoDlgLvl3GemAnimation"};

class InfoDialogWithAnimationTest : public DialogTest {
 protected:
  engine::GameObject& panel() const { return *mObjects.animatedDialog; }
  engine::GameObject& okButton() const { return AnimatedPart("DialogOkButton"); }
  engine::GameObject& cancelButton() const { return AnimatedPart("DialogCancelButton"); }
  engine::Vector2 okButtonPlace() const { return okButton().GetComponent<engine::RectTransform>()->anchoredPosition(); }
  // Returns every visible illustration, in the order of kIllustrations, so comparing with a
  // one-element list also proves the others are hidden.
  std::vector<std::string> shownIllustrations() const {
    std::vector<std::string> shown;
    for (const char* name : kIllustrations)
      if (AnimatedPart(name).activeInHierarchy()) shown.push_back(name);
    return shown;
  }
};

TEST_F(InfoDialogWithAnimationTest, ShowsTheTranslatedTitleMessageAndCaptions) {
  EXPECT_FALSE(panel().activeSelf());
  for (const auto& c : dialogtest::LanguageCases()) {
    SCOPED_TRACE(c.language);
    UseLanguage(c.language);
    log.sink().Clear();
    animated()->ShowAnimatedInfoDialog(
        Tr("buy_lives_title"), Tr("buy_lives_prompt"), Animation::Level_2_Gem, Tr("yes"), Tr("no"), [] {}, [] {});
    engine.RunFrame();
    EXPECT_TRUE(log.HasLine("ShowAnimatedInfoDialog"));
    EXPECT_TRUE(panel().activeInHierarchy());
    EXPECT_EQ(TextOf(AnimatedPart("DialogTitleText")), c.title);
    EXPECT_EQ(TextOf(AnimatedPart("DialogMsgText")), c.message);
    EXPECT_EQ(TextOf(AnimatedPart("DialogOkButton/OkBtnText")), c.affirmative);
    EXPECT_EQ(TextOf(AnimatedPart("DialogCancelButton/CancelBtnText")), c.negative);
  }
}

TEST_F(InfoDialogWithAnimationTest, TheOkButtonSitsBesideCancelOrAloneInTheCentre) {
  struct Case {
    const char* what;
    bool withCancel;
    // Only x changes: 6 when OK is alone, 130 beside Cancel, with y at -261 in both.
    engine::Vector2 okPlace;
  };
  // Alternating, so each placement is seen to move the button.
  const Case cases[] = {
      {"alone", false, {6, -261}}, {"beside cancel", true, {130, -261}}, {"alone again", false, {6, -261}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The caption "No" is passed in every case, so it is the empty callback, not a missing
    // caption, that hides Cancel.
    animated()->ShowAnimatedInfoDialog(
        "How to answer", "Touch and hold", Animation::TouchAndHold, "OK", "No", {},
        c.withCancel ? InfoDialogWithAnimation::Callback([] {}) : InfoDialogWithAnimation::Callback());
    engine.RunFrame();
    EXPECT_EQ(okButtonPlace(), c.okPlace);
    EXPECT_EQ(cancelButton().activeInHierarchy(), c.withCancel);
    EXPECT_TRUE(okButton().activeInHierarchy());
  }
}

TEST_F(InfoDialogWithAnimationTest, ShowsOnlyTheIllustrationItsIdNames) {
  struct Case {
    int animId;
    std::vector<std::string> shown;
  };
  // The dialog is not closed between rows, so order matters: -1 comes straight after Like and must
  // leave the list empty, which fails if the old picture stays on.
  const Case cases[] = {
      {Animation::Like, {"LikeAnimation"}},
      {Animation::TouchAndHold, {"TouchAndHoldAnimation"}},
      {Animation::Level_1_Gem, {"InfoDlgLvl1GemAnimation"}},
      {Animation::Level_3_Gem, {"InfoDlgLvl3GemAnimation"}},
      {Animation::Level_2_Gem, {"InfoDlgLvl2GemAnimation"}},
      {5, {}},  // any other value shows none, and hides the one shown before
      {Animation::Like, {"LikeAnimation"}},
      {-1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animId);
    animated()->ShowAnimatedInfoDialog("t", "m", c.animId, "OK", "");
    engine.RunFrame();
    EXPECT_EQ(shownIllustrations(), c.shown);
  }
}

TEST_F(InfoDialogWithAnimationTest, EachButtonClosesTheDialogBeforeItsActionRuns) {
  struct Case {
    const char* button;
    const char* action;
  };
  const Case cases[] = {{"DialogOkButton", "askRating"}, {"DialogCancelButton", "UserDislikesGame"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    backend.recorder.played.clear();
    std::vector<std::string> ran;
    // Starts true so that an action that never runs fails the check below, just as one run before
    // closing does.
    bool shownDuringAction = true;
    auto record = [&](const char* name) {
      // The name is copied because the parameter is gone once record returns. The other captures
      // are references to this iteration's locals, which is enough as the button is pressed within
      // the same iteration.
      return [&, name] {
        ran.push_back(name);
        shownDuringAction = animated()->IsShown();
      };
    };
    animated()->ShowAnimatedInfoDialog("Your feedback", "Do you like the game?", Animation::Like, "Yes", "No",
                                       record("askRating"), record("UserDislikesGame"));
    engine.RunFrame();
    ASSERT_TRUE(Click(AnimatedPart(c.button)));
    engine.RunFrame();
    EXPECT_EQ(ran, std::vector<std::string>{c.action});
    EXPECT_FALSE(shownDuringAction);
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_EQ(clicksPlayed(), 1);
  }
}

TEST_F(InfoDialogWithAnimationTest, AnActionCanOpenTheNextDialog) {
  // The OK action reopens the very dialog that is handling the press. This works only if closing
  // comes before the action; closing afterwards would hide the new content.
  animated()->ShowAnimatedInfoDialog("Out of lives!", "One gem?", Animation::Level_1_Gem, "Yes", "No", [&] {
    animated()->ShowAnimatedInfoDialog("Your feedback", "Do you like the game?", Animation::Like, "Yes", "No");
  });
  ASSERT_TRUE(Click(okButton()));
  engine.RunFrame();
  EXPECT_TRUE(animated()->IsShown());
  EXPECT_EQ(TextOf(AnimatedPart("DialogTitleText")), "Your feedback");
  EXPECT_EQ(shownIllustrations(), std::vector<std::string>{"LikeAnimation"});
}

TEST_F(InfoDialogWithAnimationTest, WithoutActionsOkOnlyClicksAndCloseRunsNothing) {
  // The first-play instructions: one button, no actions.
  animated()->ShowAnimatedInfoDialog("How to answer", "Touch and hold", Animation::TouchAndHold, "OK", "");
  ASSERT_TRUE(Click(okButton()));
  EXPECT_FALSE(animated()->IsShown());
  EXPECT_EQ(clicksPlayed(), 1);

  // The same dialog is used again, now with both actions set, to show that closing it from code
  // differs from pressing a button.
  int runs = 0;
  animated()->ShowAnimatedInfoDialog(
      "Out of lives!", "One gem?", Animation::Level_1_Gem, "Yes", "No", [&] { ++runs; }, [&] { ++runs; });
  animated()->CloseAnimatedInfoDialog();
  engine.RunFrame();
  EXPECT_FALSE(animated()->IsShown());
  EXPECT_EQ(runs, 0);
  // Still the single click from the OK press above, as the journal was not cleared; a sound on
  // closing would make it 2.
  EXPECT_EQ(clicksPlayed(), 1);
}

}  // namespace
