#pragma once
// The shared leaderboard as the game shows it: the leaderboard screen with
// the ten best players and the player's own row below them, the player's
// rank as the answers come in, the player's record written to the board
// (tried again until it lands), and the reconciliation with the stored
// record after sign-in. The leaderboard component answers on the main
// thread. Scene references are filled in when the scene is built.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/ShellStoredSettings.h"
#include "shell/leaderboard/RoundScorePost.h"

class LeaderboardController;
class LeaderboardHost;
struct InBetweenScoresArgs;
struct TopScoreArgs;
struct UserRankArgs;
struct UserScore;
struct UserScoreArgs;

namespace engine {
class GameObject;
class RectTransform;
class Sprite;
class Transform;
}  // namespace engine

class LeaderboardScreen : private RoundScorePost::Poster {
 public:
  static constexpr int kLeaderboardRowsShown = 10;
  // 1 once the first sign-in's record was settled.
  static constexpr const char* FIRST_SIGNIN = ShellStoredSettings::kFirstSignin.key();

  explicit LeaderboardScreen(LeaderboardHost& host);

  // ---- Scene references ----
  engine::RectTransform* mLeaderBoardPanel = nullptr;
  engine::GameObject* mLeaderBoardControllerGO = nullptr;              // carries the leaderboard component
  engine::GameObject* mLeaderBoardEntryTemplate = nullptr;             // the row every shown row copies
  engine::Transform* mLeaderBoardEntryContainer = nullptr;             // holds the rows
  std::shared_ptr<const engine::Sprite> mSprite_ListBar_LighterColor;  // the bar of every second row
  std::shared_ptr<const engine::Sprite> mSprite_ListBar_OwnRank;       // the player's own row below the ten
  engine::GameObject* mLeaderBoardLeftParticle = nullptr;
  engine::GameObject* mLeaderBoardRightParticle = nullptr;

  // ---- The rank and the rows ----
  std::int64_t mPrevRank = 2147483647;
  std::int64_t mCurrentRank = 2147483647;
  // The rows shown on the leaderboard screen, best first.
  std::vector<engine::Transform*> mHighscoreEntryTransformList;
  // The player's own row under the ten best, when they rank below them; null otherwise.
  engine::GameObject* mOwnRankRow = nullptr;

  // Puts the player's own row under the ten (or takes it away) from the board and the rank known now.
  void RefreshOwnRankRow();
  // Confetti over the board only while it has rows to celebrate.
  void ShowLeaderboardConfetti();
  void MainMenuUI_LeaderboardBtnClicked();
  void ScoreUILeaderboardBtnClicked();
  void showLeaderBoard();
  void LeaderboardUIOKBtnClicked();
  // The leaderboard component's five events.
  void ScoreAdded(LeaderboardController& sender, const UserScoreArgs& args);
  void TopScoresUpdatedCallback(LeaderboardController& sender, const TopScoreArgs& args);
  void UserRankUpdatedCallback(LeaderboardController& sender, const UserRankArgs& args);
  void InBetweenScoresUpdatedCallback(LeaderboardController& sender, const InBetweenScoresArgs& args);
  void UserScoreRetrievedCallback(LeaderboardController& sender, const UserScoreArgs& args);
  // Adds the row of `record` below the rows in `list`, a copy of the row template inside `container`.
  void CreateHighscoreEntryTransform(const UserScore& record, engine::Transform& container,
                                     std::vector<engine::Transform*>& list);
  // "1ST", "2ND", "3RD", then the number and "TH" ("4TH", "11TH", "21TH"); `index` counts from 0.
  static std::string LeaderboardPositionText(int index);
  // The same place in Hindi, in the display font's codes: "पहला", "दूसरा", ... "छठा", then "7वाँ".
  static std::string HindiLeaderboardPositionText(int index);
  LeaderboardController* leaderboard() const { return mLeaderBoard; }

  // Asks the board for the signed-in player's stored record.
  void RequestStoredUserScore();

 protected:
  // Finds the component on its object, listens to it and enables it (at the game's start).
  void EnableLeaderboard();
  void EnableLeaderboardComponent();
  // Hears the rounds' ends while the game is enabled.
  void StartListening() { mRoundScorePost.Start(); }
  void StopListening() { mRoundScorePost.Stop(); }
  void RequestCurrentRank();
  // Asks for the players between the rank before the round and the rank now
  // (the quiz score screen's ranking; they arrive later).
  void RequestInBetweenScores();
  // Writes the current player's coins and gems to the board; once the board
  // holds them the rank is asked. A write that fails is tried again, with
  // the values of that moment, until one lands.
  void PostPlayerRecord();

  LeaderboardController* mLeaderBoard = nullptr;

 private:
  void RegisterLeaderboardHandlers(LeaderboardController& leaderboard);
  // At a round's end (ROUND_ENDED) the record goes to the board; the rank is
  // asked once it holds it.
  void PostRoundScore() override;

  LeaderboardHost& mHost;
  std::uint64_t mRecordPostNumber = 0;  // the latest post; older answers are stale
  float mRecordRetrySeconds = 0;        // wait before the next retry (game time); 0: none failed yet
  std::shared_ptr<int> mLifetime = std::make_shared<int>(0);  // watched by pending answers
  RoundScorePost mRoundScorePost{*this};
};
