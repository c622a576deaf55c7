/*
 * Checks which object RemoteConfig::DefaultInstance hands out, and how the address setting gets
 * from the configuration into RemoteConfigSettings. An installed service is returned itself; with
 * none installed, a fallback takes its place that still goes through defaults, fetch and
 * activation.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/MainThreadDispatcher.h"
#include "services/firebase/remoteconfig/EmbeddedRemoteConfig.h"
#include "services/firebase/remoteconfig/RemoteConfig.h"
#include "services/firebase/remoteconfig/RemoteConfigSettings.h"

namespace services {
namespace {

TEST(RemoteConfigDefaultInstance, IsTheInstalledServiceOrElseOneWhoseDefaultsApply) {
  engine::Application::Reset();
  engine::MainThreadDispatcher::Instance().Discard();
  EmbeddedRemoteConfig installed({""});
  RemoteConfig::SetDefaultInstance(&installed);
  EXPECT_EQ(&RemoteConfig::DefaultInstance(), &installed);

  // The installed service is a local of this test, so it has to be taken out before it goes out of
  // scope.
  RemoteConfig::SetDefaultInstance(nullptr);
  RemoteConfig& fallback = RemoteConfig::DefaultInstance();
  EXPECT_NE(&fallback, &installed);
  std::optional<TaskResult<NoValue>> defaults, fetched;
  std::optional<TaskResult<bool>> activated;
  fallback.SetDefaultsAsync({{"Admob_Enabled", true}}, [&](const TaskResult<NoValue>& r) { defaults = r; });
  fallback.FetchAsync([&](const TaskResult<NoValue>& r) { fetched = r; });
  fallback.ActivateAsync([&](const TaskResult<bool>& r) { activated = r; });
  // All three steps were requested without waiting in between, and a single pass over the queue
  // completes them.
  engine::MainThreadDispatcher::Instance().RunPending();
  ASSERT_TRUE(defaults && fetched && activated);
  EXPECT_TRUE(defaults->IsCompleted());
  EXPECT_TRUE(fetched->IsCompleted());
  EXPECT_TRUE(activated->IsCompleted());
  EXPECT_TRUE(fallback.GetBoolean("Admob_Enabled"));
  // Activation succeeded but brought no value for this key, so the default still answers.
  EXPECT_EQ(fallback.GetValue("Admob_Enabled").Source(), RemoteConfigValueSource::Default);
}

TEST(RemoteConfigSettings, TheAddressComesFromTheConfiguration) {
  engine::Config config;
  DefineRemoteConfigSettings(config);
  EXPECT_EQ(RemoteConfigSettings::FromConfig(config).address, "");
  // The setting is handed on exactly as written; a relative path is not resolved at this stage.
  config.SetString("remote_config_address", "deploy/remote-config.json");
  EXPECT_EQ(RemoteConfigSettings::FromConfig(config).address, "deploy/remote-config.json");
}

}  // namespace
}  // namespace services
