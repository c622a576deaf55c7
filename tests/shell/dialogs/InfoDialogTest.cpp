/*
 * Checks how the plain dialog opens, replaces its content and closes. A test opens it with
 * ShowInfoDialog, presses a button or calls a handler directly, then reads the panel's active
 * flags, its texts, the callbacks' counters and the fixture's journal of played clips. Whether a
 * cancel callback is passed decides if the Cancel button shows. The dialog keeps its state between
 * calls within a test, so several tests open it twice to show that nothing from the earlier call
 * is left.
 */
#include "shell/dialogs/DialogFixture.h"
#include "shell/dialogs/InfoDialog.h"

using dialogtest::DialogTest;

namespace {

class InfoDialogTest : public DialogTest {
 protected:
  engine::GameObject& panel() const { return *mObjects.dialog; }
  engine::GameObject& okButton() const { return PlainPart("DialogOkButton"); }
  engine::GameObject& cancelButton() const { return PlainPart("DialogCancelButton"); }
};

TEST_F(InfoDialogTest, StartsHiddenAndShowsTheTranslatedTextsWithBothButtons) {
  EXPECT_FALSE(panel().activeSelf());
  EXPECT_FALSE(plain()->IsShown());
  for (const auto& c : dialogtest::LanguageCases()) {
    SCOPED_TRACE(c.language);
    UseLanguage(c.language);
    // The dialog stays open from the previous language, so the Hindi pass also checks that old
    // texts are replaced. Clearing the log makes the line below prove this pass's call.
    log.sink().Clear();
    plain()->ShowInfoDialog(
        Tr("buy_lives_title"), Tr("buy_lives_prompt"), [] {}, [] {});
    engine.RunFrame();
    EXPECT_TRUE(log.HasLine("ShowInfoDialog"));
    EXPECT_TRUE(panel().activeInHierarchy());
    EXPECT_TRUE(plain()->IsShown());
    EXPECT_EQ(TextOf(PlainPart("DialogTitleText")), c.title);
    EXPECT_EQ(TextOf(PlainPart("DialogMsgText")), c.message);
    EXPECT_TRUE(okButton().activeInHierarchy());
    EXPECT_TRUE(cancelButton().activeInHierarchy());
  }
}

TEST_F(InfoDialogTest, WithoutACancelActionTheCancelButtonIsHiddenAndOkOnlyClicksAndCloses) {
  plain()->ShowInfoDialog("Sign-in failed", "Please try again.");
  engine.RunFrame();
  EXPECT_FALSE(cancelButton().activeInHierarchy());
  EXPECT_FALSE(Click(cancelButton()));  // a hidden button cannot be pressed
  ASSERT_TRUE(Click(okButton()));
  // One click in all: the refused press on the hidden Cancel added nothing to the journal.
  EXPECT_EQ(clicksPlayed(), 1);
  EXPECT_FALSE(plain()->IsShown());
}

TEST_F(InfoDialogTest, EachButtonRunsItsOwnActionOnceWithOneClickAndCloses) {
  struct Case {
    const char* button;
    int okRuns;
    int cancelRuns;
  };
  const Case cases[] = {{"DialogOkButton", 1, 0}, {"DialogCancelButton", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The journal lasts for the whole test; uncleared, the second case would count 2 clicks.
    backend.recorder.played.clear();
    int okRuns = 0, cancelRuns = 0;
    plain()->ShowInfoDialog(
        "Attention", "Watch an ad?", [&] { ++okRuns; }, [&] { ++cancelRuns; });
    engine.RunFrame();
    ASSERT_TRUE(Click(PlainPart(c.button)));
    engine.RunFrame();
    EXPECT_EQ(okRuns, c.okRuns);
    EXPECT_EQ(cancelRuns, c.cancelRuns);
    EXPECT_EQ(clicksPlayed(), 1);
    EXPECT_FALSE(panel().activeSelf());
  }
}

TEST_F(InfoDialogTest, CloseHidesWithoutAnActionOrAClick) {
  int runs = 0;
  // Both actions raise the same counter, so a final 0 rules out either one.
  plain()->ShowInfoDialog(
      "Attention", "Watch an ad?", [&] { ++runs; }, [&] { ++runs; });
  plain()->CloseInfoDialog();
  engine.RunFrame();
  EXPECT_FALSE(plain()->IsShown());
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(clicksPlayed(), 0);
}

TEST_F(InfoDialogTest, AnActionThatOpensTheDialogAgainLeavesItOpenWithTheNewTexts) {
  // A retried sign-in that fails at once opens the failure dialog from
  // inside the first dialog's OK.
  int retries = 0;
  plain()->ShowInfoDialog("Sign in", "To view your achievements", [&] {
    ++retries;
    plain()->ShowInfoDialog("Sign-in failed", "Please try again.");
  });
  ASSERT_TRUE(Click(okButton()));
  engine.RunFrame();
  EXPECT_EQ(retries, 1);
  EXPECT_TRUE(plain()->IsShown());
  EXPECT_EQ(TextOf(PlainPart("DialogTitleText")), "Sign-in failed");
  // The new dialog has no action of its own: its OK only closes it.
  ASSERT_TRUE(Click(okButton()));
  // Had the first action survived the second ShowInfoDialog, this press would have made it 2.
  EXPECT_EQ(retries, 1);
  EXPECT_FALSE(plain()->IsShown());
}

TEST_F(InfoDialogTest, ShowingAgainReplacesTheActionsAndForgetsAnEarlierCancel) {
  std::vector<std::string> ran;
  plain()->ShowInfoDialog(
      "First", "first", [&] { ran.push_back("ok 1"); }, [&] { ran.push_back("cancel 1"); });
  plain()->ShowInfoDialog("Second", "second", [&] { ran.push_back("ok 2"); });
  EXPECT_EQ(TextOf(PlainPart("DialogTitleText")), "Second");
  // Called directly because Click would refuse the hidden button and never reach the handler.
  plain()->DialogUICancelBtnClicked();  // as a back key would, with no cancel offered
  EXPECT_TRUE(ran.empty());
  plain()->ShowInfoDialog("Third", "third", [&] { ran.push_back("ok 3"); });
  plain()->DialogUIOkBtnClicked();
  EXPECT_EQ(ran, std::vector<std::string>{"ok 3"});
}

}  // namespace
