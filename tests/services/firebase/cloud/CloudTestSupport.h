/*
 * Supplies client options that fit a server on this machine, and a fixture that owns such a server
 * together with the clients talking to it. The option builders take a port or a server, and the
 * second form passes its port to the first. SignInAndOpenDatabase fills auth, uid and database in
 * that order; before it is called they are empty. The database borrows the account service as its
 * token source, so they have to be taken down in reverse.
 */
#pragma once
// The cloud adapters' tests: the local server, a signed-in REST account
// service as the database's token source, and the REST database on them.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "services/firebase/ServiceTestSupport.h"
#include "services/firebase/auth/RestFirebaseAuth.h"
#include "services/firebase/cloud/LocalFirebaseServer.h"
#include "services/firebase/database/DatabaseTestSupport.h"
#include "services/firebase/database/RestRealtimeDatabase.h"

namespace cloudtest {

inline services::RestFirebaseAuth::Options AuthOptions(int port) {
  services::RestFirebaseAuth::Options options;
  options.apiKey = LocalFirebaseServer::kApiKey;
  options.authUrl = LocalFirebaseServer::BaseOf(port) + "/identitytoolkit/v1";
  options.tokenUrl = LocalFirebaseServer::BaseOf(port) + "/securetoken/v1";
  options.projectId = "trivora-local";
  options.timeoutSeconds = 5;
  // A hundredth of a second between tries keeps tests with failing requests short.
  options.retryDelaySeconds = 0.01;
  return options;
}

inline services::RestFirebaseAuth::Options AuthOptions(const LocalFirebaseServer& server) {
  return AuthOptions(server.Port());
}

inline services::RestRealtimeDatabase::Options DatabaseOptions(int port, services::IdTokenSource* tokens) {
  services::RestRealtimeDatabase::Options options;
  options.url = LocalFirebaseServer::BaseOf(port) + "/db";
  options.tokens = tokens;
  options.timeoutSeconds = 5;
  options.retryDelaySeconds = 0.01;
  options.streamRetrySeconds = 0.02;
  options.streamRetryMaxSeconds = 0.2;
  return options;
}

inline services::RestRealtimeDatabase::Options DatabaseOptions(const LocalFirebaseServer& server,
                                                               services::IdTokenSource* tokens) {
  return DatabaseOptions(server.Port(), tokens);
}

class CloudTest : public services::testing::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    SetNetwork(true);
  }
  // The database goes first because it holds a plain pointer to the account service, and the
  // server goes last so that both clients can still reach it while they shut down.
  void TearDown() override {
    database.reset();
    auth.reset();
    server.reset();
    ServiceTest::TearDown();
  }

  // An anonymous account signed in on the server, and the database on it.
  void SignInAndOpenDatabase() {
    auth = std::make_unique<services::RestFirebaseAuth>(AuthOptions(*server), mFolder);
    Arrival<services::FirebaseUser> signedIn;
    auth->SignInAnonymouslyAsync(signedIn.Callback());
    Await(signedIn);
    // A failed assertion leaves only this function, so the test body would go on with a null
    // database.
    ASSERT_TRUE(signedIn.result->IsCompleted()) << signedIn.result->error;
    uid = signedIn.result->value.userId;
    database = std::make_unique<services::RestRealtimeDatabase>(DatabaseOptions(*server, auth.get()));
  }

  template <class T>
  using Arrival = services::testing::Arrival<T>;

  // Created with the fixture, before SetUp runs, so its port is known when options are built.
  std::unique_ptr<LocalFirebaseServer> server = std::make_unique<LocalFirebaseServer>();
  std::unique_ptr<services::RestFirebaseAuth> auth;
  std::unique_ptr<services::RestRealtimeDatabase> database;
  std::string uid;
};

}  // namespace cloudtest
