/*
 * Moves values through three sets in a shared state: the defaults, a fetched set that waits, and
 * the active set, which reads consult first. A fetch parks its callback under a number; the HTTP
 * completion parses the body, fills the waiting set and finishes that number. Activation then
 * moves the waiting set over the active one. Shutdown raises a flag that the asynchronous steps
 * and the HTTP completion test before doing anything, and it cancels the parked callbacks itself.
 */
#include "services/firebase/remoteconfig/EmbeddedRemoteConfig.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "services/firebase/remoteconfig/RemoteConfigDocument.h"

namespace services {
namespace {

// Searching backwards from position 0 can match at the very start only, so the rest of the text is
// not scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

EmbeddedRemoteConfig::EmbeddedRemoteConfig(RemoteConfigSettings settings)
    : EmbeddedRemoteConfig(std::move(settings), engine::Http::Shared()) {}

EmbeddedRemoteConfig::EmbeddedRemoteConfig(RemoteConfigSettings settings, engine::Http& http)
    : mUrl(AddressAsUrl(settings.address)), mHttp(http) {}

EmbeddedRemoteConfig::~EmbeddedRemoteConfig() { Shutdown(); }

std::string EmbeddedRemoteConfig::AddressAsUrl(const std::string& address) {
  if (address.empty() || StartsWith(address, "http://") || StartsWith(address, "https://") ||
      StartsWith(address, "file://"))
    return address;
  return "file://" + std::filesystem::absolute(address).lexically_normal().string();
}

std::string EmbeddedRemoteConfig::DefaultAsText(const RemoteConfigDefault& value) {
  if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  if (const std::int64_t* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
  // The JSON spelling matches how a fetched number is kept. A double 2.0 becomes "2.0", which
  // LongValue reads as 0, while a whole 2 becomes "2".
  if (const double* number = std::get_if<double>(&value)) return nlohmann::json(*number).dump();
  return std::get<std::string>(value);
}

void EmbeddedRemoteConfig::SetDefaultsAsync(const RemoteConfigDefaults& defaults, TaskCallback<NoValue> done) {
  if (mState->shutDown) return CompleteOnMainThread(std::move(done), TaskResult<NoValue>::Cancelled());
  // Clearing first drops the old default of a key that the new map lacks. The change is made
  // within the call, so reads that follow see it without waiting for the completion.
  mState->defaults.clear();
  for (const auto& [key, value] : defaults) mState->defaults[key] = DefaultAsText(value);
  CompleteOnMainThread(std::move(done), TaskResult<NoValue>::Success({}));
}

void EmbeddedRemoteConfig::FetchAsync(TaskCallback<NoValue> done) {
  State& state = *mState;
  if (state.shutDown) return CompleteOnMainThread(std::move(done), TaskResult<NoValue>::Cancelled());
  if (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable) {
    engine::Log::Warning("RemoteConfig: fetch failed: no network connection");
    return CompleteOnMainThread(
        std::move(done),
        TaskResult<NoValue>::Failure(static_cast<int>(RemoteConfigError::NoNetwork), "no network connection"));
  }
  if (mUrl.empty()) {
    // This stores a set that is empty but present. The next activation therefore reports true and
    // replaces the active values with nothing, which brings the defaults back.
    state.fetched.emplace();
    return CompleteOnMainThread(std::move(done), TaskResult<NoValue>::Success({}));
  }

  const int fetchNumber = state.nextFetchNumber++;
  // Parked before the request starts, so the completion can find the callback by number and
  // Shutdown can cancel it.
  state.pendingFetches.emplace_back(fetchNumber, std::move(done));
  const std::string addressForLog = engine::Http::AddressForLog(mUrl);
  // The completion runs on the main thread; the state outlives this object
  // for it, and a shut-down state has already cancelled the fetch.
  mHttp.GetText(mUrl, [weakState = std::weak_ptr<State>(mState), fetchNumber,
                       addressForLog](const engine::HttpResponse& response) {
    const std::shared_ptr<State> state = weakState.lock();
    if (!state || state->shutDown) return;
    // A failed transfer or a bad document leaves a set fetched earlier in place, so that one can
    // still be activated.
    if (!response.success) {
      engine::Log::Warning("RemoteConfig: fetch from " + addressForLog + " failed: " + response.error);
      return FinishFetch(*state, fetchNumber,
                         TaskResult<NoValue>::Failure(static_cast<int>(RemoteConfigError::Transfer), response.error));
    }
    std::string reason;
    std::optional<RemoteConfigDocument> document = RemoteConfigDocument::Parse(response.Text(), reason);
    if (!document) {
      engine::Log::Warning("RemoteConfig: the document at " + addressForLog + " is " + reason);
      return FinishFetch(
          *state, fetchNumber,
          TaskResult<NoValue>::Failure(static_cast<int>(RemoteConfigError::BadDocument), "the document is " + reason));
    }
    engine::Log::Info("RemoteConfig: fetched " + std::to_string(document->values.size()) + " values from " +
                      addressForLog);
    // Stored before the callback runs, so a callback that calls ActivateAsync finds the set
    // waiting. When fetches overlap, the last one to complete successfully wins.
    state->fetched = std::move(document->values);
    FinishFetch(*state, fetchNumber, TaskResult<NoValue>::Success({}));
  });
}

void EmbeddedRemoteConfig::FinishFetch(State& state, int fetchNumber, TaskResult<NoValue> result) {
  for (auto it = state.pendingFetches.begin(); it != state.pendingFetches.end(); ++it) {
    if (it->first != fetchNumber) continue;
    // The callback is moved out and its entry erased before the call, because it may start another
    // fetch or shut down, and either changes this vector. A number that is no longer parked calls
    // nothing.
    TaskCallback<NoValue> done = std::move(it->second);
    state.pendingFetches.erase(it);
    if (done) done(result);  // already on the main thread
    return;
  }
}

void EmbeddedRemoteConfig::ActivateAsync(TaskCallback<bool> done) {
  State& state = *mState;
  if (state.shutDown) return CompleteOnMainThread(std::move(done), TaskResult<bool>::Cancelled());
  const bool activated = state.fetched.has_value();
  if (activated) {
    // The whole active set is replaced, so keys absent from the new one fall back to their
    // defaults. The reset is needed because a moved-from optional still holds a value, and a
    // second activation would report true again.
    state.active = std::move(*state.fetched);
    state.fetched.reset();
  }
  CompleteOnMainThread(std::move(done), TaskResult<bool>::Success(activated));
}

RemoteConfigValue EmbeddedRemoteConfig::GetValue(const std::string& key) const {
  // Presence of the key decides, not its text: an activated empty text still hides the default.
  if (const auto remote = mState->active.find(key); remote != mState->active.end())
    return {key, remote->second, RemoteConfigValueSource::Remote};
  if (const auto fallback = mState->defaults.find(key); fallback != mState->defaults.end())
    return {key, fallback->second, RemoteConfigValueSource::Default};
  return {key, "", RemoteConfigValueSource::Static};
}

void EmbeddedRemoteConfig::Shutdown() {
  State& state = *mState;
  if (state.shutDown) return;
  // Raising the flag makes a repeated call return at once, such as the destructor's after an
  // explicit Shutdown.
  state.shutDown = true;
  for (auto& [number, done] : state.pendingFetches)
    CompleteOnMainThread(std::move(done), TaskResult<NoValue>::Cancelled());
  state.pendingFetches.clear();
}

}  // namespace services
