/*
 * Holds the application's facts and requests in one process-wide state, and hands links and copied
 * text on to the platform. Getters return copies taken under the state's mutex, so a caller never
 * keeps a reference that a setter could change. Opening a link runs in three steps: check the
 * address, record it and copy the launch settings under the lock, then start the launcher or the
 * opener program with the lock released.
 */
#include "engine/Application.h"

#ifndef TRIVORA_NO_PROCESSES
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/Config.h"
#include "engine/DataFolder.h"
#include "engine/Http.h"
#include "engine/Log.h"

#ifndef TRIVORA_VERSION_CODE
// Without a version code from the build, Version() is 0 and VersionText() is "0".
#define TRIVORA_VERSION_CODE 0
#endif

extern char** environ;

namespace engine {
namespace {

// The mutex guards every field except quitRequested, which is atomic so that it can be polled
// without the lock. Reset() repeats these defaults and must be kept in step with them.
struct ApplicationState {
  std::mutex mutex;
  bool developmentBuild = true;
  std::string deviceModel = "Desktop";
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::string lastOpenedUrl;
  bool urlLaunchEnabled = true;
  std::string urlOpener = "xdg-open";
  Application::UrlLauncher urlLauncher;
  std::string lastCopiedText;
  Application::ClipboardWriter clipboardWriter;
  std::atomic<bool> quitRequested{false};
};

ApplicationState& State() {
  static ApplicationState state;
  return state;
}

bool HasOpenableScheme(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme == "mailto") return url.size() > colon + 1;
  return (scheme == "http" || scheme == "https") && url.compare(colon, 3, "://") == 0 && url.size() > colon + 3;
}

// Taking each byte as unsigned lets UTF-8 bytes from 0x80 up pass; as negative chars they would
// count as below 0x20.
bool HasControlCharacter(const std::string& url) {
  return std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

#ifndef TRIVORA_NO_PROCESSES
// Starts `program url` and reaps it in the background so that no zombie
// process is left; the opener returns as soon as it has handed the link on.
bool Launch(const std::string& program, const std::string& url) {
  // argv wants writable char pointers, hence the local copies.
  std::string programArgument = program;
  std::string urlArgument = url;
  char* argv[] = {programArgument.data(), urlArgument.data(), nullptr};
  pid_t child = 0;
  // posix_spawnp returns the error number itself, so the message is built from result and not from
  // errno.
  const int result = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (result != 0) {
    Log::Error("Application: could not start " + program + ": " + std::strerror(result));
    return false;
  }
  // child is captured by value because this thread outlives the call. The wait is repeated only
  // when a signal interrupts it, and the exit status is not looked at.
  std::thread([child] {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

#else
// The browser starts no programs: links go through the launcher the page installs.
bool Launch(const std::string& program, const std::string&) {
  Log::Error("Application: " + program + " cannot be started here");
  return false;
}
#endif

}  // namespace

int Application::Version() { return TRIVORA_VERSION_CODE; }
std::string Application::VersionText() { return std::to_string(Version()); }

bool Application::IsDevelopmentBuild() {
  std::lock_guard lock(State().mutex);
  return State().developmentBuild;
}

std::string Application::DeviceModel() {
  std::lock_guard lock(State().mutex);
  return State().deviceModel;
}

NetworkReachability Application::InternetReachability() {
  std::lock_guard lock(State().mutex);
  return State().reachability;
}

// Each setter locks on its own, so another thread may see some of the new facts before the rest.
void Application::ApplyConfig(const Config& config) {
  SetDevelopmentBuild(config.GetBool("development_build"));
  SetDeviceModel(config.GetString("device_model"));
  SetInternetReachability(config.GetBool("network_reachable") ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                              : NetworkReachability::NotReachable);
}

void Application::SetDevelopmentBuild(bool development) {
  std::lock_guard lock(State().mutex);
  State().developmentBuild = development;
}

void Application::SetDeviceModel(const std::string& model) {
  std::lock_guard lock(State().mutex);
  State().deviceModel = model;
}

void Application::SetInternetReachability(NetworkReachability reachability) {
  std::lock_guard lock(State().mutex);
  State().reachability = reachability;
}

void Application::Quit() {
  // exchange returns the previous value, so repeated requests log only once until Reset() clears
  // the flag.
  if (!State().quitRequested.exchange(true)) Log::Info("Application: quit requested");
}

bool Application::IsQuitRequested() { return State().quitRequested.load(); }

bool Application::OpenURL(const std::string& url) {
  // Made before the checks, so that the refusal is logged in this form too and not as the raw url.
  const std::string address = Http::AddressForLog(url);
  if (!HasOpenableScheme(url) || HasControlCharacter(url)) {
    Log::Warning("Application: refusing to open \"" + address + "\" (only http, https and mailto links open)");
    return false;
  }
  std::string program;
  UrlLauncher launcher;
  bool launch = false;
  {
    // The launcher is copied here and called after the lock ends: the mutex is not recursive, so a
    // launcher that called back into these functions would otherwise deadlock.
    std::lock_guard lock(State().mutex);
    State().lastOpenedUrl = url;
    launch = State().urlLaunchEnabled;
    program = State().urlOpener;
    launcher = State().urlLauncher;
  }
  Log::Info("Application: opening " + address);
  if (!launch) return true;
  if (launcher) {
    // A failed launch is only logged; the result says that the address was accepted, not that it
    // opened.
    if (!launcher(url)) Log::Warning("Application: the link " + address + " could not be opened");
    return true;
  }
  Launch(program, url);
  return true;
}

std::string Application::LastOpenedURL() {
  std::lock_guard lock(State().mutex);
  return State().lastOpenedUrl;
}

void Application::SetUrlLaunchEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().urlLaunchEnabled = enabled;
}

void Application::SetUrlOpener(const std::string& program) {
  std::lock_guard lock(State().mutex);
  State().urlOpener = program;
}

void Application::SetUrlLauncher(UrlLauncher launcher) {
  std::lock_guard lock(State().mutex);
  State().urlLauncher = std::move(launcher);
}

bool Application::CopyToClipboard(const std::string& text) {
  ClipboardWriter writer;
  {
    std::lock_guard lock(State().mutex);
    State().lastCopiedText = text;
    writer = State().clipboardWriter;
  }
  // The text is already kept by now, so LastCopiedText() has it even when there is no writer or
  // the writer fails. Testing writer first avoids calling an empty function, which would throw.
  return writer && writer(text);
}

std::string Application::LastCopiedText() {
  std::lock_guard lock(State().mutex);
  return State().lastCopiedText;
}

void Application::SetClipboardWriter(ClipboardWriter writer) {
  std::lock_guard lock(State().mutex);
  State().clipboardWriter = std::move(writer);
}

std::filesystem::path Application::persistentDataPath() { return DataFolder::Path(); }

void Application::Reset() {
  ApplicationState& state = State();
  // The fields are set directly because the setters would lock this same mutex again.
  std::lock_guard lock(state.mutex);
  state.developmentBuild = true;
  state.deviceModel = "Desktop";
  state.reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  state.lastOpenedUrl.clear();
  state.urlLaunchEnabled = true;
  state.urlOpener = "xdg-open";
  state.lastCopiedText.clear();
  state.quitRequested = false;
}

}  // namespace engine
