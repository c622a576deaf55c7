// The configuration file alone picks the services: the cloud account
// service needs its two addresses and the key, the cloud database its
// address; anything less keeps the embedded services.

#include <gtest/gtest.h>

#include "app/PlatformServices.h"
#include "engine/Config.h"
#include "services/LocalServerAuthCodes.h"
#include "services/firebase/auth/AuthSettings.h"
#include "services/firebase/auth/EmbeddedFirebaseAuth.h"
#include "services/firebase/auth/RestFirebaseAuth.h"
#include "services/firebase/cloud/CloudTestSupport.h"
#include "services/firebase/database/RealtimeDatabaseSettings.h"
#include "services/firebase/database/SqliteRealtimeDatabase.h"

namespace {

using cloudtest::CloudTest;

// Each case is written to disk and loaded through the application's own setting definitions, and
// the services built from it are told apart by their dynamic type.
TEST_F(CloudTest, TheConfigurationFileAloneChoosesEmbeddedOrCloudServices) {
  const struct {
    const char* name;
    cloudtest::Json members;
    bool cloudAuth;
    bool cloudDatabase;
  } cases[] = {
      {"nothing set: the embedded defaults", cloudtest::Json::object(), false, false},
      {"everything set", server->ConfigMembers(), true, true},
      {"only the database", {{"firebase_database_url", server->DatabaseUrl()}}, false, true},
      {"accounts without the key",
       {{"firebase_auth_url", server->AuthUrl()}, {"firebase_token_url", server->TokenUrl()}},
       false,
       false},
      {"accounts without the token address",
       {{"firebase_auth_url", server->AuthUrl()}, {"firebase_api_key", cloudtest::LocalFirebaseServer::kApiKey}},
       false,
       false},
  };
  for (const auto& c : cases) {
    WriteText("trivora.json", c.members.dump());
    engine::Config config;
    app::DefineAllSettings(config);
    ASSERT_TRUE(config.Load(File("trivora.json"))) << c.name;
    services::LocalServerAuthCodes codes;
    // Starts out null and is set only when the cloud account service is built. The database takes
    // it next, so the account service is created first; being declared first, it is also destroyed
    // last. With only the database address set it stays null, and the cloud database is still
    // built.
    services::IdTokenSource* tokens = nullptr;
    const auto auth = services::CreateFirebaseAuth(config, mFolder, codes, tokens);
    // Both types are checked, so a null pointer or some third kind of service fails too.
    EXPECT_EQ(dynamic_cast<services::RestFirebaseAuth*>(auth.get()) != nullptr, c.cloudAuth) << c.name;
    EXPECT_EQ(dynamic_cast<services::EmbeddedFirebaseAuth*>(auth.get()) != nullptr, !c.cloudAuth) << c.name;
    EXPECT_EQ(tokens != nullptr, c.cloudAuth) << c.name;
    // Keeps the cases that fall back to SQLite inside the test folder.
    config.SetString("firebase_database_file", File("board.sqlite").string());
    const auto database = services::CreateRealtimeDatabase(config, tokens, {});
    EXPECT_EQ(dynamic_cast<services::RestRealtimeDatabase*>(database.get()) != nullptr, c.cloudDatabase) << c.name;
    EXPECT_EQ(dynamic_cast<services::SqliteRealtimeDatabase*>(database.get()) != nullptr, !c.cloudDatabase) << c.name;
  }
  // An incomplete account configuration is not dropped silently: the log names the two settings
  // that have to go with the address.
  EXPECT_TRUE(mLog.Contains("\"firebase_auth_url\" needs \"firebase_token_url\" and \"firebase_api_key\" too"));
}

}  // namespace
