// What the coin counter shows is on disk by the time the frame that shows it
// is presented: players.json is written off the main thread, and a kill
// right after the player saw a new count must still find it at the next
// start. Read here straight from the disk, past the store and AtomicFile
// (both of which would first wait for the writer).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/PlayersDAOImpl.h"
#include "engine/DataFolder.h"
#include "quiz/round/QuizRoundFixture.h"

namespace {

class KeptProgressTest : public QuizRoundTest {
 protected:
  // The anonymous player's coins in players.json as the disk holds it now.
  static int CoinsOnDisk() {
    std::ifstream in(engine::DataFolder::PathFor("players.json"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> changes;
    const WrapperPlayersList players = PlayersDAOImpl::ParsePlayersFile(text.str(), changes);
    for (const Player& player : players.mAllPlayersList)
      if (player.mName == GameController::ANONYMOUS) return player.mGoldCoins;
    return -1;
  }
  std::string CounterText() const { return Hub().mTotalGoldCoinCount->text(); }
};

TEST_F(KeptProgressTest, EveryCoinCountShownIsOnDiskWhenItsFrameIsPresented) {
  StartOnMainMenu();
  StartRound();
  std::string shown = CounterText();
  int counts = 0;
  // Each frame of three answered questions: whenever the counter has just
  // changed, the frame that showed it has been presented.
  for (int answered = 0; answered < 3; ++answered) {
    const int questionNum = Hub().mQuestionNum;
    engine::GameObject* answer = AnswerPlace();
    ASSERT_NE(answer, nullptr) << "no place shows " << ShownAnswer();
    if (Current().mQuestion.mType == Question::Type::DROPPABLE)
      Drag(*Find(DroppableObject::kObjectName), *answer);
    else
      Hold(*answer, 1.2f);
    ASSERT_TRUE(RunFramesUntil(
        [&] {
          if (CounterText() != shown) {
            shown = CounterText();
            ++counts;
            EXPECT_EQ(std::to_string(CoinsOnDisk()), shown) << "answer " << answered + 1;
          }
          return Hub().mQuestionNum != questionNum;
        },
        5 * kFramesPerSecond))
        << "the coin never landed";
  }
  EXPECT_EQ(counts, 3) << "each right answer shows a new count";
}

}  // namespace
