#pragma once
// Applies the loaded configuration to the engine's services and the game's
// settings before the first frame: the application facts, the game's
// settings, the HTTP timeout, the log file and the start language. Shared
// by the desktop and the browser builds.

namespace engine {
class Config;
}

namespace app {

void ApplyConfiguration(const engine::Config& config);

}  // namespace app
