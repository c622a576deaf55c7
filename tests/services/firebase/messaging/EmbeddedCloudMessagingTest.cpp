/*
 * Checks how device tokens and messages get from EmbeddedCloudMessaging to registered handlers.
 * Adding a token handler or delivering a message calls nobody at once; the calls come when
 * RunFrame empties the main-thread dispatcher, so a test registers, runs a frame and then looks at
 * what arrived. The token also lives in a file under mFolder, which ties together the services
 * that one test starts in turn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "engine/Config.h"
#include "services/firebase/ServiceTestSupport.h"
#include "services/firebase/messaging/EmbeddedCloudMessaging.h"

namespace services {
namespace {

class EmbeddedCloudMessagingTest : public testing::ServiceTest {
 protected:
  // All services of one test share mFolder, so a later one finds the token file an earlier one
  // left. Default settings keep token registration on.
  std::unique_ptr<EmbeddedCloudMessaging> Start(MessagingSettings settings = {}) {
    return std::make_unique<EmbeddedCloudMessaging>(settings, mFolder);
  }
  static void RunFrame() { engine::MainThreadDispatcher::Instance().RunPending(); }
};

TEST_F(EmbeddedCloudMessagingTest, ATokenHandlerReceivesTheDeviceTokenInTheNextFrame) {
  auto messaging = Start();
  std::vector<std::string> tokens;
  messaging->AddTokenReceivedHandler([&](const TokenReceivedEventArgs& args) { tokens.push_back(args.token); });
  EXPECT_TRUE(tokens.empty());
  RunFrame();
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].size(), 64u);
  RunFrame();
  EXPECT_EQ(tokens.size(), 1u) << "the token is handed over once";
}

TEST_F(EmbeddedCloudMessagingTest, TheTokenIsTheDevicesAcrossStarts) {
  // The temporary service is destroyed at the end of this statement, so the next one can only know
  // the same token from the file.
  const std::string first = Start()->Token();
  EXPECT_EQ(Start()->Token(), first);
  std::filesystem::remove(File(EmbeddedCloudMessaging::kFileName));
  EXPECT_NE(Start()->Token(), first);
  // A file without a usable token is treated like a missing one, except that the service also logs
  // it.
  WriteText(EmbeddedCloudMessaging::kFileName, R"({"token": ""})");
  EXPECT_FALSE(Start()->Token().empty());
  EXPECT_TRUE(mLog.Contains("holds no token"));
}

TEST_F(EmbeddedCloudMessagingTest, NoTokenIsHandedOutWhenRegistrationIsOff) {
  engine::Config config;
  DefineMessagingSettings(config);
  config.SetBool("messaging_token_registration_enabled", false);
  auto messaging = Start(MessagingSettings::FromConfig(config));
  int received = 0;
  messaging->AddTokenReceivedHandler([&](const TokenReceivedEventArgs&) { ++received; });
  RunFrame();
  EXPECT_EQ(received, 0);
  EXPECT_FALSE(std::filesystem::exists(File(EmbeddedCloudMessaging::kFileName)));
}

TEST_F(EmbeddedCloudMessagingTest, ARemovedTokenHandlerReceivesNothing) {
  auto messaging = Start();
  int received = 0;
  const MessagingHandlerId id = messaging->AddTokenReceivedHandler([&](const TokenReceivedEventArgs&) { ++received; });
  // The handler goes before any frame has run, so the token it was due must be dropped as well.
  messaging->RemoveTokenReceivedHandler(id);
  RunFrame();
  EXPECT_EQ(received, 0);
}

TEST_F(EmbeddedCloudMessagingTest, ALocalMessageFromAnyThreadReachesEveryHandlerOnTheMainThread) {
  auto messaging = Start();
  std::vector<std::string> calls;
  std::thread::id handlerThread;
  messaging->AddMessageReceivedHandler([&](const MessageReceivedEventArgs& args) {
    calls.push_back("first:" + args.message.from);
    handlerThread = std::this_thread::get_id();
  });
  const MessagingHandlerId removed =
      messaging->AddMessageReceivedHandler([&](const MessageReceivedEventArgs&) { calls.push_back("removed"); });
  messaging->AddMessageReceivedHandler([&](const MessageReceivedEventArgs& args) {
    calls.push_back("second:" + args.message.data.at("kind") + ":" + std::to_string(args.message.rawData->size()));
  });
  // Taking out the middle handler shows that the other two still run, in the order they were
  // added.
  messaging->RemoveMessageReceivedHandler(removed);

  std::thread sender([&] {
    messaging->DeliverLocalMessage(
        {"/topics/quiz", "m1", {{"kind", "new_questions"}}, std::vector<std::uint8_t>{1, 2, 3}});
  });
  // Joining first makes sure the message is queued and lets this thread read the calls without a
  // race.
  sender.join();
  EXPECT_TRUE(calls.empty());
  RunFrame();
  EXPECT_EQ(calls, (std::vector<std::string>{"first:/topics/quiz", "second:new_questions:3"}));
  EXPECT_EQ(handlerThread, mMainThread);
}

TEST_F(EmbeddedCloudMessagingTest, DeliveriesQueuedWhenTheServiceClosesAreDropped) {
  auto messaging = Start();
  int received = 0;
  messaging->AddMessageReceivedHandler([&](const MessageReceivedEventArgs&) { ++received; });
  messaging->AddTokenReceivedHandler([&](const TokenReceivedEventArgs&) { ++received; });
  messaging->DeliverLocalMessage({});
  // The dispatcher outlives the service, so work still queued there must neither call the handlers
  // nor touch the destroyed object.
  messaging.reset();
  RunFrame();
  EXPECT_EQ(received, 0);
}

}  // namespace
}  // namespace services
