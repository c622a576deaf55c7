// The quiz score screen's ranking rows: reset to their places below the
// score while the ranking is asked for; once the board tells the two
// players just below, the player's row springs up past them and they drop
// one place each, on a score board grown to hold the rows.

#include <cstdint>
#include <string>
#include <vector>

#include "content/Model.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/GameController.h"
#include "shell/leaderboard/LeaderboardController.h"

using engine::Log;

namespace {

// The score board once the ranking has arrived (canvas units).
constexpr float kRankedBoardHeight = 921.2f;
constexpr engine::Vector2 kRankedBoardPosition{0, -31.3f};
// Where the three rank rows come to rest, and how long each takes (seconds):
// the player's row springs up past the two others, which drop one place.
constexpr float kPlayerRowY = 104;
constexpr float kPlayerRowSeconds = 2.0f;
constexpr float kNextRowY = -1;
constexpr float kSecondNextRowY = -102;
constexpr float kOtherRowsSeconds = 0.5f;
// The score board's size and place while the ranking has not arrived (canvas units).
constexpr float kScoreBoardHeight = 436;
constexpr engine::Vector3 kScoreBoardPosition{0, 167, 0};
// The rank rows' starting heights, and how fast they get there (seconds).
constexpr float kRankRowY[] = {-102, 99, -1};
constexpr float kRankRowSeconds = 0.1f;

engine::GameObject* ChildOf(engine::RectTransform* parent, const std::string& name) {
  return parent ? parent->gameObject().FindChild(name) : nullptr;
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void SetChildText(engine::GameObject& parent, const std::string& child, const std::string& value) {
  engine::GameObject* object = parent.FindChild(child);
  engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
  if (!text) {
    Log::Warning("GameController: " + parent.name() + " has no text " + child);
    return;
  }
  text->SetText(value);
}

// Sets the element's height, keeping its anchors: with stretching anchors
// part of the height comes from the parent.
void SetHeight(engine::RectTransform& rect, float height) {
  const engine::RectTransform* parent = rect.parentRectTransform();
  const float fromParent = parent ? parent->rect().height * (rect.anchorMax().y - rect.anchorMin().y) : 0;
  rect.SetSizeDelta({rect.sizeDelta().x, height - fromParent});
}

// Moves a rank row to its resting height; the reset tweens of the score
// screen are finished first, so that the climb starts from where they end.
void MoveRankRow(engine::RectTransform* row, float y, float seconds, engine::Ease ease, bool snapping) {
  if (!row) return;
  engine::DOKill(row->transform(), true);
  engine::DOKill(*row, true);
  // The element's place is its anchored position (the rows' anchors are
  // centred, so this is the row's local height in its panel).
  engine::DOAnchorPosY(*row, y, seconds, snapping).SetEase(ease);
}

}  // namespace

void GameController::ShowPlayersPassed(const std::vector<UserScore>& records, std::int64_t currentRank) {
  engine::GameObject* board = ChildOf(mScorePanel, "ScoreBoardSprite");
  if (board) {
    if (auto* rect = board->GetComponent<engine::RectTransform>()) {
      SetHeight(*rect, kRankedBoardHeight);
      rect->SetAnchoredPosition(kRankedBoardPosition);
    }
    // Kept in step with the anchored position for code that reads the transform.
    board->transform().SetLocalPosition({kRankedBoardPosition.x, kRankedBoardPosition.y, 0});
    SetActive(ChildOf(mScorePanel, "RankingPanel"), true);
  }
  if (records.size() < 2) return;

  for (const UserScore& record : records)
    Log::Info("InBetweenUser: " + record.Username + " Score: " + std::to_string(record.Score));

  // Row 1 is the player; rows 2 and 3 are the two players just passed.
  if (mPanelUserRank3) {
    SetChildText(mPanelUserRank3->gameObject(), "UserName", records[1].Username);
    SetChildText(mPanelUserRank3->gameObject(), "UserScore", std::to_string(records[1].Score));
    SetChildText(mPanelUserRank3->gameObject(), "RankNumber", std::to_string(currentRank + 2));
  }
  if (mPanelUserRank2) {
    SetChildText(mPanelUserRank2->gameObject(), "UserName", records[0].Username);
    SetChildText(mPanelUserRank2->gameObject(), "UserScore", std::to_string(records[0].Score));
    SetChildText(mPanelUserRank2->gameObject(), "RankNumber", std::to_string(currentRank + 1));
  }
  if (mPanelUserRank1) {
    const int coins = mModel ? mModel->GetGoldCoinCountOfPlayer(mCurrentPlayerName) : 0;
    SetChildText(mPanelUserRank1->gameObject(), "UserName", mCurrentPlayerName);
    SetChildText(mPanelUserRank1->gameObject(), "UserScore", std::to_string(coins));
    SetChildText(mPanelUserRank1->gameObject(), "RankNumber", std::to_string(currentRank));
  }

  MoveRankRow(mPanelUserRank1, kPlayerRowY, kPlayerRowSeconds, engine::Ease::OutElastic, false);
  MoveRankRow(mPanelUserRank2, kNextRowY, kOtherRowsSeconds, engine::Ease::InFlash, true);
  MoveRankRow(mPanelUserRank3, kSecondNextRowY, kOtherRowsSeconds, engine::Ease::InFlash, true);
  PlaySound("rank_up_jingle");
}

void GameController::ResetScoreScreenRanking() {
  engine::GameObject* board = mScorePanel ? mScorePanel->gameObject().FindChild("ScoreBoardSprite") : nullptr;
  if (board) {
    if (auto* rect = board->GetComponent<engine::RectTransform>()) {
      // The board's anchors are centred, so its height is its size's height.
      // UI elements are placed by their anchored position.
      rect->SetSizeDelta({rect->sizeDelta().x, kScoreBoardHeight});
      rect->SetAnchoredPosition({kScoreBoardPosition.x, kScoreBoardPosition.y});
    }
    if (engine::GameObject* ranking = mScorePanel->gameObject().FindChild("RankingPanel")) ranking->SetActive(false);
  } else {
    Log::Error("ERROR: Couldn't find ScoreBoardSprite");
  }

  engine::RectTransform* rows[] = {mPanelUserRank1, mPanelUserRank2, mPanelUserRank3};
  for (int i = 0; i < 3; ++i)
    if (rows[i]) engine::DOAnchorPosY(*rows[i], kRankRowY[i], kRankRowSeconds, true).SetEase(engine::Ease::InFlash);
}
