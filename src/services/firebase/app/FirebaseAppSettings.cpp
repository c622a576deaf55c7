/*
 * Registers the text setting for the status to report and converts it to a DependencyStatus
 * through the name table.
 */
#include "services/firebase/app/FirebaseAppSettings.h"

#include "engine/Config.h"
#include "engine/Log.h"

namespace services {

void DefineFirebaseAppSettings(engine::Config& config) {
  config.DefineString("firebase_dependency_status", "Available",
                      "What the cloud dependency check reports (\"Available\", or a failure such as "
                      "\"UnavailableMissing\" to try the failed start-up path)");
}

FirebaseAppSettings FirebaseAppSettings::FromConfig(const engine::Config& config) {
  const std::string name = config.GetString("firebase_dependency_status");
  // The spelling must match exactly, so "available" counts as unknown.
  if (const auto status = DependencyStatusFromName(name)) return {*status};
  engine::Log::Warning("FirebaseApp: unknown firebase_dependency_status \"" + name +
                       "\"; the check will report UnavailableOther");
  // A failure rather than the default, so that a misspelt name cannot pass for a working setup.
  return {DependencyStatus::UnavailableOther};
}

}  // namespace services
