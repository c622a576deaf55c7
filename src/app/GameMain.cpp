// trivora-game, the game itself: reads the command line, loads the
// configuration, makes the platform services, chooses the backend and runs
// the game's frames — or a script, the autoplay or the content check. The
// trivora program (main.cpp) answers --help and --lint-content itself and
// hands every other run over to this one.

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameConfiguration.h"
#include "app/LeaderboardSeed.h"
#include "app/PlatformServices.h"
#include "app/autoplay/Autoplay.h"
#include "app/scene/GameScene.h"
#include "app/script/DrawnScriptBackend.h"
#include "app/script/Script.h"
#include "app/script/ScriptRunner.h"
#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "shell/GameController.h"

namespace {

// Scripted runs print the game's log on stdout, where their caller reads it.
class StdoutLogSink : public engine::LogSink {
 public:
  void Write(engine::LogLevel level, const std::string& line) override {
    std::printf("[%s] %s\n", engine::LogLevelName(level), line.c_str());
    std::fflush(stdout);
  }
};

std::unique_ptr<engine::Backend> MakeBackend(const app::CommandLine& options, const engine::Config& config) {
  if (!options.scriptFile.empty() && options.render)
    return std::make_unique<app::DrawnScriptBackend>(
        engine::Vector2{static_cast<float>(options.renderWidth), static_cast<float>(options.renderHeight)});
  if (options.headless) return std::make_unique<engine::HeadlessBackend>();
  engine::SdlBackendOptions sdlOptions;
  // A size the desktop cannot show keeps the portrait default.
  if (config.GetInt("window_width") > 0 && config.GetInt("window_height") > 0) {
    sdlOptions.window.widthPoints = config.GetInt("window_width");
    sdlOptions.window.heightPoints = config.GetInt("window_height");
  }
  if (!options.screenshotFile.empty()) {
    sdlOptions.screenshotFile = options.screenshotFile;
    sdlOptions.screenshotAfterFrames = options.frames > 0 ? options.frames : 1;
  }
  return std::make_unique<engine::SdlBackend>(std::move(sdlOptions));
}

// Plays the script on the headless engine; 0 when every expectation held.
int RunScript(engine::Engine& engine, engine::HeadlessBackend& backend, const std::string& file) {
  std::ifstream in(file);
  if (!in) {
    engine::Log::Error("trivora: cannot read the script " + file);
    return 1;
  }
  std::stringstream source;
  source << in.rdbuf();
  app::ScriptHooks hooks;
  // The screen the game controller shows ("SIGNIN_SCREEN"); empty before the game scene.
  hooks.currentWindow = [&engine] {
    const GameController* controller = engine.world().FindObjectOfType<GameController>();
    return controller ? GameController::WindowName(controller->currentWindow()) : std::string();
  };
  if (auto* drawn = dynamic_cast<app::DrawnScriptBackend*>(&backend))
    hooks.screenshot = [&engine, drawn](const std::string& picture) { return drawn->SavePicture(engine, picture); };
  app::ScriptRunner runner(engine, backend, std::move(hooks));
  std::string failure;
  if (!runner.Run(app::ParseScript(source.str()), failure)) {
    engine::Log::Error("trivora: script failed at " + failure);
    return 1;
  }
  engine::Log::Info("trivora: script " + file + " passed");
  return 0;
}

int RunGame(engine::Engine& engine, const engine::Backend& backend, const app::CommandLine& options) {
  const long long frames = engine.Run(options.frames);
  engine::Log::Info("trivora: ran " + std::to_string(frames) + " frames, version " +
                    engine::Application::VersionText());
  const auto* sdl = dynamic_cast<const engine::SdlBackend*>(&backend);
  if (!options.screenshotFile.empty() && !(sdl && sdl->screenshotWritten())) {
    engine::Log::Error("trivora: the screenshot " + options.screenshotFile + " was not written");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::string program = argc > 0 ? argv[0] : "trivora";
  const app::ParsedCommandLine parsed = app::ParseCommandLine(args);
  if (const auto answered = app::AnswerWithoutTheGame(parsed, program)) return *answered;
  const app::CommandLine& options = *parsed.options;
  if (!options.scriptFile.empty()) {
    engine::Log::SetStderrEnabled(false);
    engine::Log::AddSink(std::make_shared<StdoutLogSink>());
  }

  // Without a window nobody would see a link open: headless runs only log it.
  if (options.headless || !options.scriptFile.empty()) engine::Application::SetUrlLaunchEnabled(false);
  if (!options.dataDir.empty()) engine::DataFolder::SetOverride(options.dataDir);
  engine::Config config;
  app::DefineAllSettings(config);
  config.Load(options.configFile.empty() ? engine::DataFolder::PathFor(engine::Config::kFileName)
                                         : std::filesystem::path(options.configFile));
  app::ApplyConfiguration(config);

  const std::unique_ptr<engine::Backend> backend = MakeBackend(options, config);
  if (options.autoplayRounds > 0) {
    // The autoplay starts (and restarts) the game itself.
    int status = 0;
    {
      app::Autoplay autoplay({options.autoplayRounds, options.seed}, config,
                             static_cast<engine::HeadlessBackend&>(*backend));
      status = autoplay.Run();
    }
    engine::Http::Shared().Shutdown();
    return status;
  }
  int status = 0;
  {
    engine::Engine engine(*backend);
    if (engine.quitRequested() && (!options.headless || options.render)) {
      engine::Log::Error(options.render ? "trivora: the offscreen renderer could not be opened; run the script without --render"
                                        : "trivora: the window could not be opened; try --headless");
      status = 1;
    } else {
      app::PlatformServices platform(config);
      if (options.seedLeaderboard > 0) {
        const bool seeded = platform.database() &&
                            app::SeedLeaderboard(*platform.database(), options.seedLeaderboard) == options.seedLeaderboard;
        engine.world().Shutdown();
        engine::Http::Shared().Shutdown();
        return seeded ? 0 : 1;
      }
      app::StartGameScenes(engine.world());
      if (!options.scriptFile.empty()) {
        status = RunScript(engine, static_cast<engine::HeadlessBackend&>(*backend), options.scriptFile);
      } else {
        status = RunGame(engine, *backend, options);
      }
      // The scene goes while the services it uses still exist.
      engine.world().Shutdown();
    }
    // No download may complete into a game that is gone.
    engine::Http::Shared().Shutdown();
  }
  return status;
}
