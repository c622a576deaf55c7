#pragma once
// The realtime database's deployment settings and the service the game
// uses: for now always the embedded database on a local SQLite file.
//
//   "firebase_database_file"                 SQLite file; relative paths lie in the data folder
//   "firebase_database_poll_seconds"         how often live queries look for other processes' writes
//   "firebase_database_busy_timeout_seconds" how long a write waits for another process's lock
//   "firebase_database_fail_operations"      every read and write fails (error paths)
//   "firebase_database_reads_incomplete"     every read ends not completed

#include <filesystem>
#include <memory>

#include "services/firebase/database/RealtimeDatabase.h"

namespace engine {
class Config;
}

namespace services {

constexpr const char* kDefaultDatabaseFileName = "realtime_database.sqlite";

void DefineRealtimeDatabaseSettings(engine::Config& config);

// The configured file: the data folder's default file when the setting is
// empty, relative paths inside the data folder, absolute paths as given.
std::filesystem::path ConfiguredDatabaseFile(const engine::Config& config);

std::unique_ptr<RealtimeDatabase> CreateRealtimeDatabase(const engine::Config& config);

}  // namespace services
