/*
 * Forwards player operations by name to a player store built on first use, and question requests
 * to a question store that exists only once Start has run. Until then the bank reads as empty, and
 * the sign-in and language calls do nothing. Both getQuizData overloads filter that one in-memory
 * bank and hand back entries by value, in bank order for an id list and in draw order for a random
 * round.
 */
#include "content/Model.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "content/EnumNames.h"
#include "content/InvalidPlayerNameException.h"
#include "content/PlayersDAOImpl.h"
#include "content/QuizDataDAOImpl.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/WallClock.h"

using engine::Log;

Model::Model() : mMillisecondClock(engine::WallClock::MillisecondOfNow) {}

void Model::Start() {
  Log::Info("Model:Start: the model has started");
  // Called for its side effect: the player store now exists before the next scene can ask for it.
  Players();
  mQuizDataDaoImpl = &gameObject().AddComponent<QuizDataDAOImpl>();
  // Has to precede LoadScene, or the scene change would take this object and both stores with it.
  engine::GameObject::DontDestroyOnLoad(&gameObject());
  engine::Engine::Current().world().LoadScene(kGameSceneName);
}

PlayersDAO& Model::Players() {
  if (!mPlayersDao) mPlayersDao = std::make_unique<PlayersDAOImpl>();
  return *mPlayersDao;
}

// Returns a reference in either case, which is why the empty bank is a member and not a temporary.
const std::vector<QuizData>& Model::Bank() const {
  return mQuizDataDaoImpl ? mQuizDataDaoImpl->getAllQuizData() : mNoBank;
}

bool Model::AddPlayer(const Player& player) {
  if (playerExists(player.mName)) return false;
  Players().addPlayer(player);
  return true;
}

// Compares whole names exactly, so names differing only in case count as different players.
bool Model::playerExists(const std::string& name) {
  bool exists = false;
  for (const Player& player : Players().getAllPlayers()) {
    if (player.mName == name) {
      exists = true;
      break;
    }
  }
  Log::Info("Model:playerExists:" + name + (exists ? ":true" : ":false"));
  return exists;
}

// The store removes by pointer, so the name is resolved first and an unknown one never reaches
// removePlayer.
bool Model::RemovePlayer(const std::string& name) {
  const Player* player = Players().getPlayer(name);
  if (!player) return false;
  return Players().removePlayer(player);
}

Player* Model::getPlayer(const std::string& name) { return Players().getPlayer(name); }

void Model::RemoveAllPlayers() { Players().removeAllPlayers(); }

std::vector<std::string> Model::GetAllPlayers() {
  std::vector<std::string> names;
  for (const Player& player : Players().getAllPlayers()) names.push_back(player.mName);
  return names;
}

int Model::GetPlayerCount() {
  const int count = static_cast<int>(Players().getAllPlayers().size());
  Log::Info("Model:GetPlayerCount:" + std::to_string(count));
  return count;
}

bool Model::AddGoldCoinToPlayer(const std::string& name, int count) {
  return Players().AddGoldCoinToPlayer(name, count);
}

bool Model::SetGoldCoinCountOfPlayer(const std::string& name, int count) {
  return Players().SetGoldCoinCountOfPlayer(name, count);
}

bool Model::DeductGoldCoinToPlayer(const std::string& name, int count) {
  return Players().DeductGoldCoinToPlayer(name, count);
}

int Model::GetGoldCoinCountOfPlayer(const std::string& name) { return Players().GetGoldCoinCountOfPlayer(name); }

bool Model::AddGemstoneToPlayer(const std::string& name, Player::Level level) {
  return Players().AddGemstoneToPlayer(name, level);
}

bool Model::SetGemStoneCountOfPlayer(const std::string& name, int count, Player::Level level) {
  return Players().SetGemStoneCountOfPlayer(name, count, level);
}

int Model::GetGemstoneCountOfPlayer(const std::string& name, Player::Level level) {
  return Players().GetGemstoneCountOfPlayer(name, level);
}

bool Model::SetPlayerLevel(Player::Level newLevel, const std::string& name) {
  return Players().SetPlayerLevel(newLevel, name);
}

std::string Model::GetPlayerLevelAsString(const std::string& name) { return Players().GetPlayerLevelAsString(name); }

// Clamps only the returned value; the profile keeps the number it was loaded with.
Player::Level Model::GetPlayerLevel(const std::string& name) {
  const Player* player = Players().getPlayer(name);
  if (!player) throw InvalidPlayerNameException(name);
  // An edited or damaged players.json can hold any number as the level; the
  // coins an answer pays, a hint's price and the level steps of a round are
  // counted from it, so the game only ever sees a real level.
  return std::clamp(player->mLevel, Player::Level::BEGINNER, Player::Level::EXPERT);
}

void Model::setQuestionShownToPlayer(const std::string& playerName, int questionId) {
  Players().setQuestionShown(playerName, questionId);
}

void Model::ResetQuestionsShownToPlayer(const std::string& playerName) { Players().clearQuestionsShown(playerName); }

std::vector<QuizData> Model::getQuizData(const std::string& playerName, Question::grade /*grade*/,
                                         const std::vector<int>& Ids) {
  Log::Info("getQuizData:" + playerName);
  std::vector<QuizData> result;
  if (!Players().getPlayer(playerName)) return result;
  // The set collapses duplicate ids, and ids the bank lacks are skipped silently, so the result
  // can be shorter than the list: {5, 5, 9} against a bank with one entry 5 and no 9 gives one
  // entry.
  const std::unordered_set<int> wanted(Ids.begin(), Ids.end());
  for (const QuizData& entry : Bank())
    if (wanted.count(entry.mId) > 0) result.push_back(entry);
  return result;
}

// Works in two steps: collect every entry that passes the filters, then draw from that pool. An
// unknown player throws here, whereas the id overload returns an empty list.
std::optional<std::vector<QuizData>> Model::getQuizData(const std::string& playerName, Question::grade grade, int num,
                                                        bool unseen, Question::Type type) {
  Log::Info("getQuizData:" + playerName + ":Grade:" + EnumName(grade) + ":num:" + std::to_string(num) +
            "unseen:" + (unseen ? "True" : "False"));
  const Player* player = Players().getPlayer(playerName);
  if (!player) throw InvalidPlayerNameException(playerName);

  const std::unordered_set<int> shown(player->mQuestionsShown.begin(), player->mQuestionsShown.end());
  const int appVersion = engine::Application::Version();
  // Pointers avoid copying entries that are not drawn; they hold only while the bank stays
  // unchanged, which is the case within this call.
  std::vector<const QuizData*> candidates;
  for (const QuizData& entry : Bank()) {
    if (unseen && shown.count(entry.mId) > 0) continue;
    if (entry.mQuestion.mGrade != grade) continue;
    // Holds back entries meant for a later version: with version 11 running, an entry marked 12 is
    // skipped and one marked 11 stays.
    if (entry.mAppVersion > appVersion) continue;
    if (type != Question::Type::ANY && entry.mQuestion.mType != type) continue;
    candidates.push_back(&entry);
  }
  // Also protects the loop below, which would otherwise run out of candidates before reaching num.
  // A num of 0 passes and gives an empty list, not nullopt.
  if (static_cast<int>(candidates.size()) < num) return std::nullopt;

  // Reseeds on every draw, after the early exit, so a refused request leaves the generator alone.
  // The same clock value with the same candidates repeats the same draw.
  engine::Random::InitState(mMillisecondClock());
  std::vector<QuizData> result;
  while (static_cast<int>(result.size()) < num) {
    // The upper bound is exclusive: with 3 candidates the index is 0, 1 or 2.
    const int index = engine::Random::Range(0, static_cast<int>(candidates.size()));
    result.push_back(*candidates[static_cast<std::size_t>(index)]);
    // Removing the pick prevents repeats. From A, B, C, index 1 takes B and leaves A, C, so index
    // 1 then means C.
    candidates.erase(candidates.begin() + index);
  }
  return result;
}

void Model::signinCompletedListener() {
  Log::Info("signinCompletedListener");
  if (mQuizDataDaoImpl) mQuizDataDaoImpl->refreshQuizData();
}

// The language is set before LoadData so that the reload reads the new language's resources.
void Model::LanguageChanged(int lang) {
  if (!mQuizDataDaoImpl) return;
  mQuizDataDaoImpl->setLocaleSpecificResources(lang);
  mQuizDataDaoImpl->LoadData();
}
