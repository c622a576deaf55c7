/*
 * Registers the database settings and builds the RealtimeDatabase they ask for. Creation looks at
 * the cloud settings first and falls back to an SQLite file when they do not select a cloud
 * database, so callers hold the same interface either way. The SQLite branch reads values that
 * DefineRealtimeDatabaseSettings registers, so the definitions come first on a given Config.
 */
#include "services/firebase/database/RealtimeDatabaseSettings.h"

#include "engine/Config.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "services/firebase/database/RestRealtimeDatabase.h"
#include "services/firebase/database/SqliteRealtimeDatabase.h"
#include "services/firebase/rest/CloudSettings.h"

namespace services {

void DefineRealtimeDatabaseSettings(engine::Config& config) {
  config.DefineString("firebase_database_file", "",
                      "SQLite file of the leaderboard database; empty: \"realtime_database.sqlite\" in the data "
                      "folder; relative paths lie in the data folder; several installations may share one file");
  config.DefineDouble("firebase_database_poll_seconds", 0.25, 0.0, 3600.0,
                      "seconds between checks for other processes' writes to the database file");
  config.DefineDouble("firebase_database_busy_timeout_seconds", 5.0, 0.0, 3600.0,
                      "seconds a database operation waits while another process holds the file's lock");
  config.DefineBool("firebase_database_fail_operations", false, "every database read and write fails (tests)");
  config.DefineBool("firebase_database_reads_incomplete", false, "every database read ends not completed (tests)");
}

std::filesystem::path ConfiguredDatabaseFile(const engine::Config& config) {
  const std::filesystem::path configured = config.GetString("firebase_database_file");
  // Tested before the join below: an empty path appended to the data folder would name the folder
  // itself, not a file in it.
  if (configured.empty()) return engine::DataFolder::PathFor(kDefaultDatabaseFileName);
  if (configured.is_absolute()) return configured;
  return engine::DataFolder::Path() / configured;
}

std::unique_ptr<RealtimeDatabase> CreateRealtimeDatabase(const engine::Config& config) {
  // With no token source a configured cloud database is still used, but its requests carry no
  // sign-in.
  return CreateRealtimeDatabase(config, nullptr, {});
}

std::unique_ptr<RealtimeDatabase> CreateRealtimeDatabase(const engine::Config& config, IdTokenSource* tokens,
                                                         std::vector<std::string> memberOrder) {
  // A Config on which the URL setting was never defined skips the cloud settings altogether and
  // gets the SQLite database.
  if (config.IsDefined("firebase_database_url")) {
    const CloudSettings cloud = CloudSettings::FromConfig(config);
    if (cloud.UsesCloudDatabase()) {
      if (tokens == nullptr)
        engine::Log::Warning("Realtime database: no cloud accounts are configured; requests go without a sign-in");
      RestRealtimeDatabase::Options options;
      options.url = cloud.databaseUrl;
      // Borrowed, not owned: the token source must outlive the returned database, which asks it
      // for a token whenever it starts a request or connects a stream.
      options.tokens = tokens;
      options.timeoutSeconds = cloud.timeoutSeconds;
      options.attempts = cloud.attempts;
      options.retryDelaySeconds = cloud.retrySeconds;
      options.streamRetrySeconds = cloud.streamRetrySeconds;
      options.streamRetryMaxSeconds = cloud.streamRetryMaxSeconds;
      options.streamIdleSeconds = cloud.streamIdleSeconds;
      options.memberOrder = std::move(memberOrder);
      return std::make_unique<RestRealtimeDatabase>(std::move(options));
    }
  }
  // The token source and the member order play no part from here on; only the cloud database uses
  // them.
  SqliteRealtimeDatabase::Options options;
  options.file = ConfiguredDatabaseFile(config);
  options.pollIntervalSeconds = config.GetDouble("firebase_database_poll_seconds");
  options.busyTimeoutSeconds = config.GetDouble("firebase_database_busy_timeout_seconds");
  options.failOperations = config.GetBool("firebase_database_fail_operations");
  options.leaveReadsIncomplete = config.GetBool("firebase_database_reads_incomplete");
  return std::make_unique<SqliteRealtimeDatabase>(std::move(options));
}

}  // namespace services
