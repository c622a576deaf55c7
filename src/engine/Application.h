#pragma once
// Facts about the running application that game code asks for: its version
// as an integer, whether this is a development build, the device model,
// network reachability, the quit request, opening a link, and the private
// data folder. Set from the configuration file at start, and from tests.

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class Config;

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
 public:
  // The build's version code (1.0.0 is 100); question entries compare against it.
  static int Version();
  // The same number as text ("100"), as the game reads it.
  static std::string VersionText();

  static bool IsDevelopmentBuild();
  static std::string DeviceModel();
  static NetworkReachability InternetReachability();

  // Takes "development_build", "device_model" and "network_reachable".
  static void ApplyConfig(const Config& config);
  static void SetDevelopmentBuild(bool development);
  static void SetDeviceModel(const std::string& model);
  static void SetInternetReachability(NetworkReachability reachability);

  // Asks the main loop to end after the current frame.
  static void Quit();
  static bool IsQuitRequested();

  // Opens an http, https or mailto address in the desktop's handler
  // (xdg-open, started directly, never through a shell); other addresses
  // are refused with a warning. Returns whether the address was accepted.
  static bool OpenURL(const std::string& url);
  static std::string LastOpenedURL();
  // Off: accepted addresses are recorded and logged but nothing is started (tests).
  static void SetUrlLaunchEnabled(bool enabled);
  // The program that opens links ("xdg-open"); looked up on PATH.
  static void SetUrlOpener(const std::string& program);
  // Opens accepted links in place of the program, where the platform has
  // its own way (the browser build opens a new tab). Empty: the program.
  using UrlLauncher = std::function<bool(const std::string& url)>;
  static void SetUrlLauncher(UrlLauncher launcher);

  // Puts text on the desktop's clipboard through the writer the backend
  // installs (none headless: the text is only kept). Returns whether the
  // clipboard took it.
  static bool CopyToClipboard(const std::string& text);
  static std::string LastCopiedText();
  using ClipboardWriter = std::function<bool(const std::string& text)>;
  static void SetClipboardWriter(ClipboardWriter writer);

  static std::filesystem::path persistentDataPath();

  // Back to the start-up state: the quit request, the last link and the
  // last copied text cleared, the facts at their build defaults, launching
  // on with xdg-open (tests). The clipboard writer and the link launcher
  // stay: the backend owns them.
  static void Reset();
};

}  // namespace engine
