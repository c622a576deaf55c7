#include "services/firebase/analytics/Analytics.h"

#include "engine/DataFolder.h"
#include "services/firebase/analytics/EmbeddedAnalytics.h"

namespace services {
namespace {

Analytics*& InstalledInstance() {
  static Analytics* installed = nullptr;
  return installed;
}

}  // namespace

Analytics& Analytics::DefaultInstance() {
  if (Analytics* installed = InstalledInstance()) return *installed;
  static EmbeddedAnalytics local{AnalyticsSettings{}, engine::DataFolder::Path()};
  return local;
}

void Analytics::SetDefaultInstance(Analytics* instance) { InstalledInstance() = instance; }

}  // namespace services
