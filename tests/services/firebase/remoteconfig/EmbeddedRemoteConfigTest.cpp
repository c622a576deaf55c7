/*
 * Runs EmbeddedRemoteConfig against local files and a small HTTP server started for each test. A
 * value passes through three steps: defaults are set, a document is fetched and held back, and
 * activation puts it in force; a read then takes the active value, else the default, else a static
 * empty one. Completions come through the main-thread dispatcher, so the helpers SetDefaults,
 * Fetch and Activate pump it through Await until their result is there. The dispatcher, the
 * application state and the log switch are shared by the whole process and are reset around each
 * test.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "services/firebase/remoteconfig/EmbeddedRemoteConfig.h"

namespace services {
namespace {

// Upper limit for waiting on the server, a completion or idle transfers; a passing run normally
// ends its waits far sooner.
constexpr std::chrono::seconds kWait{10};

// The game's own defaults for the ad rules, as the rules register them.
RemoteConfigDefaults AdRuleDefaults() {
  // The key preload_ads has no default here, which lets a test read a key that neither the
  // defaults nor a document knows.
  return {
      {"FAN_Enabled", false},
      {"Admob_Enabled", true},
      {"Disabled_Devices", "NONE"},
      {"disable_ads_on_x_num_of_clicks", std::int64_t{2}},
      {"disable_for_x_seconds", std::int64_t{3600}},
      {"admob_banner_ad_id", "6300978111"},
      {"confirm_before_showing_rewarded_ads", true},
  };
}

// Owns the server, the HTTP client and the temporary files of one test. The helpers block the test
// thread, which plays the main thread because it is the one that runs the dispatcher.
class EmbeddedRemoteConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    // Work left over from an earlier test could call back into objects that no longer exist.
    engine::MainThreadDispatcher::Instance().Discard();
    engine::Application::Reset();
    mServer.Get("/rules.json", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(R"({"Admob_Enabled": false, "Disabled_Devices": "SM-A105F", "disable_for_x_seconds": 60})",
                           "application/json");
    });
    mServer.Get("/missing.json", [](const httplib::Request&, httplib::Response& response) {
      response.status = 404;
      response.set_content("not here", "text/plain");
    });
    mServer.Get("/list.json", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("[\"Admob_Enabled\"]", "application/json");
    });
    // The system picks a free port, so parallel runs don't collide. Binding before the thread
    // starts means the port is known to Url() from here on.
    mPort = mServer.bind_to_any_port("127.0.0.1");
    ASSERT_GT(mPort, 0);
    mServerThread = std::thread([this] { mServer.listen_after_bind(); });
    // The server must be listening before the test goes on; a stop() that came before the loop
    // started could be missed, and the join in TearDown would then hang.
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (!mServer.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  }

  void TearDown() override {
    // The client ends first, so no transfer is still using the server when it stops. Stopping the
    // server makes listen_after_bind return, without which the join would block. Discarding the
    // dispatcher's work comes after both, so it also catches completions queued by the last
    // transfers.
    mHttp.Shutdown();
    mServer.stop();
    mServerThread.join();
    for (const auto& file : mFiles) std::filesystem::remove(file);
    engine::Application::Reset();
    engine::MainThreadDispatcher::Instance().Discard();
    engine::Log::SetStderrEnabled(true);
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(mPort) + path; }

  // The process id and a random number keep names apart between parallel runs and between files of
  // one test. TearDown removes what is listed in mFiles.
  std::string WriteFile(const std::string& contents) {
    const auto file = std::filesystem::temp_directory_path() / ("trivora-remote-config-" + std::to_string(::getpid()) +
                                                                "-" + std::to_string(std::random_device{}()) + ".json");
    EXPECT_TRUE(engine::AtomicFile::Write(file, contents));
    mFiles.push_back(file);
    return file.string();
  }

  // Runs frames' worth of main-thread work until `done` holds a result.
  template <class T>
  void Await(const std::optional<TaskResult<T>>& done) {
    // Each round gives the transfers up to 50 ms to finish and then runs the queued completions.
    // The callback sets `done` on this same thread, so it needs no lock.
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (!done && std::chrono::steady_clock::now() < deadline) {
      mHttp.WaitUntilIdle(std::chrono::milliseconds(50));
      engine::MainThreadDispatcher::Instance().RunPending();
    }
    // A fatal assertion returns only from Await, not from its caller. The helpers below therefore
    // can't assume a result and fall back to Cancelled, which fails a caller's IsCompleted check.
    ASSERT_TRUE(done.has_value()) << "no completion arrived";
  }

  TaskResult<NoValue> SetDefaults(RemoteConfig& config, const RemoteConfigDefaults& defaults) {
    std::optional<TaskResult<NoValue>> done;
    config.SetDefaultsAsync(defaults, [&done](const TaskResult<NoValue>& result) { done = result; });
    Await(done);
    return done.value_or(TaskResult<NoValue>::Cancelled());
  }
  TaskResult<NoValue> Fetch(RemoteConfig& config) {
    std::optional<TaskResult<NoValue>> done;
    config.FetchAsync([&done](const TaskResult<NoValue>& result) { done = result; });
    Await(done);
    return done.value_or(TaskResult<NoValue>::Cancelled());
  }
  TaskResult<bool> Activate(RemoteConfig& config) {
    std::optional<TaskResult<bool>> done;
    config.ActivateAsync([&done](const TaskResult<bool>& result) { done = result; });
    Await(done);
    return done.value_or(TaskResult<bool>::Cancelled());
  }

  engine::ScopedLogCapture mLog;
  httplib::Server mServer;
  std::thread mServerThread;
  int mPort = 0;
  // The configs using this client are locals of the test bodies, so they are gone before TearDown
  // shuts it down.
  engine::Http mHttp;
  std::vector<std::filesystem::path> mFiles;
};

TEST_F(EmbeddedRemoteConfigTest, WithoutAddressTheFetchSucceedsAndTheDefaultsApply) {
  EmbeddedRemoteConfig config({""}, mHttp);
  ASSERT_TRUE(SetDefaults(config, AdRuleDefaults()).IsCompleted());
  ASSERT_TRUE(Fetch(config).IsCompleted());
  const TaskResult<bool> activated = Activate(config);
  ASSERT_TRUE(activated.IsCompleted());
  EXPECT_TRUE(activated.value);  // an empty set was fetched and is now the active one

  EXPECT_FALSE(config.GetBoolean("FAN_Enabled"));
  EXPECT_TRUE(config.GetBoolean("Admob_Enabled"));
  EXPECT_EQ(config.GetString("Disabled_Devices"), "NONE");
  EXPECT_EQ(config.GetLong("disable_ads_on_x_num_of_clicks"), 2);
  EXPECT_EQ(config.GetLong("disable_for_x_seconds"), 3600);
  EXPECT_EQ(config.GetString("admob_banner_ad_id"), "6300978111");
  // Source tells the two fallbacks apart: this key has a default, while preload_ads has none and
  // reads as false from the static value.
  EXPECT_EQ(config.GetValue("Admob_Enabled").Source(), RemoteConfigValueSource::Default);
  EXPECT_EQ(config.GetValue("preload_ads").Source(), RemoteConfigValueSource::Static);
  EXPECT_FALSE(config.GetBoolean("preload_ads"));
}

TEST_F(EmbeddedRemoteConfigTest, FetchedValuesTakeEffectOnlyWhenActivated) {
  // Both values are published as JSON strings, so the typed reads have to convert them: \"0\"
  // becomes false and \"5\" becomes 5.
  const std::string file = WriteFile(R"({"Admob_Enabled": "0", "disable_ads_on_x_num_of_clicks": "5"})");
  EmbeddedRemoteConfig config({file}, mHttp);
  ASSERT_TRUE(SetDefaults(config, AdRuleDefaults()).IsCompleted());
  ASSERT_TRUE(Fetch(config).IsCompleted());
  EXPECT_TRUE(config.GetBoolean("Admob_Enabled"));  // still the default

  // Activation reports true when it puts a waiting set in force, which the second call below no
  // longer has.
  EXPECT_TRUE(Activate(config).value);
  EXPECT_FALSE(config.GetBoolean("Admob_Enabled"));
  EXPECT_EQ(config.GetValue("Admob_Enabled").Source(), RemoteConfigValueSource::Remote);
  EXPECT_EQ(config.GetLong("disable_ads_on_x_num_of_clicks"), 5);
  EXPECT_EQ(config.GetLong("disable_for_x_seconds"), 3600);  // not published: the default

  EXPECT_FALSE(Activate(config).value);  // nothing new waits
  EXPECT_FALSE(config.GetBoolean("Admob_Enabled"));
}

TEST_F(EmbeddedRemoteConfigTest, EveryAddressFormReadsTheDocument) {
  const std::string file = WriteFile(R"({"Admob_Enabled": false, "Disabled_Devices": "SM-A105F",
                                         "disable_for_x_seconds": 60})");
  // The path is taken from the current directory, so it may climb through several \"..\" parts
  // before it reaches the temporary folder.
  const auto relative = std::filesystem::relative(file);
  // The file and the server's /rules.json hold the same three values, so one set of expectations
  // fits a plain path, a file URL, a relative path and an HTTP address.
  for (const std::string& address : {file, "file://" + file, relative.string(), Url("/rules.json")}) {
    SCOPED_TRACE(address);
    EmbeddedRemoteConfig config({address}, mHttp);
    ASSERT_TRUE(SetDefaults(config, AdRuleDefaults()).IsCompleted());
    const TaskResult<NoValue> fetched = Fetch(config);
    ASSERT_TRUE(fetched.IsCompleted()) << fetched.error;
    ASSERT_TRUE(Activate(config).value);
    EXPECT_FALSE(config.GetBoolean("Admob_Enabled"));
    EXPECT_EQ(config.GetString("Disabled_Devices"), "SM-A105F");
    EXPECT_EQ(config.GetLong("disable_for_x_seconds"), 60);
    // The document leaves this key out, so its default of 2 shows through beside the activated
    // values.
    EXPECT_EQ(config.GetLong("disable_ads_on_x_num_of_clicks"), 2);
  }
}

TEST_F(EmbeddedRemoteConfigTest, FailedFetchesAreFaultedAndLeaveTheActiveValues) {
  struct Case {
    std::string name;
    std::string address;
    RemoteConfigError error;
    std::string reason;
  };
  // Transfer stands for a document that could not be obtained, BadDocument for one that arrived
  // but was refused. A 404 is a Transfer error even though the server sent a body with it.
  const std::vector<Case> cases = {
      {"HTTP error", Url("/missing.json"), RemoteConfigError::Transfer, "HTTP status 404"},
      {"missing file", "/nonexistent/trivora/remote-config.json", RemoteConfigError::Transfer, ""},
      {"array body", Url("/list.json"), RemoteConfigError::BadDocument, "the document is not a JSON object of keys"},
      {"broken JSON", WriteFile("{\"Admob_Enabled\": tru"), RemoteConfigError::BadDocument,
       "the document is not valid JSON"},
      {"null value", WriteFile("{\"Admob_Enabled\": null}"), RemoteConfigError::BadDocument,
       "the document is the key \"Admob_Enabled\" has no value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A run that activated values before keeps them when a later fetch fails.
    const std::string good = WriteFile(R"({"disable_for_x_seconds": 60})");
    EmbeddedRemoteConfig first({good}, mHttp);
    ASSERT_TRUE(SetDefaults(first, AdRuleDefaults()).IsCompleted());
    ASSERT_TRUE(Fetch(first).IsCompleted());
    ASSERT_TRUE(Activate(first).value);

    // A second, separate object does the failing fetch; it has defaults but has never activated
    // anything.
    EmbeddedRemoteConfig config({c.address}, mHttp);
    ASSERT_TRUE(SetDefaults(config, AdRuleDefaults()).IsCompleted());
    const TaskResult<NoValue> fetched = Fetch(config);
    EXPECT_TRUE(fetched.IsFaulted());
    EXPECT_EQ(fetched.errorCode, static_cast<int>(c.error));
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // and the error may go on with further detail.
    EXPECT_EQ(fetched.error.rfind(c.reason, 0), 0u) << fetched.error;
    EXPECT_FALSE(fetched.error.empty());
    EXPECT_FALSE(Activate(config).value);  // nothing was fetched
    EXPECT_TRUE(config.GetBoolean("Admob_Enabled"));
    EXPECT_EQ(config.GetValue("Admob_Enabled").Source(), RemoteConfigValueSource::Default);
    EXPECT_TRUE(mLog.Contains("RemoteConfig: "));
    // The 60 activated on `first` still stands after the fetch on `config` has failed.
    EXPECT_EQ(first.GetLong("disable_for_x_seconds"), 60);
  }
}

TEST_F(EmbeddedRemoteConfigTest, WithoutNetworkEveryFetchFails) {
  const std::string file = WriteFile("{}");
  // This setting is process-wide and holds until TearDown resets the application.
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  // Reachability decides before the address does: even a file on this machine, which needs no
  // network, is not read.
  for (const std::string& address : {std::string(), file, Url("/rules.json")}) {
    SCOPED_TRACE(address);
    EmbeddedRemoteConfig config({address}, mHttp);
    const TaskResult<NoValue> fetched = Fetch(config);
    EXPECT_TRUE(fetched.IsFaulted());
    EXPECT_EQ(fetched.errorCode, static_cast<int>(RemoteConfigError::NoNetwork));
    EXPECT_EQ(fetched.error, "no network connection");
    EXPECT_FALSE(Activate(config).value);
  }
  EXPECT_TRUE(mLog.HasLine("RemoteConfig: fetch failed: no network connection"));
}

TEST_F(EmbeddedRemoteConfigTest, CompletionsWaitForTheMainThread) {
  EmbeddedRemoteConfig config({Url("/rules.json")}, mHttp);
  int completions = 0;
  std::thread::id completionThread;
  auto count = [&](auto&) {
    ++completions;
    completionThread = std::this_thread::get_id();
  };
  config.SetDefaultsAsync(AdRuleDefaults(), count);
  config.FetchAsync(count);
  // Once the client is idle the transfer is over, so a completion called straight from a worker
  // would already have been counted.
  ASSERT_TRUE(mHttp.WaitUntilIdle(kWait));
  EXPECT_EQ(completions, 0);  // nothing runs inside the calls or on the workers
  engine::MainThreadDispatcher::Instance().RunPending();
  // One completion is from setting the defaults and one from the fetch; a single pass over the
  // queue delivers both.
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(completionThread, std::this_thread::get_id());
}

TEST_F(EmbeddedRemoteConfigTest, ShutdownCancelsTheFetchUnderWayAndEveryLaterStep) {
  EmbeddedRemoteConfig config({Url("/rules.json")}, mHttp);
  std::optional<TaskResult<NoValue>> fetched;
  config.FetchAsync([&fetched](const TaskResult<NoValue>& result) { fetched = result; });
  // The transfer may already be done here, but no frame has run since the fetch began, so its
  // result can't have been handed over before the shutdown.
  config.Shutdown();
  Await(fetched);
  ASSERT_TRUE(fetched.has_value());
  EXPECT_TRUE(fetched->IsCanceled());
  // The transfer's own completion, arriving later, changes nothing.
  ASSERT_TRUE(mHttp.WaitUntilIdle(kWait));
  // If the late completion were still passed on, it would overwrite `fetched` and the result would
  // no longer read as canceled.
  engine::MainThreadDispatcher::Instance().RunPending();
  EXPECT_TRUE(fetched->IsCanceled());

  EXPECT_TRUE(SetDefaults(config, AdRuleDefaults()).IsCanceled());
  EXPECT_TRUE(Fetch(config).IsCanceled());
  EXPECT_TRUE(Activate(config).IsCanceled());
  // The canceled SetDefaults stored nothing, so the key falls through to the static value instead
  // of the default.
  EXPECT_EQ(config.GetValue("Admob_Enabled").Source(), RemoteConfigValueSource::Static);
}

TEST_F(EmbeddedRemoteConfigTest, TheDeployedTemplatePublishesEveryAdRuleWithItsDefault) {
  // The deploy folder is expected beside the asset folder whose path the build passes in.
  const auto tmpl = std::filesystem::path(TRIVORA_ASSET_DIR).parent_path() / "deploy" / "remote-config.json";
  EmbeddedRemoteConfig config({tmpl.string()}, mHttp);
  const TaskResult<NoValue> fetched = Fetch(config);
  ASSERT_TRUE(fetched.IsCompleted()) << fetched.error;
  ASSERT_TRUE(Activate(config).value);
  // No defaults are set in this test, so a key missing from the template would show up as Static.
  // A new ad rule has to be added to the template and to this list.
  for (const char* key :
       {"FAN_Enabled", "Admob_Enabled", "Disabled_Devices", "preload_ads", "disable_ads_on_x_num_of_clicks",
        "disable_for_x_seconds", "admob_banner_ad_id", "admob_interstitial_ad_id", "admob_rewarded_video_ad_id",
        "facebook_banner_ad_id", "facebook_interstitial_ad_id", "facebook_rewarded_video_ad_id",
        "confirm_before_showing_rewarded_ads"})
    EXPECT_EQ(config.GetValue(key).Source(), RemoteConfigValueSource::Remote) << key;
  EXPECT_FALSE(config.GetBoolean("FAN_Enabled"));
  EXPECT_TRUE(config.GetBoolean("Admob_Enabled"));
  EXPECT_EQ(config.GetString("Disabled_Devices"), "NONE");
  EXPECT_FALSE(config.GetBoolean("preload_ads"));
  EXPECT_EQ(config.GetLong("disable_ads_on_x_num_of_clicks"), 2);
  EXPECT_EQ(config.GetLong("disable_for_x_seconds"), 3600);
  EXPECT_TRUE(config.GetBoolean("confirm_before_showing_rewarded_ads"));
  for (const char* key : {"admob_banner_ad_id", "admob_interstitial_ad_id", "admob_rewarded_video_ad_id"}) {
    const std::string number = config.GetString(key);
    // The AdMob ids are kept as the bare ten-digit number; a full id with a prefix or a slash
    // would fail here or on the digit check below.
    EXPECT_EQ(number.size(), 10u) << key;
    EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << key;
  }
  for (const char* key : {"facebook_banner_ad_id", "facebook_interstitial_ad_id", "facebook_rewarded_video_ad_id"})
    EXPECT_EQ(config.GetString(key).size(), 16u) << key;
}

// Both conversions are static, so this test needs neither the fixture nor its server.
TEST(EmbeddedRemoteConfigText, AddressesAndDefaultsInTheirKeptForm) {
  const std::string cwd = std::filesystem::current_path().string();
  const std::vector<std::pair<std::string, std::string>> addresses = {
      {"", ""},
      {"https://example.com/rules.json", "https://example.com/rules.json"},
      {"http://127.0.0.1:8080/r", "http://127.0.0.1:8080/r"},
      {"file:///etc/rules.json", "file:///etc/rules.json"},
      {"/srv/rules.json", "file:///srv/rules.json"},
      {"deploy/../rules.json", "file://" + cwd + "/rules.json"},
  };
  for (const auto& [address, url] : addresses) EXPECT_EQ(EmbeddedRemoteConfig::AddressAsUrl(address), url) << address;

  // Defaults are kept as text, the same form fetched values take, so one set of typed reads serves
  // both. Numbers come out without padding: 0.25 stays \"0.25\" and not \"0.250000\".
  const std::vector<std::pair<RemoteConfigDefault, std::string>> defaults = {
      {true, "true"},           {false, "false"}, {std::int64_t{3600}, "3600"},
      {std::int64_t{-2}, "-2"}, {0.25, "0.25"},   {std::string("NONE"), "NONE"},
      {std::string(), ""},
  };
  for (const auto& [value, text] : defaults) EXPECT_EQ(EmbeddedRemoteConfig::DefaultAsText(value), text) << text;
}

}  // namespace
}  // namespace services
