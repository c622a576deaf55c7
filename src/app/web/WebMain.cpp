// The browser build's entry point: the same configuration, services and
// scenes as the desktop game, on the SDL backend in the page's canvas, with
// the page's services installed and the frames driven by the browser.
//
// Before main() runs, the page's script has mounted the data folder on the
// browser's IndexedDB and loaded it, and has put the served `trivora.json`
// (if the host has one beside the page) at kServedConfig.

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/GameConfiguration.h"
#include "app/PlatformServices.h"
#include "app/scene/GameScene.h"
#include "app/web/WebScriptBridge.h"
#include "app/web/WebShareSheet.h"
#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/web/WebPage.h"
#include "services/share/ShareSheet.h"

namespace {

constexpr const char* kServedConfig = "/config/trivora.json";

// Everything the frames use lives here, on the heap: main() returns to the
// browser while the game goes on.
struct WebGame {
  engine::Config config;
  std::unique_ptr<engine::SdlBackend> backend;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<app::PlatformServices> platform;
  app::WebShareSheet share;
};

std::filesystem::path ConfigFile() {
  std::error_code error;
  if (std::filesystem::exists(kServedConfig, error)) return kServedConfig;
  return engine::DataFolder::PathFor(engine::Config::kFileName);
}

}  // namespace

int main() {
  engine::DataFolder::SetOverride(engine::WebPage::kDataFolder);
  auto* game = new WebGame;  // lives as long as the page
  app::DefineAllSettings(game->config);
  game->config.Load(ConfigFile());
  app::ApplyConfiguration(game->config);

  engine::SdlBackendOptions options;
  // The canvas fills the page; the backend follows its size.
  if (game->config.GetInt("window_width") > 0 && game->config.GetInt("window_height") > 0) {
    options.window.widthPoints = game->config.GetInt("window_width");
    options.window.heightPoints = game->config.GetInt("window_height");
  }
  game->backend = std::make_unique<engine::SdlBackend>(std::move(options));
  game->engine = std::make_unique<engine::Engine>(*game->backend);
  if (game->engine->quitRequested()) {
    engine::Log::Error("trivora: the game could not start in this browser");
    return 1;
  }
  engine::WebPage::Install();
  game->platform = std::make_unique<app::PlatformServices>(game->config);
  services::ShareSheet::SetDefaultInstance(&game->share);
  app::StartGameScenes(game->engine->world());
  app::WebScriptBridge::Attach(game->engine.get());
  engine::Log::Info("trivora: started in the browser, version " + engine::Application::VersionText());

  engine::WebPage::RunMainLoop([game] {
    // The page has no quit: a quit request only stops the frames.
    if (!game->engine->quitRequested()) game->engine->RunFrame();
  });
}
