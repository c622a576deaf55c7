// GameController and the shared leaderboard: the leaderboard screen with the
// ten best players, the player's rank as the rank answers come in, the rows
// of the quiz score screen that show the player climbing past the players
// just below, and the reconciliation with the player's stored record after
// sign-in, which brings coins and gems back on a new device.
//
// The leaderboard component answers from its database thread; its events
// (and so every handler here) run on the main thread.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "content/Model.h"
#include "content/Player.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/firebase/analytics/Analytics.h"
#include "shell/GameController.h"
#include "shell/UnicodeToKrutidev.h"
#include "shell/leaderboard/LeaderboardController.h"
#include "shell/leaderboard/LeaderboardTime.h"

using engine::Log;

namespace {

// Where row n of the leaderboard goes inside its container (canvas units).
constexpr float kRowX = -45;
constexpr float kRowSpacing = -80.1f;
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
constexpr float kShowLeaderboardDelaySeconds = 0.2f;  // lets the button's click finish first
constexpr const char* kNoScoresMessage = "No scores for User";
// Gems of a player who starts on this device without a record worth keeping.
constexpr int kStartingBeginnerGems = 2;
// A record write that failed is tried again after this long, twice as long
// after each further failure up to the longest wait (game seconds).
constexpr float kFirstRecordRetrySeconds = 5;
constexpr float kLongestRecordRetrySeconds = 120;
constexpr const char* kRetryRecordPost = "RetryPlayerRecordPost";
// The last record this device wrote that the board acknowledged, as
// "<user id> <time stamp>": a record carrying it is this device's own and
// older than anything spent or earned here since.
constexpr const char* kLastLandedRecordKey = "LAST_LANDED_RECORD";

std::string LandedRecordMark(const std::string& userId, std::int64_t timestamp) {
  return userId + " " + std::to_string(timestamp);
}

engine::GameObject* ChildOf(engine::RectTransform* parent, const std::string& name) {
  return parent ? parent->gameObject().FindChild(name) : nullptr;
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

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// A stored count as the player store keeps it (32-bit); a record far out of
// range is held at the limit instead of wrapping round to a negative count.
int AsCount(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// ---- Copying the row template ----
// The engine has no object copy; a row is plain UI (layout, pictures and
// texts), which is all that is copied.

void CopyLayout(const engine::RectTransform& from, engine::RectTransform& to) {
  to.SetAnchors(from.anchorMin(), from.anchorMax());
  to.SetPivot(from.pivot());
  to.SetAnchoredPosition(from.anchoredPosition());
  to.SetSizeDelta(from.sizeDelta());
}

void CopyGraphic(const engine::Graphic& from, engine::Graphic& to) {
  to.SetColor(from.color());
  to.SetTint(from.tint());
  to.SetRaycastTarget(from.raycastTarget());
  to.SetEnabled(from.enabled());
}

void CopyImage(const engine::Image& from, engine::Image& to) {
  CopyGraphic(from, to);
  to.SetSprite(from.sprite());
  to.SetType(from.type());
  to.SetFillCenter(from.fillCenter());
}

void CopyText(const engine::Text& from, engine::Text& to) {
  CopyGraphic(from, to);
  to.SetText(from.text());
  to.SetFontName(from.fontName());
  to.SetFontSize(from.fontSize());
  to.SetLineSpacing(from.lineSpacing());
  to.SetAlignment(from.alignment());
  to.SetResizeTextForBestFit(from.resizeTextForBestFit());
  to.SetBestFitRange(from.resizeTextMinSize(), from.resizeTextMaxSize());
  to.SetHorizontalOverflow(from.horizontalOverflow());
  to.SetVerticalOverflow(from.verticalOverflow());
}

// Fills `copy` (a fresh object) like `original`, children included.
void CopyUiObject(const engine::GameObject& original, engine::GameObject& copy) {
  copy.SetLayer(original.layer());
  copy.SetTag(original.tag());
  copy.transform().SetLocalScale(original.transform().localScale());
  if (const auto* layout = original.GetComponent<engine::RectTransform>())
    CopyLayout(*layout, copy.AddComponent<engine::RectTransform>());
  if (const auto* image = original.GetComponent<engine::Image>()) CopyImage(*image, copy.AddComponent<engine::Image>());
  if (const auto* text = original.GetComponent<engine::Text>()) CopyText(*text, copy.AddComponent<engine::Text>());
  for (const auto& child : original.children()) {
    engine::GameObject& childCopy = copy.CreateChild(child->name());
    CopyUiObject(*child, childCopy);
    childCopy.SetActive(child->activeSelf());
  }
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

template <class Args>
typename LeaderboardEvent<Args>::Handler WhileControllerAlive(GameController* controller, std::weak_ptr<int> alive,
                                                              void (GameController::*handler)(LeaderboardController&,
                                                                                              const Args&)) {
  return [controller, alive = std::move(alive), handler](LeaderboardController& sender, const Args& args) {
    if (alive.lock()) (controller->*handler)(sender, args);
  };
}

}  // namespace

// ---- Registration and the buttons ----

void GameController::RegisterLeaderboardHandlers(LeaderboardController& leaderboard) {
  leaderboard.ScoreAdded.Add(WhileControllerAlive(this, mLifetime, &GameController::ScoreAdded));
  leaderboard.TopScoresUpdated.Add(WhileControllerAlive(this, mLifetime, &GameController::TopScoresUpdatedCallback));
  leaderboard.UserScoreUpdated.Add(WhileControllerAlive(this, mLifetime, &GameController::UserScoreRetrievedCallback));
  leaderboard.UserRankUpdated.Add(WhileControllerAlive(this, mLifetime, &GameController::UserRankUpdatedCallback));
  leaderboard.InBetweenScoresUpdated.Add(
      WhileControllerAlive(this, mLifetime, &GameController::InBetweenScoresUpdatedCallback));
}

void GameController::EnableLeaderboardComponent() {
  if (mLeaderBoard) mLeaderBoard->SetEnabled(true);
}

// ---- The player's record ----

void GameController::PostPlayerRecord() {
  if (!mFirebaseAuthenticationDone || !mLeaderBoard || !mModel || !mFirebaseUser) return;
  UserScore score;
  score.UserPic = mUserProfilePicURL;
  score.UserID = mFirebaseUser->userId;
  score.Username = mCurrentPlayerName;
  score.Score = mModel->GetGoldCoinCountOfPlayer(mCurrentPlayerName);
  score.Gem1Score = mModel->GetGemstoneCountOfPlayer(mCurrentPlayerName, Player::Level::BEGINNER);
  score.Gem2Score = mModel->GetGemstoneCountOfPlayer(mCurrentPlayerName, Player::Level::MEDIUM);
  score.Gem3Score = mModel->GetGemstoneCountOfPlayer(mCurrentPlayerName, Player::Level::EXPERT);
  score.Timestamp = UtcSecondsSinceYear1Now();
  const std::string landedMark = LandedRecordMark(score.UserID, score.Timestamp);
  // This post carries the newest values: a retry still waiting is not needed.
  CancelInvoke(kRetryRecordPost);
  const std::uint64_t post = ++mRecordPostNumber;
  mLeaderBoard->AddScore(
      std::move(score),
      [this, alive = std::weak_ptr<int>(mLifetime), post,
       landedMark](const services::TaskResult<std::optional<UserScore>>& result) {
        if (!alive.lock()) return;
        if (result.IsCompleted()) {
          if (post == mRecordPostNumber) {
            mRecordRetrySeconds = 0;
            engine::Settings::Shared().SetString(kLastLandedRecordKey, landedMark);
          }
          RequestCurrentRank();  // the board now counts the posted coins
          return;
        }
        if (post != mRecordPostNumber) return;  // a newer post is on its way
        // Coins and gems earned on this device stay on it; the board gets
        // them as soon as a write lands.
        mRecordRetrySeconds = mRecordRetrySeconds <= 0
                                  ? kFirstRecordRetrySeconds
                                  : std::min(mRecordRetrySeconds * 2, kLongestRecordRetrySeconds);
        Log::Warning("GameController: the leaderboard record was not stored (" + result.error +
                     "); trying again in " + std::to_string(static_cast<int>(mRecordRetrySeconds)) + " seconds");
        RegisterMethod(kRetryRecordPost, [this] { PostPlayerRecord(); });
        Invoke(kRetryRecordPost, mRecordRetrySeconds);
      });
}

void GameController::MainMenuUI_LeaderboardBtnClicked() {
  services::Analytics::DefaultInstance().LogEvent("LeaderBoardBtnClicked");
  Log::Info("MainMenuUI_LeaderboardBtnClicked");
  PlaySound("ButtonClick");
  EnableLeaderboardComponent();
  showLeaderBoard();
}

void GameController::ScoreUILeaderboardBtnClicked() {
  Log::Info("ScoreUILeaderboardBtnClicked");
  PlaySound("ButtonClick");
  EnableLeaderboardComponent();
  RegisterMethod("showLeaderBoard", [this] { showLeaderBoard(); });
  Invoke("showLeaderBoard", kShowLeaderboardDelaySeconds);
}

void GameController::showLeaderBoard() {
  if (mLeaderBoard) {
    mLeaderBoard->SetFirebaseUser(mFirebaseUser);
    const int coins = mModel ? mModel->GetGoldCoinCountOfPlayer(mCurrentPlayerName) : 0;
    mLeaderBoard->GetCurrentUserRank(mFirebaseUser ? mFirebaseUser->userId : "", coins);
  }
  PlaySound("NewPanel");
  mCurrWindow = Windows::LEADER_BOARD_SCREEN;
  ShowLeaderboardConfetti();
  activatePanel(mLeaderBoardPanel);
}

void GameController::ShowLeaderboardConfetti() {
  const bool rows = mCurrWindow == Windows::LEADER_BOARD_SCREEN && !mHighscoreEntryTransformList.empty();
  SetActive(mLeaderBoardLeftParticle, rows);
  SetActive(mLeaderBoardRightParticle, rows);
}

void GameController::LeaderboardUIOKBtnClicked() {
  PlaySound("ButtonClick");
  SetActive(mLeaderBoardLeftParticle, false);
  SetActive(mLeaderBoardRightParticle, false);
  showMainMenu();
}

// ---- The component's answers ----

void GameController::ScoreAdded(LeaderboardController&, const UserScoreArgs&) {
  Log::Info("User score added successfully");
}

void GameController::TopScoresUpdatedCallback(LeaderboardController&, const TopScoreArgs& args) {
  Log::Info("Leaderboard Top scores retrieved");
  for (engine::Transform* row : mHighscoreEntryTransformList) engine::GameObject::Destroy(&row->gameObject());
  mHighscoreEntryTransformList.clear();
  Log::Info("Leaderboard Top scores retrieved:AllocMem");
  if (!mLeaderBoardEntryContainer) {
    Log::Warning("GameController: the leaderboard screen has no row container");
    return;
  }
  const std::size_t shown = std::min<std::size_t>(args.TopScores.size(), kLeaderboardRowsShown);
  for (std::size_t i = 0; i < shown; ++i)
    CreateHighscoreEntryTransform(args.TopScores[i], *mLeaderBoardEntryContainer, mHighscoreEntryTransformList);
  RefreshOwnRankRow();
  if (mCurrWindow == Windows::LEADER_BOARD_SCREEN) ShowLeaderboardConfetti();
}

void GameController::RefreshOwnRankRow() {
  if (mOwnRankRow) engine::GameObject::Destroy(mOwnRankRow);
  mOwnRankRow = nullptr;
  if (!mLeaderBoardEntryContainer || !mLeaderBoardEntryTemplate || !mFirebaseUser) return;
  // The player's record in the board's list gives their place; a player
  // further down than the list reaches has the rank the board last told.
  static const std::vector<UserScore> kNoBoard;
  const std::vector<UserScore>& board = mLeaderBoard ? mLeaderBoard->TopScores() : kNoBoard;
  const auto own = std::find_if(board.begin(), board.end(),
                                [this](const UserScore& record) { return record.UserID == mFirebaseUser->userId; });
  std::int64_t rank = mCurrentRank;
  UserScore record;
  record.Username = mCurrentPlayerName;
  record.Score = mModel ? mModel->GetGoldCoinCountOfPlayer(mCurrentPlayerName) : 0;
  if (own != board.end()) {
    rank = (own - board.begin()) + 1;
    record = *own;
  }
  const bool unknown = rank <= 0 || rank == std::numeric_limits<std::int32_t>::max();
  if (unknown || rank <= kLeaderboardRowsShown) return;

  engine::GameObject& row = mLeaderBoardEntryContainer->gameObject().CreateChild("OwnRankRow");
  CopyUiObject(*mLeaderBoardEntryTemplate, row);
  if (auto* layout = row.GetComponent<engine::RectTransform>())
    layout->SetAnchoredPosition({kRowX, static_cast<float>(kLeaderboardRowsShown) * kRowSpacing});
  if (auto* bar = row.GetComponent<engine::Image>(); bar && mSprite_ListBar_OwnRank) bar->SetSprite(mSprite_ListBar_OwnRank);
  row.SetActive(true);
  SetChildText(row, "PositionText", LeaderboardPositionText(static_cast<int>(rank - 1)));
  SetChildText(row, "ScoreText", std::to_string(record.Score));
  SetChildText(row, "NameText", record.Username);
  mOwnRankRow = &row;
}

std::string GameController::LeaderboardPositionText(int index) {
  switch (index) {
    case 0:
      return "1ST";
    case 1:
      return "2ND";
    case 2:
      return "3RD";
    default:
      return std::to_string(index + 1) + "TH";
  }
}

std::string GameController::HindiLeaderboardPositionText(int index) {
  // The ordinals a Hindi reader says up to the sixth; later places as the
  // number with "वाँ" ("7वाँ", "11वाँ").
  static constexpr const char* kOrdinals[] = {"पहला", "दूसरा", "तीसरा", "चौथा", "पाँचवाँ", "छठा"};
  const std::string unicode = index >= 0 && index < 6 ? std::string(kOrdinals[index]) : std::to_string(index + 1) + "वाँ";
  return UnicodeToKrutidev::UnicodeToKrutiDev(unicode);
}

void GameController::CreateHighscoreEntryTransform(const UserScore& record, engine::Transform& container,
                                                   std::vector<engine::Transform*>& list) {
  if (!mLeaderBoardEntryTemplate) {
    Log::Warning("GameController: the leaderboard screen has no row template");
    return;
  }
  const int index = static_cast<int>(list.size());
  engine::GameObject& row = container.gameObject().CreateChild(mLeaderBoardEntryTemplate->name());
  CopyUiObject(*mLeaderBoardEntryTemplate, row);
  if (auto* layout = row.GetComponent<engine::RectTransform>())
    layout->SetAnchoredPosition({kRowX, static_cast<float>(index) * kRowSpacing});
  row.SetActive(true);

  if (index % 2 == 1) {
    if (auto* bar = row.GetComponent<engine::Image>()) bar->SetSprite(mSprite_ListBar_LighterColor);
  }
  if (IsHindiShown()) {
    SetChildText(row, "PositionText", HindiLeaderboardPositionText(index));
    if (engine::GameObject* position = row.FindChild("PositionText"))
      if (auto* text = position->GetComponent<engine::Text>()) text->SetFontName(HindiDisplayFontFor(text->fontName()));
  } else {
    SetChildText(row, "PositionText", LeaderboardPositionText(index));
  }
  SetChildText(row, "ScoreText", std::to_string(record.Score));
  SetChildText(row, "NameText", record.Username);
  list.push_back(&row.transform());
}

void GameController::UserRankUpdatedCallback(LeaderboardController&, const UserRankArgs& args) {
  mPrevRank = mCurrentRank;
  mCurrentRank = args.Rank;
  Log::Info("UserRankUpdatedCallback,UserRank:" + std::to_string(mCurrentRank));
  RefreshOwnRankRow();
}

void GameController::InBetweenScoresUpdatedCallback(LeaderboardController&, const InBetweenScoresArgs& args) {
  const std::vector<UserScore>& records = args.InBetweenScores;
  Log::Info("InBetweenScoresUpdatedCallback: No. of Records:" + std::to_string(records.size()));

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
    SetChildText(mPanelUserRank3->gameObject(), "RankNumber", std::to_string(mCurrentRank + 2));
  }
  if (mPanelUserRank2) {
    SetChildText(mPanelUserRank2->gameObject(), "UserName", records[0].Username);
    SetChildText(mPanelUserRank2->gameObject(), "UserScore", std::to_string(records[0].Score));
    SetChildText(mPanelUserRank2->gameObject(), "RankNumber", std::to_string(mCurrentRank + 1));
  }
  if (mPanelUserRank1) {
    const int coins = mModel ? mModel->GetGoldCoinCountOfPlayer(mCurrentPlayerName) : 0;
    SetChildText(mPanelUserRank1->gameObject(), "UserName", mCurrentPlayerName);
    SetChildText(mPanelUserRank1->gameObject(), "UserScore", std::to_string(coins));
    SetChildText(mPanelUserRank1->gameObject(), "RankNumber", std::to_string(mCurrentRank));
  }

  MoveRankRow(mPanelUserRank1, kPlayerRowY, kPlayerRowSeconds, engine::Ease::OutElastic, false);
  MoveRankRow(mPanelUserRank2, kNextRowY, kOtherRowsSeconds, engine::Ease::InFlash, true);
  MoveRankRow(mPanelUserRank3, kSecondNextRowY, kOtherRowsSeconds, engine::Ease::InFlash, true);
  PlaySound("rank_up_jingle");
}

void GameController::UserScoreRetrievedCallback(LeaderboardController&, const UserScoreArgs& args) {
  Log::Info("UserScoreRetrievedCallback:" + args.Message);
  engine::Settings& settings = engine::Settings::Shared();
  const bool firstSignin = settings.GetInt(FIRST_SIGNIN, 0) == 0;

  // The starting gems are a new player's; a profile already played on keeps
  // its own (the flag is lost with settings.json, the profile is not).
  const Player* profile = mModel ? mModel->getPlayer(mCurrentPlayerName) : nullptr;
  const bool newPlayer = profile && profile->IsFresh();
  if (args.Message.find(kNoScoresMessage) != std::string::npos && firstSignin) {
    settings.SetInt(FIRST_SIGNIN, 1);
    if (newPlayer) {
      mModel->SetGoldCoinCountOfPlayer(mCurrentPlayerName, 0);  // never lowers the coins
      mModel->SetGemStoneCountOfPlayer(mCurrentPlayerName, kStartingBeginnerGems, Player::Level::BEGINNER);
      mModel->SetGemStoneCountOfPlayer(mCurrentPlayerName, 0, Player::Level::MEDIUM);
      mModel->SetGemStoneCountOfPlayer(mCurrentPlayerName, 0, Player::Level::EXPERT);
      SetText(mMenuPlayerScoreText, "0");
      SetText(mMenuGem1ScoreText, std::to_string(kStartingBeginnerGems));
      SetText(mMenuGem2ScoreText, "0");
      SetText(mMenuGem3ScoreText, "0");
    } else {
      Log::Info("UserScoreRetrievedCallback: " + mCurrentPlayerName + " has played before; no starting gems");
    }
  }

  if (!args.Score) {
    // Nothing of this player is on the board (or nothing readable): what
    // this device has earned goes there.
    if (mModel && mModel->getPlayer(mCurrentPlayerName) && mModel->GetGoldCoinCountOfPlayer(mCurrentPlayerName) > 0)
      PostPlayerRecord();
    return;
  }
  const UserScore& record = *args.Score;
  const std::string signedInId = mFirebaseUser ? mFirebaseUser->userId : "";
  Log::Info("UserScoreRetrievedCallback:" + record.Username + ":mFirebaseUser.UserId:" + signedInId);
  if (!mModel || !mModel->getPlayer(mCurrentPlayerName) || record.UserID != signedInId) return;

  std::int64_t gem1 = record.Gem1Score;
  if (settings.GetInt(FIRST_SIGNIN, 0) == 0 && record.Score == 0) {
    // A record without coins holds no gems worth restoring either.
    settings.SetInt(FIRST_SIGNIN, 1);
    if (newPlayer) gem1 = kStartingBeginnerGems;
  }
  const int localCoins = mModel->GetGoldCoinCountOfPlayer(mCurrentPlayerName);
  if (settings.GetString(kLastLandedRecordKey) == LandedRecordMark(record.UserID, record.Timestamp)) {
    // The record is the last one this device wrote: whatever was spent or
    // earned here since is newer, so this device's counts stand.
    Log::Info("UserScoreRetrievedCallback: the record is this device's last post; the device's counts stand");
    SetText(mMenuPlayerScoreText, std::to_string(localCoins));
    const Player::Level shown[] = {Player::Level::BEGINNER, Player::Level::MEDIUM, Player::Level::EXPERT};
    engine::Text* gemTexts[] = {mMenuGem1ScoreText, mMenuGem2ScoreText, mMenuGem3ScoreText};
    bool differs = localCoins != record.Score;
    const std::int64_t postedGems[] = {record.Gem1Score, record.Gem2Score, record.Gem3Score};
    for (int i = 0; i < 3; ++i) {
      const int local = mModel->GetGemstoneCountOfPlayer(mCurrentPlayerName, shown[i]);
      differs = differs || local != postedGems[i];
      SetText(gemTexts[i], std::to_string(local));
    }
    if (differs) PostPlayerRecord();
    return;
  }
  // Otherwise every counter becomes the larger of this device's and the
  // record's. The record may come from another device, or be older than a
  // write of this device that the board never acknowledged, and nothing
  // tells which is newer; taking the smaller count would throw away what
  // was earned.
  bool deviceAhead = localCoins > record.Score;
  mModel->SetGoldCoinCountOfPlayer(mCurrentPlayerName, AsCount(record.Score));
  const Player::Level levels[] = {Player::Level::BEGINNER, Player::Level::MEDIUM, Player::Level::EXPERT};
  const std::int64_t recordedGems[] = {gem1, record.Gem2Score, record.Gem3Score};
  int gems[3] = {};
  for (int i = 0; i < 3; ++i) {
    const int local = mModel->GetGemstoneCountOfPlayer(mCurrentPlayerName, levels[i]);
    gems[i] = std::max(local, AsCount(recordedGems[i]));
    if (local > recordedGems[i]) {
      deviceAhead = true;
      Log::Info("UserScoreRetrievedCallback: the record holds gem" + std::to_string(i + 1) + " " +
                std::to_string(recordedGems[i]) + ", this device " + std::to_string(local) + "; the device's is kept");
    }
    mModel->SetGemStoneCountOfPlayer(mCurrentPlayerName, gems[i], levels[i]);
  }

  SetText(mMenuPlayerScoreText, std::to_string(record.Score));
  SetText(mMenuGem1ScoreText, std::to_string(gems[0]));
  SetText(mMenuGem2ScoreText, std::to_string(gems[1]));
  SetText(mMenuGem3ScoreText, std::to_string(gems[2]));
  // The board catches up with what only this device knew.
  if (deviceAhead) PostPlayerRecord();
}
