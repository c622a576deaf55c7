/*
 * Gives the game one shared account service. The factory passed to SingleInstance builds an
 * embedded service with default settings over the data folder; the setter puts a caller's instance
 * in place through a plain pointer.
 */
#include "services/firebase/auth/FirebaseAuth.h"

#include <memory>

#include "engine/DataFolder.h"
#include "engine/SingleInstance.h"
#include "services/LocalServerAuthCodes.h"
#include "services/firebase/auth/EmbeddedFirebaseAuth.h"

namespace services {

FirebaseAuth& FirebaseAuth::DefaultInstance() {
  return engine::SingleInstance<FirebaseAuth>::Get([] {
    return std::make_unique<EmbeddedFirebaseAuth>(AuthSettings{}, engine::DataFolder::Path(),
                                                  LocalServerAuthCodes::Shared());
  });
}

void FirebaseAuth::SetDefaultInstance(FirebaseAuth* instance) {
  engine::SingleInstance<FirebaseAuth>::PutInPlace(instance);
}

}  // namespace services
