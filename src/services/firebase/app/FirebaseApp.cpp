/*
 * Reaches the shared FirebaseApp through engine::SingleInstance, with a factory that builds the
 * embedded one from default settings, which report Available.
 */
#include "services/firebase/app/FirebaseApp.h"

#include <memory>

#include "engine/SingleInstance.h"
#include "services/firebase/app/EmbeddedFirebaseApp.h"

namespace services {

FirebaseApp& FirebaseApp::DefaultInstance() {
  return engine::SingleInstance<FirebaseApp>::Get(
      [] { return std::make_unique<EmbeddedFirebaseApp>(FirebaseAppSettings{}); });
}

void FirebaseApp::SetDefaultInstance(FirebaseApp* instance) {
  engine::SingleInstance<FirebaseApp>::PutInPlace(instance);
}

}  // namespace services
