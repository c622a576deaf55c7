#include "services/firebase/app/FirebaseApp.h"

#include "services/firebase/app/EmbeddedFirebaseApp.h"

namespace services {
namespace {

FirebaseApp*& InstalledInstance() {
  static FirebaseApp* installed = nullptr;
  return installed;
}

}  // namespace

FirebaseApp& FirebaseApp::DefaultInstance() {
  if (FirebaseApp* installed = InstalledInstance()) return *installed;
  static EmbeddedFirebaseApp available{FirebaseAppSettings{}};
  return available;
}

void FirebaseApp::SetDefaultInstance(FirebaseApp* instance) { InstalledInstance() = instance; }

}  // namespace services
