/*
 * Reaches the shared analytics object through engine::SingleInstance, handing it a factory for an
 * embedded one with default settings, in which collection is on.
 */
#include "services/firebase/analytics/Analytics.h"

#include <memory>

#include "engine/DataFolder.h"
#include "engine/SingleInstance.h"
#include "services/firebase/analytics/EmbeddedAnalytics.h"

namespace services {

Analytics& Analytics::DefaultInstance() {
  return engine::SingleInstance<Analytics>::Get(
      [] { return std::make_unique<EmbeddedAnalytics>(AnalyticsSettings{}, engine::DataFolder::Path()); });
}

void Analytics::SetDefaultInstance(Analytics* instance) { engine::SingleInstance<Analytics>::PutInPlace(instance); }

}  // namespace services
