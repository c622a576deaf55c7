/*
 * Keeps achievement progress per player in memory, applies reports to it and converts it to and
 * from JSON. Increment and ReportProgress look the id up first and return a refusal text before
 * they touch the table, so a refused report changes nothing. An accepted report changes only
 * memory; it reaches the disk when Save is called. An unlock, once set, is not taken back by later
 * reports.
 */
#include "services/playgames/LocalAchievementStore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "services/UnreadableFile.h"

namespace services {
namespace {

// The definition of `id`; none when ids are not defined at all or this one
// is not. `refusal` is set when definitions exist and do not list it.
const AchievementDefinition* FindDefinition(const std::vector<AchievementDefinition>& definitions,
                                            const std::string& id, std::string& refusal) {
  // The refusal text stays empty here, so the callers carry on with a null definition and accept
  // the id.
  if (definitions.empty()) return nullptr;
  for (const AchievementDefinition& definition : definitions)
    if (definition.id == id) return &definition;
  // A null result alone would not tell an unknown id from a missing list of definitions; the
  // callers look at this text to tell them apart.
  refusal = "no achievement has the id " + id;
  return nullptr;
}

}  // namespace

std::string LocalAchievementStore::Increment(const std::vector<AchievementDefinition>& definitions,
                                             const std::string& playerId, const std::string& achievementId, int steps) {
  if (steps <= 0) return "an increment must be at least 1 step";
  std::string refusal;
  const AchievementDefinition* definition = FindDefinition(definitions, achievementId, refusal);
  if (!refusal.empty()) return refusal;
  if (definition && !definition->IsIncremental()) return achievementId + " is not an incremental achievement";
  // Creates an entry with 0 steps, locked, on the first accepted report for this player and id.
  Progress& progress = mPlayers[playerId][achievementId];
  // Added as long long because two large int values could overflow before the caps below apply.
  const long long total = static_cast<long long>(progress.steps) + steps;
  if (definition) {
    // Steps stop at the goal: with a goal of 10 and 8 steps held, an increment of 5 makes 13, is
    // stored as 10 and unlocks.
    progress.steps = static_cast<int>(std::min<long long>(total, definition->totalSteps));
    // The old flag is kept in the condition so that an achievement stays unlocked even if its goal
    // is later defined higher.
    progress.unlocked = progress.unlocked || progress.steps >= definition->totalSteps;
  } else {
    // With no goal the count only stops at the largest int, and the unlocked flag is left as it
    // was.
    progress.steps = static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()));
  }
  return {};
}

std::string LocalAchievementStore::ReportProgress(const std::vector<AchievementDefinition>& definitions,
                                                  const std::string& playerId, const std::string& achievementId,
                                                  double progressPercent) {
  // NaN compares false with everything, so the test for negative values would let it through
  // without isfinite. Values above 100 are accepted and count as 100.
  if (!std::isfinite(progressPercent) || progressPercent < 0.0) return "progress must be a percentage of 0 or more";
  std::string refusal;
  const AchievementDefinition* definition = FindDefinition(definitions, achievementId, refusal);
  if (!refusal.empty()) return refusal;
  Progress& progress = mPlayers[playerId][achievementId];
  if (definition && definition->IsIncremental()) {
    const double share = std::min(progressPercent, 100.0) / 100.0;
    // Rounded down to whole steps: 35 percent of a goal of 10 is 3.5 and counts as 3.
    const int steps = static_cast<int>(std::floor(share * definition->totalSteps));
    // A report can raise the steps but not lower them: with 7 held, a share worth 3 leaves 7.
    progress.steps = std::max(progress.steps, steps);
    progress.unlocked = progress.unlocked || progress.steps >= definition->totalSteps;
  } else if (progressPercent >= 100.0) {
    // Reached by one-shot achievements and by ids accepted without definitions. Steps are not
    // touched, and a report below 100 leaves only the entry created above.
    progress.unlocked = true;
  }
  return {};
}

std::vector<PlayGamesAchievement> LocalAchievementStore::List(const std::vector<AchievementDefinition>& definitions,
                                                              const std::string& playerId) const {
  // Stands in for a player with no progress, so that the reference below has a map to bind to and
  // this const method need not insert one.
  static const std::map<std::string, Progress> kNone;
  const auto player = mPlayers.find(playerId);
  const std::map<std::string, Progress>& held = player == mPlayers.end() ? kNone : player->second;

  std::vector<PlayGamesAchievement> list;
  for (const AchievementDefinition& definition : definitions) {
    PlayGamesAchievement entry{definition.id, definition.name, definition.IsIncremental(), 0, definition.totalSteps,
                               false};
    if (const auto it = held.find(definition.id); it != held.end()) {
      entry.currentSteps = it->second.steps;
      entry.isUnlocked = it->second.unlocked;
    }
    list.push_back(entry);
  }
  // Second pass for progress whose id the definitions do not list; without it that progress would
  // be missing from the result.
  for (const auto& [id, progress] : held) {
    const std::string& heldId = id;  // clang 14 cannot capture a structured binding in a lambda
    const bool defined = std::any_of(definitions.begin(), definitions.end(),
                                     [&](const AchievementDefinition& definition) { return definition.id == heldId; });
    // With no definition to ask, having steps is the only sign that the achievement is
    // incremental; the goal is given as 0.
    if (!defined) list.push_back({id, "", progress.steps > 0, progress.steps, 0, progress.unlocked});
  }
  return list;
}

std::string LocalAchievementStore::ToJson() const {
  // Starts as an object, since a default json value is null: an empty store would then be written
  // as null, which FromJson rejects.
  nlohmann::json players = nlohmann::json::object();
  for (const auto& [playerId, achievements] : mPlayers) {
    nlohmann::json held = nlohmann::json::object();
    for (const auto& [id, progress] : achievements)
      held[id] = {{"steps", progress.steps}, {"unlocked", progress.unlocked}};
    players[playerId] = held;
  }
  return nlohmann::json{{"players", players}}.dump(2) + "\n";
}

// All or nothing: one malformed player or entry rejects the whole text, so no partly filled store
// is returned.
std::optional<LocalAchievementStore> LocalAchievementStore::FromJson(const std::string& text) {
  // With exceptions turned off, a syntax error gives a discarded value, which fails the is_object
  // test below.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object() || !document.contains("players") || !document["players"].is_object()) return std::nullopt;
  LocalAchievementStore store;
  for (const auto& [playerId, held] : document["players"].items()) {
    if (!held.is_object()) return std::nullopt;
    for (const auto& [id, entry] : held.items()) {
      if (!entry.is_object() || !entry.contains("steps") || !entry["steps"].is_number_integer() ||
          !entry.contains("unlocked") || !entry["unlocked"].is_boolean())
        return std::nullopt;
      // Read as long long so that the range is checked before the value is narrowed to int.
      const long long steps = entry["steps"].get<long long>();
      if (steps < 0 || steps > std::numeric_limits<int>::max()) return std::nullopt;
      store.mPlayers[playerId][id] = {static_cast<int>(steps), entry["unlocked"].get<bool>()};
    }
  }
  return store;
}

LocalAchievementStore LocalAchievementStore::Load(const std::filesystem::path& file) {
  const std::optional<std::string> text = engine::AtomicFile::Read(file);
  if (!text) return {};
  if (auto store = FromJson(*text)) return std::move(*store);
  // Moved away so that a later Save to the same path does not overwrite the unreadable content.
  MoveUnreadableFileAside(file, "PlayGames");
  return {};
}

bool LocalAchievementStore::Save(const std::filesystem::path& file) const {
  return engine::AtomicFile::Write(file, ToJson());
}

}  // namespace services
