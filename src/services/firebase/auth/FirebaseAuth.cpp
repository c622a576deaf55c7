#include "services/firebase/auth/FirebaseAuth.h"

#include "engine/DataFolder.h"
#include "services/LocalServerAuthCodes.h"
#include "services/firebase/auth/EmbeddedFirebaseAuth.h"

namespace services {
namespace {

FirebaseAuth*& InstalledInstance() {
  static FirebaseAuth* installed = nullptr;
  return installed;
}

}  // namespace

FirebaseAuth& FirebaseAuth::DefaultInstance() {
  if (FirebaseAuth* installed = InstalledInstance()) return *installed;
  static EmbeddedFirebaseAuth local{AuthSettings{}, engine::DataFolder::Path(), LocalServerAuthCodes::Shared()};
  return local;
}

void FirebaseAuth::SetDefaultInstance(FirebaseAuth* instance) { InstalledInstance() = instance; }

}  // namespace services
