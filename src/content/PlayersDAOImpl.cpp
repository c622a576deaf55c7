/*
 * Keeps the profiles in one list in memory, mWrapper, and hands the whole list over for writing
 * after a change. The constructor loads it; the changing methods then find a profile, alter it in
 * place and call SaveData. Whether SaveData writes at all depends on what LoadData found: a file
 * that could not be read sets mFileUnreadable, and from then on changes stay in memory. Pointers
 * handed out lead into the list itself, so adding or removing a profile can invalidate them.
 */
#include "content/PlayersDAOImpl.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>

#include "content/ContentJson.h"
#include "content/EnumNames.h"
#include "content/PlayerValueRanges.h"
#include "engine/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/JsonNumbers.h"
#include "engine/Log.h"
#include "engine/WallClock.h"

using engine::Log;

namespace {

// The gem counter a level adds to; null for a value outside the enumeration.
std::int32_t* GemCounter(Player& player, Player::Level level) {
  // Adding, setting and reading gems all go through this one mapping, so they agree on the
  // counter. The pointer leads into `player` and is good only while that profile stays where it
  // is.
  switch (level) {
    case Player::Level::BEGINNER:
      return &player.mGem1Count;
    case Player::Level::MEDIUM:
      return &player.mGem2Count;
    case Player::Level::EXPERT:
      return &player.mGem3Count;
  }
  return nullptr;
}

using PlayerValueRanges::ClampCount;

// What the log says of the file instead of its text (which holds every
// question id a player has seen, and grows with every round).
std::string Summary(std::size_t bytes, const WrapperPlayersList& wrapper) {
  std::size_t shown = 0;
  for (const Player& player : wrapper.mAllPlayersList) shown += player.mQuestionsShown.size();
  return std::to_string(bytes) + " bytes, " + std::to_string(wrapper.mAllPlayersList.size()) + " players, " +
         std::to_string(shown) + " questions shown";
}

std::string LocalTimeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(engine::WallClock::Now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

PlayersDAOImpl::PlayersDAOImpl() { LoadData(); }

// SaveData only hands its work over, so a change made just before the end may still be waiting;
// the path must be the one SaveData writes to.
PlayersDAOImpl::~PlayersDAOImpl() { engine::AtomicFile::WaitForWrites(engine::DataFolder::PathFor(PlayerDataFileName)); }

// A linear search: of two profiles with the same name the first answers, and the second is reached
// only through getAllPlayers().
Player* PlayersDAOImpl::FindPlayer(const std::string& name) {
  for (Player& player : mWrapper.mAllPlayersList)
    if (player.mName == name) return &player;
  return nullptr;
}

// A change made through the reference is not saved by itself; it reaches the file with the next
// SaveData, which writes the whole list.
std::vector<Player>& PlayersDAOImpl::getAllPlayers() {
  Log::Info("PlayerDAOImpl:getAllPlayers() called:");
  return mWrapper.mAllPlayersList;
}

bool PlayersDAOImpl::addPlayer(const Player& player) {
  Log::Info("PlayerDAOImpl:addPlayer() called:Player");
  // The coins, gems and shown questions of `player` are left behind. Growing the list may move the
  // profiles, so a pointer from getPlayer must be fetched again afterwards.
  mWrapper.mAllPlayersList.emplace_back(player.mName, player.mLevel, player.mPhoto_url);
  SaveData();
  return true;
}

bool PlayersDAOImpl::removePlayer(const Player* player) {
  Log::Info(std::string("PlayerDAOImpl:removePlayer() called:") + (player ? "Player" : ""));
  auto& players = mWrapper.mAllPlayersList;
  // Compares addresses, not names, so of two profiles with one name the chosen one goes. Null or a
  // pointer to a copy matches nothing.
  const auto it = std::find_if(players.begin(), players.end(), [player](const Player& p) { return &p == player; });
  const bool found = it != players.end();
  if (found) players.erase(it);
  SaveData();
  return found;
}

Player* PlayersDAOImpl::getPlayer(const std::string& name) {
  Log::Info("PlayerDAOImpl:getPlayer() called:" + name);
  return FindPlayer(name);
}

void PlayersDAOImpl::clearQuestionsShown(const std::string& playerName) {
  Log::Info("clearQuestionsShown:" + playerName);
  Player* player = FindPlayer(playerName);
  if (!player) {
    Log::Info("Player Not Found:" + playerName);
    return;
  }
  player->mQuestionsShown.clear();
  SaveData();
}

void PlayersDAOImpl::setQuestionShown(const std::string& playerName, int questionId) {
  Log::Info("setQuestionShown:" + playerName + ":" + std::to_string(questionId));
  Player* player = FindPlayer(playerName);
  if (!player) return;
  player->mQuestionsShown.push_back(questionId);
  SaveData();
}

bool PlayersDAOImpl::AddGoldCoinToPlayer(const std::string& name, int count) {
  Player* player = FindPlayer(name);
  if (!player) return false;
  // Widening to 64 bits keeps the sum from overflowing before the clamp: 999999990 + 2147483647
  // fits and then becomes 999999999. A negative count takes coins away, down to 0.
  player->mGoldCoins = ClampCount(std::int64_t{player->mGoldCoins} + count);
  SaveData();
  return true;
}

bool PlayersDAOImpl::SetGoldCoinCountOfPlayer(const std::string& name, int count) {
  Player* player = FindPlayer(name);
  if (!player) return false;
  player->mGoldCoins = ClampCount(std::max(player->mGoldCoins, count));
  SaveData();
  return true;
}

bool PlayersDAOImpl::DeductGoldCoinToPlayer(const std::string& name, int count) {
  Player* player = FindPlayer(name);
  if (!player || player->mGoldCoins == 0) return false;
  // A player with 30 coins charged 50 ends at 0 and the answer is true, so true does not mean that
  // the full amount was there.
  player->mGoldCoins = ClampCount(std::int64_t{player->mGoldCoins} - count);
  SaveData();
  return true;
}

int PlayersDAOImpl::GetGoldCoinCountOfPlayer(const std::string& name) {
  const Player* player = FindPlayer(name);
  return player ? player->mGoldCoins : 0;
}

bool PlayersDAOImpl::AddGemstoneToPlayer(const std::string& name, Player::Level level) {
  Log::Info("AddGemstoneToPlayer");
  Player* player = FindPlayer(name);
  if (!player) return false;
  // A level outside the enumeration has no counter: nothing is counted, yet the answer is true,
  // since it tells only whether the player was found.
  if (std::int32_t* counter = GemCounter(*player, level)) *counter = ClampCount(std::int64_t{*counter} + 1);
  SaveData();
  return true;
}

bool PlayersDAOImpl::SetGemStoneCountOfPlayer(const std::string& name, int count, Player::Level level) {
  Log::Info("SetGemStoneCountOfPlayer:" + name + ":" + std::to_string(count));
  Player* player = FindPlayer(name);
  if (!player) return false;
  // Unlike the coins, gems may be lowered here: 7 set to 2 become 2, and a count of -1 becomes 0.
  if (std::int32_t* counter = GemCounter(*player, level)) *counter = ClampCount(count);
  SaveData();
  return true;
}

int PlayersDAOImpl::GetGemstoneCountOfPlayer(const std::string& name, Player::Level level) {
  Log::Info("GetGemstoneCountOfPlayer:" + name + ":" + EnumName(level));
  Player* player = FindPlayer(name);
  if (!player) return 0;
  Log::Info(std::to_string(player->mGem1Count) + ":" + std::to_string(player->mGem2Count) + ":" +
            std::to_string(player->mGem3Count));
  const std::int32_t* counter = GemCounter(*player, level);
  return counter ? *counter : 0;
}

bool PlayersDAOImpl::SetPlayerLevel(Player::Level newLevel, const std::string& name) {
  Player* player = FindPlayer(name);
  if (!player) return false;
  player->mLevel = newLevel;
  SaveData();
  return true;
}

std::string PlayersDAOImpl::GetPlayerLevelAsString(const std::string& name) {
  const Player* player = FindPlayer(name);
  return player ? player->getPlayerLevelAsString() : "";
}

void PlayersDAOImpl::removeAllPlayers() {
  Log::Info("PlayerDAOImpl:removeAllPlayers() called:");
  mWrapper.mAllPlayersList.clear();
  SaveData();
}

void PlayersDAOImpl::LoadData() {
  const std::filesystem::path path = engine::DataFolder::PathFor(PlayerDataFileName);
  const engine::AtomicFile::ReadResult file = engine::AtomicFile::ReadWhole(path);
  // Having no file is an ordinary first start: the list stays empty and the first save creates the
  // file.
  if (file.outcome == engine::AtomicFile::ReadResult::Outcome::Missing) return;
  if (file.unreadable()) {
    // The profiles may all be in there: never write over them. The game plays
    // on from memory and a later start, with the fault gone, finds them again.
    mFileUnreadable = true;
    Log::Error("PlayersDAOImpl:LoadData: " + PlayerDataFileName + " is there but cannot be read (" + file.reason +
               "); playing on from memory and leaving the file as it is");
    return;
  }
  try {
    std::vector<std::string> changes;
    // Read into a local list first, so that mWrapper is untouched if this throws. Corrected
    // numbers reach the file only with the next save.
    WrapperPlayersList loaded = ParsePlayersFile(file.contents, changes);
    for (const std::string& change : changes) Log::Warning("PlayersDAOImpl:LoadData: " + change);
    mWrapper = std::move(loaded);
  } catch (const RecordFormatError& e) {
    MoveUnreadableFileAside(e.what());
    return;
  }
  Log::Info("PlayersDAOImpl:LoadData: data from file: " + Summary(file.contents.size(), mWrapper));
}

void PlayersDAOImpl::SaveData() {
  if (mFileUnreadable) {
    Log::Info("PlayerDAOImpl:SaveData() called: " + Summary(ContentJson::Write(mWrapper).size(), mWrapper));
    // The flag keeps this to one warning, though later changes come through here too.
    if (!mToldKeptInMemory)
      Log::Warning("PlayerDAOImpl:SaveData: " + PlayerDataFileName +
                   " could not be read at start; changes are kept in memory only and the file is left as it is");
    mToldKeptInMemory = true;
    return;
  }
  // The answers of a round change the profiles twice each: the text is made
  // and written by the store writer from a copy, so that the frame goes on
  // at once; the frame that shows the change is presented only once it is
  // on disk (AtomicFile::PresentKeptChanges).
  engine::AtomicFile::WriteBehind(
      engine::DataFolder::PathFor(PlayerDataFileName),
      [profiles = mWrapper] {
        // Uses the captured copy alone, as the main thread may already be changing mWrapper again;
        // reading the member here would be a data race.
        std::string text = ContentJson::Write(profiles);
        Log::Info("PlayerDAOImpl:SaveData() called: " + Summary(text.size(), profiles));
        return text;
      },
      "PlayerDAOImpl:SaveData: " + PlayerDataFileName + " could not be written; the change lives in memory only");
}

WrapperPlayersList PlayersDAOImpl::ParsePlayersFile(std::string_view text, std::vector<std::string>& changes) {
  // A number beyond a double (1e999) is capped first, then clamped like the others.
  nlohmann::json document = ContentJson::ParseDocument(engine::JsonNumbers::CapOverflowingNumbers(text));
  // Must come before from_json, which fills 32-bit fields: 1000000000 coins become 999999999 here,
  // and one line about it goes into `changes`.
  std::vector<std::string> clamped = PlayerValueRanges::ClampDocument(document);
  changes.insert(changes.end(), clamped.begin(), clamped.end());
  WrapperPlayersList players;
  from_json(document, players);
  return players;
}

std::string PlayersDAOImpl::UnreadableCopyName(const std::string& fileName, const std::string& localTimeStamp) {
  return fileName + ".unreadable-" + localTimeStamp;
}

void PlayersDAOImpl::MoveUnreadableFileAside(const std::string& reason) {
  const std::filesystem::path path = engine::DataFolder::PathFor(PlayerDataFileName);
  const std::string base = UnreadableCopyName(PlayerDataFileName, LocalTimeStamp());
  std::filesystem::path copy = engine::DataFolder::PathFor(base);
  std::error_code error;
  // On POSIX a rename replaces an existing file, so a free name is sought first to keep earlier
  // copies: with the base name taken, "-2" is tried, then "-3". If exists() itself fails it
  // answers false and the loop ends, leaving the rename to report the fault.
  for (int number = 2; std::filesystem::exists(copy, error); ++number)
    copy = engine::DataFolder::PathFor(base + "-" + std::to_string(number));
  std::filesystem::rename(path, copy, error);
  if (error) {
    Log::Error("PlayersDAOImpl:LoadData: " + PlayerDataFileName + " does not read (" + reason +
               ") and could not be moved aside (" + error.message() + "); starting with no players");
    return;
  }
  Log::Error("PlayersDAOImpl:LoadData: " + PlayerDataFileName + " does not read (" + reason + "); moved to " +
             copy.filename().string() + " and starting with no players");
}
