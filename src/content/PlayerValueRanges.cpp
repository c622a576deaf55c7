/*
 * Corrects a parsed players document in place, before it becomes profile records. ClampDocument
 * walks the player objects; ClampPlayer holds each one's members against kRanges through Clamped
 * and then filters the ids of the shown questions. Each correction adds a line to one shared list,
 * while values of another type or shape are passed over.
 */
#include "content/PlayerValueRanges.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "content/Player.h"

using nlohmann::json;

namespace PlayerValueRanges {
namespace {

struct Range {
  const char* member;
  std::int64_t min;
  std::int64_t max;
};

constexpr Range kRanges[] = {
    {"mHighScore", 0, Player::MAX_COUNT},
    {"mGoldCoins", 0, Player::MAX_COUNT},
    {"mGem1Count", 0, Player::MAX_COUNT},
    {"mGem2Count", 0, Player::MAX_COUNT},
    {"mGem3Count", 0, Player::MAX_COUNT},
    {"mLevel", static_cast<std::int64_t>(Player::Level::BEGINNER), static_cast<std::int64_t>(Player::Level::EXPERT)},
};

// Question ids are 32-bit.
constexpr std::int64_t kMinId = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMaxId = std::numeric_limits<std::int32_t>::max();

// The value in [min, max] nearest to a JSON number, or none when the number
// is already in range (or is not a number at all).
std::optional<std::int64_t> Clamped(const json& value, std::int64_t min, std::int64_t max) {
  // Unsigned is asked first because is_number_integer() is true for it too: 18446744073709551615
  // read as a signed number would be -1 and end at min instead of max. No test against min is
  // needed, as each min used here is 0 or less.
  if (value.is_number_unsigned()) {
    const std::uint64_t number = value.get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(max)) return std::nullopt;
    return max;
  }
  if (value.is_number_integer()) {
    const std::int64_t number = value.get<std::int64_t>();
    if (number >= min && number <= max) return std::nullopt;
    return std::clamp(number, min, max);
  }
  if (value.is_number_float()) {
    // 1e12 coins is out of range; 5.5 coins is a wrong type, left to the reader.
    const double number = value.get<double>();
    if (std::isnan(number)) return std::nullopt;
    if (number > static_cast<double>(max)) return max;
    if (number < static_cast<double>(min)) return min;
  }
  return std::nullopt;
}

// A profile without a text name is told by its place, counted from 1: index 0 gives "player 1".
std::string NameOf(const json& player, std::size_t index) {
  const auto name = player.find("mName");
  if (name != player.end() && name->is_string()) return "\"" + name->get<std::string>() + "\"";
  return "player " + std::to_string(index + 1);
}

void ClampPlayer(json& player, std::size_t index, std::vector<std::string>& changes) {
  for (const Range& range : kRanges) {
    const auto member = player.find(range.member);
    if (member == player.end()) continue;
    if (const std::optional<std::int64_t> inRange = Clamped(*member, range.min, range.max)) {
      // The line is made before the assignment, while the member still holds the old value to
      // print.
      changes.push_back(NameOf(player, index) + ": " + range.member + " " + member->dump() +
                        " is out of range; using " + std::to_string(*inRange));
      *member = *inRange;
    }
  }
  const auto shown = player.find("mQuestionsShown");
  if (shown == player.end() || !shown->is_array()) return;
  auto& ids = shown->get_ref<json::array_t&>();
  // Ids are dropped, not clamped: 3000000000 cut to 2147483647 would name a different question.
  // Entries that are not numbers stay for the reader.
  const auto outOfRange = [](const json& id) { return id.is_number() && Clamped(id, kMinId, kMaxId).has_value(); };
  const auto firstDropped = std::remove_if(ids.begin(), ids.end(), outOfRange);
  const auto dropped = static_cast<std::size_t>(ids.end() - firstDropped);
  if (dropped == 0) return;
  ids.erase(firstDropped, ids.end());
  changes.push_back(NameOf(player, index) + ": " + std::to_string(dropped) +
                    " question ids out of range in mQuestionsShown; dropped them");
}

}  // namespace

std::vector<std::string> ClampDocument(json& document) {
  std::vector<std::string> changes;
  if (!document.is_object()) return changes;
  const auto players = document.find("mAllPlayersList");
  if (players == document.end() || !players->is_array()) return changes;
  for (std::size_t i = 0; i < players->size(); ++i)
    if ((*players)[i].is_object()) ClampPlayer((*players)[i], i, changes);
  return changes;
}

// Takes 64 bits so that callers can add or subtract before the limit applies: 999999999 + 5 gives
// 999999999, and 3 - 10 gives 0.
std::int32_t ClampCount(std::int64_t count) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 0, Player::MAX_COUNT));
}

}  // namespace PlayerValueRanges
