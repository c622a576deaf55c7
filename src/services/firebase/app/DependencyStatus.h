#pragma once
// What the cloud services' dependency check found, with the names the game
// logs ("GameController Could not resolve all Firebase dependencies: "
// followed by the name).

#include <optional>
#include <string>
#include <string_view>

namespace services {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

std::string DependencyStatusName(DependencyStatus status);
// The status of a name as DependencyStatusName spells it; none for other text.
std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name);

}  // namespace services
