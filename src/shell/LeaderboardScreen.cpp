// The shared leaderboard: the leaderboard screen with the
// ten best players, the player's rank as the rank answers come in, the rows
// of the quiz score screen that show the player climbing past the players
// just below, and the reconciliation with the player's stored record after
// sign-in, which brings coins and gems back on a new device.
//
// The leaderboard component answers from its database thread; its events
// (and so every handler here) run on the main thread.

#include "shell/LeaderboardScreen.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "content/Model.h"
#include "content/Player.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/firebase/analytics/Analytics.h"
#include "shell/HindiDisplayFont.h"
#include "shell/LeaderboardHost.h"
#include "shell/LocalizedText.h"
#include "shell/ShellStoredSettings.h"
#include "shell/UnicodeToKrutidev.h"
#include "shell/leaderboard/LeaderboardController.h"
#include "shell/leaderboard/LeaderboardTime.h"

using engine::Log;

namespace {

// Where row n of the leaderboard goes inside its container (canvas units).
constexpr float kRowX = -45;
constexpr float kRowSpacing = -80.1f;
constexpr float kShowLeaderboardDelaySeconds = 0.2f;  // lets the button's click finish first
constexpr const char* kNoScoresMessage = "No scores for User";
// Gems of a player who starts on this device without a record worth keeping.
constexpr int kStartingBeginnerGems = 2;
// A record write that failed is tried again after this long, twice as long
// after each further failure up to the longest wait (game seconds).
constexpr float kFirstRecordRetrySeconds = 5;
constexpr float kLongestRecordRetrySeconds = 120;
constexpr const char* kRetryRecordPost = "RetryPlayerRecordPost";

std::string LandedRecordMark(const std::string& userId, std::int64_t timestamp) {
  return userId + " " + std::to_string(timestamp);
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

template <class Args>
typename LeaderboardEvent<Args>::Handler WhileScreenAlive(LeaderboardScreen* screen, std::weak_ptr<int> alive,
                                                          void (LeaderboardScreen::*handler)(LeaderboardController&,
                                                                                             const Args&)) {
  return [screen, alive = std::move(alive), handler](LeaderboardController& sender, const Args& args) {
    if (alive.lock()) (screen->*handler)(sender, args);
  };
}

}  // namespace

// ---- Registration and the buttons ----

LeaderboardScreen::LeaderboardScreen(LeaderboardHost& host) : mHost(host) {}

void LeaderboardScreen::EnableLeaderboard() {
  mLeaderBoard = mLeaderBoardControllerGO ? mLeaderBoardControllerGO->GetComponent<LeaderboardController>() : nullptr;
  if (!mLeaderBoard) return;
  RegisterLeaderboardHandlers(*mLeaderBoard);
  mLeaderBoard->SetEnabled(true);
}

void LeaderboardScreen::RequestStoredUserScore() {
  const std::optional<services::FirebaseUser>& user = mHost.SignedInCloudUser();
  if (!mLeaderBoard || !user) return;
  mLeaderBoard->SetFirebaseUser(user);
  mLeaderBoard->GetUserScore(user->userId);
}

void LeaderboardScreen::RegisterLeaderboardHandlers(LeaderboardController& leaderboard) {
  leaderboard.ScoreAdded.Add(WhileScreenAlive(this, mLifetime, &LeaderboardScreen::ScoreAdded));
  leaderboard.TopScoresUpdated.Add(WhileScreenAlive(this, mLifetime, &LeaderboardScreen::TopScoresUpdatedCallback));
  leaderboard.UserScoreUpdated.Add(WhileScreenAlive(this, mLifetime, &LeaderboardScreen::UserScoreRetrievedCallback));
  leaderboard.UserRankUpdated.Add(WhileScreenAlive(this, mLifetime, &LeaderboardScreen::UserRankUpdatedCallback));
  leaderboard.InBetweenScoresUpdated.Add(
      WhileScreenAlive(this, mLifetime, &LeaderboardScreen::InBetweenScoresUpdatedCallback));
}

void LeaderboardScreen::EnableLeaderboardComponent() {
  if (mLeaderBoard) mLeaderBoard->SetEnabled(true);
}

// ---- The player's record ----

void LeaderboardScreen::RequestCurrentRank() {
  Model* model = mHost.model();
  if (!mLeaderBoard || !model) return;
  const std::optional<services::FirebaseUser>& user = mHost.SignedInCloudUser();
  mLeaderBoard->SetFirebaseUser(user);
  const std::string userId = user ? user->userId : "";
  mLeaderBoard->GetCurrentUserRank(userId, model->GetGoldCoinCountOfPlayer(mHost.CurrentPlayerName()));
}

void LeaderboardScreen::RequestInBetweenScores() {
  Model* model = mHost.model();
  const int coins = model ? model->GetGoldCoinCountOfPlayer(mHost.CurrentPlayerName()) : 0;
  if (!mLeaderBoard) return;
  mLeaderBoard->SetFirebaseUser(mHost.SignedInCloudUser());
  mLeaderBoard->GetUserScoresBetween(coins, mPrevRank, mCurrentRank, 0);
}

void LeaderboardScreen::PostRoundScore() {
  // The rank is asked once the board holds the round's score, so that it
  // counts the player where the new score puts them.
  if (!mHost.CloudSignInDone() || !mLeaderBoard || !mHost.model()) {
    RequestCurrentRank();
    return;
  }
  engine::Log::Info("EndRound:AllocMem");
  PostPlayerRecord();
}

void LeaderboardScreen::PostPlayerRecord() {
  Model* model = mHost.model();
  const std::optional<services::FirebaseUser>& user = mHost.SignedInCloudUser();
  if (!mHost.CloudSignInDone() || !mLeaderBoard || !model || !user) return;
  const std::string& player = mHost.CurrentPlayerName();
  UserScore score;
  score.UserPic = mHost.PlayerPictureUrl();
  score.UserID = user->userId;
  score.Username = player;
  score.Score = model->GetGoldCoinCountOfPlayer(player);
  score.Gem1Score = model->GetGemstoneCountOfPlayer(player, Player::Level::BEGINNER);
  score.Gem2Score = model->GetGemstoneCountOfPlayer(player, Player::Level::MEDIUM);
  score.Gem3Score = model->GetGemstoneCountOfPlayer(player, Player::Level::EXPERT);
  score.Timestamp = UtcSecondsSinceYear1Now();
  const std::string landedMark = LandedRecordMark(score.UserID, score.Timestamp);
  // This post carries the newest values: a retry still waiting is not needed.
  engine::Component& behaviour = mHost.Behaviour();
  behaviour.CancelInvoke(kRetryRecordPost);
  const std::uint64_t post = ++mRecordPostNumber;
  mLeaderBoard->AddScore(std::move(score), [this, alive = std::weak_ptr<int>(mLifetime), post, landedMark,
                                            &behaviour](const services::TaskResult<std::optional<UserScore>>& result) {
    if (!alive.lock()) return;
    if (result.IsCompleted()) {
      if (post == mRecordPostNumber) {
        mRecordRetrySeconds = 0;
        ShellStoredSettings::kLastLandedRecord.Set(landedMark);
      }
      RequestCurrentRank();  // the board now counts the posted coins
      return;
    }
    if (post != mRecordPostNumber) return;  // a newer post is on its way
    // Coins and gems earned on this device stay on it; the board gets
    // them as soon as a write lands.
    mRecordRetrySeconds = mRecordRetrySeconds <= 0 ? kFirstRecordRetrySeconds
                                                   : std::min(mRecordRetrySeconds * 2, kLongestRecordRetrySeconds);
    Log::Warning("GameController: the leaderboard record was not stored (" + result.error + "); trying again in " +
                 std::to_string(static_cast<int>(mRecordRetrySeconds)) + " seconds");
    mHost.RegisterMethod(kRetryRecordPost, [this] { PostPlayerRecord(); });
    behaviour.Invoke(kRetryRecordPost, mRecordRetrySeconds);
  });
}

void LeaderboardScreen::MainMenuUI_LeaderboardBtnClicked() {
  services::Analytics::DefaultInstance().LogEvent("LeaderBoardBtnClicked");
  Log::Info("MainMenuUI_LeaderboardBtnClicked");
  mHost.PlaySound("ButtonClick");
  EnableLeaderboardComponent();
  showLeaderBoard();
}

void LeaderboardScreen::ScoreUILeaderboardBtnClicked() {
  Log::Info("ScoreUILeaderboardBtnClicked");
  mHost.PlaySound("ButtonClick");
  EnableLeaderboardComponent();
  mHost.RegisterMethod("showLeaderBoard", [this] { showLeaderBoard(); });
  mHost.Behaviour().Invoke("showLeaderBoard", kShowLeaderboardDelaySeconds);
}

void LeaderboardScreen::showLeaderBoard() {
  if (mLeaderBoard) {
    const std::optional<services::FirebaseUser>& user = mHost.SignedInCloudUser();
    mLeaderBoard->SetFirebaseUser(user);
    Model* model = mHost.model();
    const int coins = model ? model->GetGoldCoinCountOfPlayer(mHost.CurrentPlayerName()) : 0;
    mLeaderBoard->GetCurrentUserRank(user ? user->userId : "", coins);
  }
  mHost.PlaySound("NewPanel");
  mHost.SetCurrentWindow(GameWindow::LEADER_BOARD_SCREEN);
  ShowLeaderboardConfetti();
  mHost.activatePanel(mLeaderBoardPanel);
}

void LeaderboardScreen::ShowLeaderboardConfetti() {
  const bool rows = mHost.currentWindow() == GameWindow::LEADER_BOARD_SCREEN && !mHighscoreEntryTransformList.empty();
  SetActive(mLeaderBoardLeftParticle, rows);
  SetActive(mLeaderBoardRightParticle, rows);
}

void LeaderboardScreen::LeaderboardUIOKBtnClicked() {
  mHost.PlaySound("ButtonClick");
  SetActive(mLeaderBoardLeftParticle, false);
  SetActive(mLeaderBoardRightParticle, false);
  mHost.showMainMenu();
}

// ---- The component's answers ----

void LeaderboardScreen::ScoreAdded(LeaderboardController&, const UserScoreArgs&) {
  Log::Info("User score added successfully");
}

void LeaderboardScreen::TopScoresUpdatedCallback(LeaderboardController&, const TopScoreArgs& args) {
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
  if (mHost.currentWindow() == GameWindow::LEADER_BOARD_SCREEN) ShowLeaderboardConfetti();
}

void LeaderboardScreen::RefreshOwnRankRow() {
  if (mOwnRankRow) engine::GameObject::Destroy(mOwnRankRow);
  mOwnRankRow = nullptr;
  const std::optional<services::FirebaseUser>& user = mHost.SignedInCloudUser();
  if (!mLeaderBoardEntryContainer || !mLeaderBoardEntryTemplate || !user) return;
  // The player's record in the board's list gives their place; a player
  // further down than the list reaches has the rank the board last told.
  static const std::vector<UserScore> kNoBoard;
  const std::vector<UserScore>& board = mLeaderBoard ? mLeaderBoard->TopScores() : kNoBoard;
  const auto own = std::find_if(board.begin(), board.end(),
                                [&user](const UserScore& record) { return record.UserID == user->userId; });
  std::int64_t rank = mCurrentRank;
  UserScore record;
  record.Username = mHost.CurrentPlayerName();
  Model* model = mHost.model();
  record.Score = model ? model->GetGoldCoinCountOfPlayer(record.Username) : 0;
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
  if (auto* bar = row.GetComponent<engine::Image>(); bar && mSprite_ListBar_OwnRank)
    bar->SetSprite(mSprite_ListBar_OwnRank);
  row.SetActive(true);
  SetChildText(row, "PositionText", LeaderboardPositionText(static_cast<int>(rank - 1)));
  SetChildText(row, "ScoreText", std::to_string(record.Score));
  SetChildText(row, "NameText", record.Username);
  mOwnRankRow = &row;
}

std::string LeaderboardScreen::LeaderboardPositionText(int index) {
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

std::string LeaderboardScreen::HindiLeaderboardPositionText(int index) {
  // The ordinals a Hindi reader says up to the sixth; later places as the
  // number with "वाँ" ("7वाँ", "11वाँ").
  static constexpr const char* kOrdinals[] = {"पहला", "दूसरा", "तीसरा", "चौथा", "पाँचवाँ", "छठा"};
  const std::string unicode =
      index >= 0 && index < 6 ? std::string(kOrdinals[index]) : std::to_string(index + 1) + "वाँ";
  return UnicodeToKrutidev::UnicodeToKrutiDev(unicode);
}

void LeaderboardScreen::CreateHighscoreEntryTransform(const UserScore& record, engine::Transform& container,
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
  if (LocalizedText::IsHindiShown()) {
    SetChildText(row, "PositionText", HindiLeaderboardPositionText(index));
    if (engine::GameObject* position = row.FindChild("PositionText"))
      if (auto* text = position->GetComponent<engine::Text>())
        text->SetFontName(HindiDisplayFont::HindiDisplayFontFor(text->fontName()));
  } else {
    SetChildText(row, "PositionText", LeaderboardPositionText(index));
  }
  SetChildText(row, "ScoreText", std::to_string(record.Score));
  SetChildText(row, "NameText", record.Username);
  list.push_back(&row.transform());
}

void LeaderboardScreen::UserRankUpdatedCallback(LeaderboardController&, const UserRankArgs& args) {
  mPrevRank = mCurrentRank;
  mCurrentRank = args.Rank;
  Log::Info("UserRankUpdatedCallback,UserRank:" + std::to_string(mCurrentRank));
  RefreshOwnRankRow();
}

void LeaderboardScreen::InBetweenScoresUpdatedCallback(LeaderboardController&, const InBetweenScoresArgs& args) {
  const std::vector<UserScore>& records = args.InBetweenScores;
  Log::Info("InBetweenScoresUpdatedCallback: No. of Records:" + std::to_string(records.size()));
  mHost.ShowPlayersPassed(records, mCurrentRank);
}

void LeaderboardScreen::UserScoreRetrievedCallback(LeaderboardController&, const UserScoreArgs& args) {
  Log::Info("UserScoreRetrievedCallback:" + args.Message);
  engine::Settings& settings = engine::Settings::Shared();
  Model* model = mHost.model();
  const std::string& player = mHost.CurrentPlayerName();
  const bool firstSignin = ShellStoredSettings::kFirstSignin.Get(settings) == 0;

  // The starting gems are a new player's; a profile already played on keeps
  // its own (the flag is lost with settings.json, the profile is not).
  const Player* profile = model ? model->getPlayer(player) : nullptr;
  const bool newPlayer = profile && profile->IsFresh();
  if (args.Message.find(kNoScoresMessage) != std::string::npos && firstSignin) {
    ShellStoredSettings::kFirstSignin.Set(settings, 1);
    if (newPlayer) {
      model->SetGoldCoinCountOfPlayer(player, 0);  // never lowers the coins
      model->SetGemStoneCountOfPlayer(player, kStartingBeginnerGems, Player::Level::BEGINNER);
      model->SetGemStoneCountOfPlayer(player, 0, Player::Level::MEDIUM);
      model->SetGemStoneCountOfPlayer(player, 0, Player::Level::EXPERT);
      mHost.ShowMenuCounts(0, kStartingBeginnerGems, 0, 0);
    } else {
      Log::Info("UserScoreRetrievedCallback: " + player + " has played before; no starting gems");
    }
  }

  if (!args.Score) {
    // Nothing of this player is on the board (or nothing readable): what
    // this device has earned goes there.
    if (model && model->getPlayer(player) && model->GetGoldCoinCountOfPlayer(player) > 0) PostPlayerRecord();
    return;
  }
  const UserScore& record = *args.Score;
  const std::optional<services::FirebaseUser>& user = mHost.SignedInCloudUser();
  const std::string signedInId = user ? user->userId : "";
  Log::Info("UserScoreRetrievedCallback:" + record.Username + ":mFirebaseUser.UserId:" + signedInId);
  if (!model || !model->getPlayer(player) || record.UserID != signedInId) return;

  std::int64_t gem1 = record.Gem1Score;
  if (ShellStoredSettings::kFirstSignin.Get(settings) == 0 && record.Score == 0) {
    // A record without coins holds no gems worth restoring either.
    ShellStoredSettings::kFirstSignin.Set(settings, 1);
    if (newPlayer) gem1 = kStartingBeginnerGems;
  }
  const int localCoins = model->GetGoldCoinCountOfPlayer(player);
  if (ShellStoredSettings::kLastLandedRecord.Get(settings) == LandedRecordMark(record.UserID, record.Timestamp)) {
    // The record is the last one this device wrote: whatever was spent or
    // earned here since is newer, so this device's counts stand.
    Log::Info("UserScoreRetrievedCallback: the record is this device's last post; the device's counts stand");
    const Player::Level shown[] = {Player::Level::BEGINNER, Player::Level::MEDIUM, Player::Level::EXPERT};
    bool differs = localCoins != record.Score;
    const std::int64_t postedGems[] = {record.Gem1Score, record.Gem2Score, record.Gem3Score};
    int local[3] = {};
    for (int i = 0; i < 3; ++i) {
      local[i] = model->GetGemstoneCountOfPlayer(player, shown[i]);
      differs = differs || local[i] != postedGems[i];
    }
    mHost.ShowMenuCounts(localCoins, local[0], local[1], local[2]);
    if (differs) PostPlayerRecord();
    return;
  }
  // Otherwise every counter becomes the larger of this device's and the
  // record's. The record may come from another device, or be older than a
  // write of this device that the board never acknowledged, and nothing
  // tells which is newer; taking the smaller count would throw away what
  // was earned.
  bool deviceAhead = localCoins > record.Score;
  model->SetGoldCoinCountOfPlayer(player, AsCount(record.Score));
  const Player::Level levels[] = {Player::Level::BEGINNER, Player::Level::MEDIUM, Player::Level::EXPERT};
  const std::int64_t recordedGems[] = {gem1, record.Gem2Score, record.Gem3Score};
  int gems[3] = {};
  for (int i = 0; i < 3; ++i) {
    const int local = model->GetGemstoneCountOfPlayer(player, levels[i]);
    gems[i] = std::max(local, AsCount(recordedGems[i]));
    if (local > recordedGems[i]) {
      deviceAhead = true;
      Log::Info("UserScoreRetrievedCallback: the record holds gem" + std::to_string(i + 1) + " " +
                std::to_string(recordedGems[i]) + ", this device " + std::to_string(local) + "; the device's is kept");
    }
    model->SetGemStoneCountOfPlayer(player, gems[i], levels[i]);
  }

  mHost.ShowMenuCounts(record.Score, gems[0], gems[1], gems[2]);
  // The board catches up with what only this device knew.
  if (deviceAhead) PostPlayerRecord();
}
