/*
 * Both functions work on the same SingleInstance slot, so callers of DefaultInstance need not know
 * whether the application installed an instance or the embedded one serves them.
 */
#include "services/firebase/messaging/CloudMessaging.h"

#include <memory>

#include "engine/DataFolder.h"
#include "engine/SingleInstance.h"
#include "services/firebase/messaging/EmbeddedCloudMessaging.h"

namespace services {

CloudMessaging& CloudMessaging::DefaultInstance() {
  return engine::SingleInstance<CloudMessaging>::Get(
      [] { return std::make_unique<EmbeddedCloudMessaging>(MessagingSettings{}, engine::DataFolder::Path()); });
}

void CloudMessaging::SetDefaultInstance(CloudMessaging* instance) {
  engine::SingleInstance<CloudMessaging>::PutInPlace(instance);
}

}  // namespace services
