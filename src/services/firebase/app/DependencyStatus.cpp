/*
 * Translates dependency statuses to names and back through one table, so both directions agree on
 * the spelling.
 */
#include "services/firebase/app/DependencyStatus.h"

#include <array>
#include <utility>

namespace services {
namespace {

// A new status needs a row here and a larger array size; without the row its name comes out as
// "UnavailableOther".
constexpr std::array<std::pair<DependencyStatus, std::string_view>, 8> kNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

}  // namespace

std::string DependencyStatusName(DependencyStatus status) {
  for (const auto& [value, name] : kNames)
    if (value == status) return std::string(name);
  return "UnavailableOther";
}

// The match is exact: "available" finds nothing, and the caller chooses what to do instead.
std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name) {
  for (const auto& [value, spelled] : kNames)
    if (spelled == name) return value;
  return std::nullopt;
}

}  // namespace services
