#pragma once
// The player store as the model facade sees it. Players are named by their
// exact `mName`; a name with no profile is answered with false, 0, the empty
// text or no change, never an error.

#include <string>
#include <vector>

#include "content/Player.h"

class PlayersDAO {
 public:
  virtual ~PlayersDAO() = default;

  // The profiles in memory themselves (not a copy), in insertion order.
  virtual std::vector<Player>& getAllPlayers() = 0;
  // Appends a fresh profile from the player's name, level and picture only.
  virtual bool addPlayer(const Player& player) = 0;
  // Removes that very profile (a pointer into getAllPlayers()); whether it was there.
  virtual bool removePlayer(const Player* player) = 0;
  // The first profile with that name, or null. Valid until the list changes.
  virtual Player* getPlayer(const std::string& name) = 0;
  virtual void clearQuestionsShown(const std::string& playerName) = 0;
  virtual void setQuestionShown(const std::string& playerName, int questionId) = 0;
  virtual bool AddGoldCoinToPlayer(const std::string& name, int count) = 0;
  // Never lowers the coins: they become the greater of the two counts.
  virtual bool SetGoldCoinCountOfPlayer(const std::string& name, int count) = 0;
  // Never below 0; false for a player who has no coins.
  virtual bool DeductGoldCoinToPlayer(const std::string& name, int count) = 0;
  virtual int GetGoldCoinCountOfPlayer(const std::string& name) = 0;
  virtual bool AddGemstoneToPlayer(const std::string& name, Player::Level level) = 0;
  virtual bool SetGemStoneCountOfPlayer(const std::string& name, int count, Player::Level level) = 0;
  virtual int GetGemstoneCountOfPlayer(const std::string& name, Player::Level level) = 0;
  virtual bool SetPlayerLevel(Player::Level newLevel, const std::string& name) = 0;
  virtual std::string GetPlayerLevelAsString(const std::string& name) = 0;
  virtual void removeAllPlayers() = 0;
};
