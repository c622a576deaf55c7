#include "services/firebase/database/RealtimeDatabase.h"

#include "services/firebase/database/DatabaseReference.h"

namespace services {

DatabaseReference RealtimeDatabase::RootReference() { return DatabaseReference(this, DatabasePath()); }

DatabaseReference RealtimeDatabase::GetReference(std::string_view path) { return RootReference().Child(path); }

}  // namespace services
