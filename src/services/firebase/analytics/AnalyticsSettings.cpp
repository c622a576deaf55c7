/*
 * Registers the collection switch, on by default, and reads it back; both functions must use the
 * same key.
 */
#include "services/firebase/analytics/AnalyticsSettings.h"

#include "engine/Config.h"

namespace services {

void DefineAnalyticsSettings(engine::Config& config) {
  config.DefineBool("analytics_collection_enabled", true, "Record analytics events (in analytics.jsonl)");
}

AnalyticsSettings AnalyticsSettings::FromConfig(const engine::Config& config) {
  return {config.GetBool("analytics_collection_enabled")};
}

}  // namespace services
