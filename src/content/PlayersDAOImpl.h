#pragma once
// The player store over "players.json" in the data folder. The file is read
// once at creation; every change rewrites it whole, compact and atomically,
// through the store writer (AtomicFile::WriteBehind): the change is on disk
// before the frame that shows it is presented and before any read of the
// file, and the main thread does not wait for the disk (a crash while writing leaves the old file, never a truncated one). A file
// whose text is not a players document is moved aside to a dated copy
// ("players.json.unreadable-<date>"), logged as an error, and the store
// starts empty: no profile is silently destroyed. A file that is there but
// cannot be read at all (an I/O error, a folder in its place) is logged and
// never written over: the store plays on from memory for the run. Numbers
// out of their range are brought into it (PlayerValueRanges) and logged.

#include <string>
#include <string_view>
#include <vector>

#include "content/PlayersDAO.h"
#include "content/WrapperPlayersList.h"

class PlayersDAOImpl : public PlayersDAO {
 public:
  PlayersDAOImpl();
  // Returns once the last change is on disk.
  ~PlayersDAOImpl() override;

  std::vector<Player>& getAllPlayers() override;
  bool addPlayer(const Player& player) override;
  bool removePlayer(const Player* player) override;
  Player* getPlayer(const std::string& name) override;
  void clearQuestionsShown(const std::string& playerName) override;
  void setQuestionShown(const std::string& playerName, int questionId) override;
  bool AddGoldCoinToPlayer(const std::string& name, int count) override;
  bool SetGoldCoinCountOfPlayer(const std::string& name, int count) override;
  bool DeductGoldCoinToPlayer(const std::string& name, int count) override;
  int GetGoldCoinCountOfPlayer(const std::string& name) override;
  bool AddGemstoneToPlayer(const std::string& name, Player::Level level) override;
  bool SetGemStoneCountOfPlayer(const std::string& name, int count, Player::Level level) override;
  int GetGemstoneCountOfPlayer(const std::string& name, Player::Level level) override;
  bool SetPlayerLevel(Player::Level newLevel, const std::string& name) override;
  std::string GetPlayerLevelAsString(const std::string& name) override;
  void removeAllPlayers() override;

  // Reads "players.json" if it exists (see above for one that does not read).
  // The log gives the file's size and counts, never its text.
  void LoadData();
  // Rewrites "players.json" from the profiles in memory.
  void SaveData();

  // The profiles in the text of a players.json, as the store reads them:
  // numbers out of their range brought into it, one line per change added
  // to `changes`. RecordFormatError when the text is not a players document.
  static WrapperPlayersList ParsePlayersFile(std::string_view text, std::vector<std::string>& changes);

  // The dated name an unreadable file is moved to, e.g.
  // "players.json.unreadable-20240131-235959" (local time; numbered if taken).
  static std::string UnreadableCopyName(const std::string& fileName, const std::string& localTimeStamp);

  WrapperPlayersList mWrapper;
  const std::string PlayerDataFileName = "players.json";

 private:
  Player* FindPlayer(const std::string& name);
  void MoveUnreadableFileAside(const std::string& reason);

  bool mFileUnreadable = false;    // the file could not be read at start: never write it
  bool mToldKeptInMemory = false;  // the first save not written has said so
};
