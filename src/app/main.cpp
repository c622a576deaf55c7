// The trivora executable: reads the command line, loads the configuration,
// chooses the backend and runs the game's frames.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/scene/GameScene.h"
#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"

namespace {

constexpr int kExitUsage = 2;

// Applies the configuration to the engine's services before the first frame.
void ApplyConfiguration(const engine::Config& config) {
  engine::Application::ApplyConfig(config);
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
  const std::string language = config.GetString("language");
  if (!language.empty()) engine::Localization::Shared().SetLanguage(language);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::string program = argc > 0 ? argv[0] : "trivora";
  const app::ParsedCommandLine parsed = app::ParseCommandLine(args);
  if (!parsed.options) {
    std::fprintf(stderr, "trivora: %s\n\n%s", parsed.error.c_str(), app::UsageText(program).c_str());
    return kExitUsage;
  }
  const app::CommandLine& options = *parsed.options;
  if (options.help) {
    std::printf("%s", app::UsageText(program).c_str());
    return 0;
  }

  if (!options.dataDir.empty()) engine::DataFolder::SetOverride(options.dataDir);
  engine::Config config;
  engine::DefineEngineSettings(config);
  config.Load(options.configFile.empty() ? engine::DataFolder::PathFor(engine::Config::kFileName)
                                         : std::filesystem::path(options.configFile));
  ApplyConfiguration(config);

  std::unique_ptr<engine::Backend> backend;
  const engine::SdlBackend* sdlBackend = nullptr;  // the same backend, when it is the window
  if (options.headless) {
    backend = std::make_unique<engine::HeadlessBackend>();
  } else {
    engine::SdlBackendOptions sdlOptions;
    if (!options.screenshotFile.empty()) {
      sdlOptions.screenshotFile = options.screenshotFile;
      sdlOptions.screenshotAfterFrames = options.frames > 0 ? options.frames : 1;
    }
    auto sdl = std::make_unique<engine::SdlBackend>(std::move(sdlOptions));
    sdlBackend = sdl.get();
    backend = std::move(sdl);
  }
  int status = 0;
  {
    engine::Engine engine(*backend);
    if (engine.quitRequested() && !options.headless) {
      engine::Log::Error("trivora: the window could not be opened; try --headless");
      status = 1;
    } else {
      app::StartGameScenes(engine.world());
      const long long frames = engine.Run(options.frames);
      engine::Log::Info("trivora: ran " + std::to_string(frames) + " frames, version " +
                        engine::Application::VersionText());
      if (!options.screenshotFile.empty() && !(sdlBackend && sdlBackend->screenshotWritten())) {
        engine::Log::Error("trivora: the screenshot " + options.screenshotFile + " was not written");
        status = 1;
      }
    }
    // No download may complete into a game that is gone.
    engine::Http::Shared().Shutdown();
  }
  return status;
}
