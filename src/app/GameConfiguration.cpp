/*
 * Pushes a loaded configuration into the process-wide services in one pass; main calls it after
 * Config::Load and before the backend and the platform services are made.
 */
#include "app/GameConfiguration.h"

#include <memory>
#include <string>

#include "app/PlatformServices.h"
#include "app/StartLanguage.h"
#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/Http.h"
#include "engine/Log.h"

namespace app {

void ApplyConfiguration(const engine::Config& config) {
  engine::Application::ApplyConfig(config);
  ApplyGameSettings(config);
  engine::Http::Shared().SetTimeoutSeconds(config.GetInt("http_timeout_seconds"));
  const std::string logFile = config.GetString("log_file");
  if (!logFile.empty()) {
    auto sink = std::make_shared<engine::FileLogSink>(logFile);
    if (sink->IsOpen()) {
      engine::Log::AddSink(sink);
    } else {
      engine::Log::Error("trivora: cannot write the log file " + logFile);
    }
  }
  // Comes after the log file is added, so the warning about an unknown language can reach that
  // file too.
  ApplyStartLanguage(config.GetString("language"));
}

}  // namespace app
