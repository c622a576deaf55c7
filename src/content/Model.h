#pragma once
// The one entry point of the game screens into stored data. It lives on an
// object of the first scene; when started it creates the player store and
// the question store, survives scene changes and loads the game scene. Every
// player operation goes through it by player name; it also chooses the
// questions of a round.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Player.h"
#include "content/PlayersDAO.h"
#include "content/Question.h"
#include "content/QuizData.h"
#include "engine/Component.h"

class QuizDataDAOImpl;

class Model : public engine::Component {
 public:
  static constexpr const char* kGameSceneName = "IndiaMapScene";

  Model();

  // Players (false / 0 / "" / no change for a name without a profile).
  bool AddPlayer(const Player& player);  // false when the name exists
  bool playerExists(const std::string& name);
  bool RemovePlayer(const std::string& name);
  Player* getPlayer(const std::string& name);
  void RemoveAllPlayers();
  std::vector<std::string> GetAllPlayers();
  int GetPlayerCount();
  bool AddGoldCoinToPlayer(const std::string& name, int count);
  bool SetGoldCoinCountOfPlayer(const std::string& name, int count);
  bool DeductGoldCoinToPlayer(const std::string& name, int count);
  int GetGoldCoinCountOfPlayer(const std::string& name);
  bool AddGemstoneToPlayer(const std::string& name, Player::Level level);
  bool SetGemStoneCountOfPlayer(const std::string& name, int count, Player::Level level);
  int GetGemstoneCountOfPlayer(const std::string& name, Player::Level level);
  bool SetPlayerLevel(Player::Level newLevel, const std::string& name);
  std::string GetPlayerLevelAsString(const std::string& name);
  // InvalidPlayerNameException for a name without a profile. Always one of
  // the three levels: a stored level outside them plays as the nearest.
  Player::Level GetPlayerLevel(const std::string& name);
  void setQuestionShownToPlayer(const std::string& playerName, int questionId);
  void ResetQuestionsShownToPlayer(const std::string& playerName);

  // The bank's entries whose id is in `Ids`, in bank order (a player's first
  // round). Nothing else filters; empty for a name without a profile.
  std::vector<QuizData> getQuizData(const std::string& playerName, Question::grade grade, const std::vector<int>& Ids);
  // `num` entries of `grade` drawn uniformly without repetition, in draw
  // order, among those the running version may ask, of `type` (ANY: every
  // type) and, when `unseen`, not yet shown to the player. None when there
  // are fewer than `num`. InvalidPlayerNameException for an unknown name.
  std::optional<std::vector<QuizData>> getQuizData(const std::string& playerName, Question::grade grade, int num,
                                                   bool unseen, Question::Type type);

  // After sign-in: the question store checks for newer question files.
  void signinCompletedListener();
  // The language dropdown: the other language's bank replaces the one in memory.
  void LanguageChanged(int lang);

  // The millisecond part (0..999) of the local time that seeds each draw;
  // tests replace it to replay draws.
  void SetMillisecondClock(std::function<int()> clock) { mMillisecondClock = std::move(clock); }

  std::unique_ptr<PlayersDAO> mPlayersDao;
  QuizDataDAOImpl* mQuizDataDaoImpl = nullptr;  // a component on this object

 protected:
  void Start() override;

 private:
  // The player store, created on first use (at Start at the latest).
  PlayersDAO& Players();
  // The question store's bank; empty before the store exists.
  const std::vector<QuizData>& Bank() const;

  std::function<int()> mMillisecondClock;
  const std::vector<QuizData> mNoBank;
};
