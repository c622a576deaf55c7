#pragma once
// The realtime database's deployment settings and the service the game
// uses: the cloud database over REST when "firebase_database_url" is set
// (CloudSettings), otherwise the embedded database on a local SQLite file:
//
//   "firebase_database_file"                 SQLite file; relative paths lie in the data folder
//   "firebase_database_poll_seconds"         how often live queries look for other processes' writes
//   "firebase_database_busy_timeout_seconds" how long a write waits for another process's lock
//   "firebase_database_fail_operations"      every read and write fails (error paths)
//   "firebase_database_reads_incomplete"     every read ends not completed

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

class IdTokenSource;

std::unique_ptr<RealtimeDatabase> CreateRealtimeDatabase(const engine::Config& config);
// The same, with what the cloud database needs from the rest of the game:
// the signed-in player's tokens (may be none) and the members a record's
// body lists first.
std::unique_ptr<RealtimeDatabase> CreateRealtimeDatabase(const engine::Config& config, IdTokenSource* tokens,
                                                         std::vector<std::string> memberOrder);

}  // namespace services
