#pragma once
// Deployment settings of analytics:
//   "analytics_collection_enabled"  whether events are recorded at all.

namespace engine {
class Config;
}

namespace services {

void DefineAnalyticsSettings(engine::Config& config);

struct AnalyticsSettings {
  bool collectionEnabled = true;

  static AnalyticsSettings FromConfig(const engine::Config& config);
};

}  // namespace services
