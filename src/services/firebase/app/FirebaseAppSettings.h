#pragma once
// Deployment settings of the cloud services' dependency check:
//   "firebase_dependency_status"  what the embedded check reports: a status
//                                 name ("Available", "UnavailableMissing",
//                                 ...); anything but "Available" exercises
//                                 the game's failed-check path. An unknown
//                                 name is warned about and reported as
//                                 "UnavailableOther".

#include "services/firebase/app/DependencyStatus.h"

namespace engine {
class Config;
}

namespace services {

void DefineFirebaseAppSettings(engine::Config& config);

struct FirebaseAppSettings {
  DependencyStatus reportedStatus = DependencyStatus::Available;

  static FirebaseAppSettings FromConfig(const engine::Config& config);
};

}  // namespace services
