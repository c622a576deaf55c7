#include "services/firebase/messaging/CloudMessaging.h"

#include "engine/DataFolder.h"
#include "services/firebase/messaging/EmbeddedCloudMessaging.h"

namespace services {
namespace {

CloudMessaging*& InstalledInstance() {
  static CloudMessaging* installed = nullptr;
  return installed;
}

}  // namespace

CloudMessaging& CloudMessaging::DefaultInstance() {
  if (CloudMessaging* installed = InstalledInstance()) return *installed;
  static EmbeddedCloudMessaging local{MessagingSettings{}, engine::DataFolder::Path()};
  return local;
}

void CloudMessaging::SetDefaultInstance(CloudMessaging* instance) { InstalledInstance() = instance; }

}  // namespace services
