/*
 * Checks the process-wide Application state: settings taken from a Config, the version, the quit
 * flag, opening links and the data path. That state is static and outlives a test, so the fixture
 * resets it on both sides of each one and keeps links from being launched. The link tests watch
 * OpenURL through its return value, the log and LastOpenedURL. Tests that need launching turn it
 * on themselves and set an opener program or a launcher callback.
 */
#include "engine/Application.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "engine/Config.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace engine {
namespace {

class ApplicationTest : public ::testing::Test {
 protected:
  ApplicationTest() {
    Application::Reset();
    // Set after Reset, so launching ends up off whatever the reset does to the switch.
    Application::SetUrlLaunchEnabled(false);
  }
  ~ApplicationTest() override { Application::Reset(); }
};

TEST_F(ApplicationTest, FactsComeFromTheConfiguration) {
  Config config;
  DefineEngineSettings(config);
  config.SetString("device_model", "Pixel 4a");
  config.SetBool("development_build", false);
  config.SetBool("network_reachable", false);
  Application::ApplyConfig(config);
  EXPECT_EQ(Application::DeviceModel(), "Pixel 4a");
  EXPECT_FALSE(Application::IsDevelopmentBuild());
  EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);

  config.SetBool("network_reachable", true);
  // The changed setting reaches Application through another ApplyConfig; the setting is a bool,
  // and true is reported as the local network.
  Application::ApplyConfig(config);
  EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(ApplicationTest, VersionIsAPlainInteger) {
  EXPECT_GT(Application::Version(), 0);
  EXPECT_EQ(std::stoi(Application::VersionText()), Application::Version());
}

TEST_F(ApplicationTest, QuitIsAFlagForTheMainLoop) {
  EXPECT_FALSE(Application::IsQuitRequested());
  Application::Quit();
  // Asking twice is the same as asking once, and the process carries on: Quit only leaves a mark
  // for the loop to read.
  Application::Quit();
  EXPECT_TRUE(Application::IsQuitRequested());
  Application::Reset();
  EXPECT_FALSE(Application::IsQuitRequested());
}

TEST_F(ApplicationTest, OnlyWebAndMailLinksOpen) {
  struct Case {
    const char* url;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"https://play.google.com/store/apps/details?id=com.trivora", true},
      {"HTTP://example.com", true},
      {"mailto:support@example.com", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://", false},
      {"https://example.com/\nsecond-line", false},
      {"example.com", false},
      {"", false},
  };
  for (const Case& c : cases) {
    // Reset for each case, or the link accepted in one would still be in LastOpenedURL when the
    // next, refused one expects an empty string.
    Application::Reset();
    Application::SetUrlLaunchEnabled(false);
    ScopedLogCapture log;
    EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
    EXPECT_EQ(Application::LastOpenedURL(), c.opens ? c.url : "") << c.url;
    EXPECT_TRUE(log.Contains(c.opens ? "Application: opening" : "Application: refusing")) << c.url;
  }
}

TEST_F(ApplicationTest, LoggedLinksLoseTheirQuery) {
  ScopedLogCapture log;
  // The log line stops before the "?", while LastOpenedURL keeps the whole link. Launching is off
  // here, yet both are filled in.
  Application::OpenURL("https://example.com/share?text=private");
  EXPECT_TRUE(log.HasLine("Application: opening https://example.com/share"));
  EXPECT_EQ(Application::LastOpenedURL(), "https://example.com/share?text=private");
}

TEST_F(ApplicationTest, LaunchStartsTheOpenerProgram) {
  Application::SetUrlLaunchEnabled(true);
  Application::SetUrlOpener("true");  // exits at once, like xdg-open handing the link on
  ScopedLogCapture log;
  EXPECT_TRUE(Application::OpenURL("https://example.com"));
  EXPECT_FALSE(log.Contains("could not start"));

  Application::SetUrlOpener("/nonexistent/trivora-opener");
  // True means the link was accepted, not that a program ran: a missing opener shows up only in
  // the log.
  EXPECT_TRUE(Application::OpenURL("https://example.com"));
  EXPECT_TRUE(log.Contains("Application: could not start /nonexistent/trivora-opener"));
}

// The browser build opens links in a new tab through a launcher: it gets the
// accepted links instead of the opener program, never the refused ones,
// and nothing while launching is off.
TEST_F(ApplicationTest, AnInstalledLauncherOpensTheAcceptedLinksInsteadOfTheProgram) {
  std::vector<std::string> launched;
  Application::SetUrlLauncher([&](const std::string& url) {
    launched.push_back(url);
    // Returning false reports a failed launch; OpenURL still answers true for that link and logs
    // the failure.
    return url.find("fails") == std::string::npos;
  });
  Application::SetUrlOpener("/nonexistent/trivora-opener");
  ScopedLogCapture log;
  EXPECT_TRUE(Application::OpenURL("https://example.com/a"));  // launching is off (the fixture)
  Application::SetUrlLaunchEnabled(true);
  EXPECT_TRUE(Application::OpenURL("https://example.com/b"));
  EXPECT_FALSE(Application::OpenURL("javascript:alert(1)"));
  EXPECT_TRUE(Application::OpenURL("https://example.com/fails"));
  // Removed before the test ends, because the callback holds a reference to the local vector.
  Application::SetUrlLauncher(nullptr);

  EXPECT_EQ(launched, (std::vector<std::string>{"https://example.com/b", "https://example.com/fails"}));
  EXPECT_FALSE(log.Contains("could not start"));  // the program was never started
  EXPECT_TRUE(log.Contains("Application: the link https://example.com/fails could not be opened"));
}

TEST_F(ApplicationTest, PersistentDataPathIsTheDataFolder) {
  // Process id and random number keep test runs at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() /
                      ("trivora-application-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
  DataFolder::SetOverride(folder);
  EXPECT_EQ(Application::persistentDataPath(), folder);
  // Cleared before the folder is deleted, so DataFolder does not go on pointing at it.
  DataFolder::ClearOverride();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
