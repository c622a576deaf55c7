/*
 * Loads the advertising settings from the remote configuration through a chain of asynchronous
 * steps that the constructor starts. Each step's completion launches the next: defaults, fetch,
 * activation, then readParams, which copies the values into the fields the getters return. A step
 * that fails logs the reason and launches nothing further, so the fields keep the initial values
 * from the class. Completions reach the object through a weak handle, which lets the rules be
 * destroyed while a step is still pending.
 */
#include "ads/Rules.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "ads/AdLogText.h"
#include "engine/Log.h"
#include "engine/SingleInstance.h"
#include "services/firebase/remoteconfig/RemoteConfig.h"

namespace {

std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

// The deployment settings are read inside the factory, so they are taken when the instance is
// created and not looked at again on later calls.
Rules& Rules::getInstance() {
  return engine::SingleInstance<Rules>::Get([] { return std::make_unique<Rules>(AdSettings::Current()); });
}

bool Rules::IsCreated() { return engine::SingleInstance<Rules>::Exists(); }

Rules::Rules(AdDeployment deployment) : Rules(nullptr, std::move(deployment)) {}

Rules::Rules(services::RemoteConfig& remoteConfig, AdDeployment deployment)
    : Rules(&remoteConfig, std::move(deployment)) {}

// Both public constructors end up here; a null service means the default instance. mSelf has an
// in-class initializer, so it already exists when the body starts the chain and hands out weak
// handles to it.
Rules::Rules(services::RemoteConfig* remoteConfig, AdDeployment deployment)
    : mFirebaseRemoteConfig(remoteConfig), mDeployment(std::move(deployment)) {
  engine::Log::Info("Rules: Constructor");
  setDefaultRulesAsync();
}

Rules::~Rules() = default;

services::RemoteConfig& Rules::RemoteConfigService() const {
  return mFirebaseRemoteConfig ? *mFirebaseRemoteConfig : services::RemoteConfig::DefaultInstance();
}

// Wraps a member function as a completion. The handle owns only a pointer to the rules, hence the
// double dereference, and locking it does not keep the rules themselves alive. That is enough
// because completions and destruction share the main thread.
template <class T>
services::TaskCallback<T> Rules::Continue(void (Rules::*step)(const services::TaskResult<T>&)) {
  return [self = std::weak_ptr<Rules*>(mSelf), step](const services::TaskResult<T>& task) {
    if (const auto rules = self.lock()) ((**rules).*step)(task);
  };
}

void Rules::setDefaultRulesAsync() {
  engine::Log::Info("setDefaultRulesAsync");
  // The keys must match those in readParams letter for letter, so a rename has to be made in both
  // places. The ad unit numbers come from the deployment, which lets a build supply its own until
  // the remote values replace them.
  const services::RemoteConfigDefaults defaults = {
      {"FAN_Enabled", false},
      {"Admob_Enabled", true},
      {"Disabled_Devices", std::string("NONE")},
      {"preload_ads", false},
      {"disable_ads_on_x_num_of_clicks", std::int64_t{2}},
      {"disable_for_x_seconds", std::int64_t{3600}},
      {"admob_banner_ad_id", mDeployment.admobBannerAdId},
      {"admob_interstitial_ad_id", mDeployment.admobInterstitialAdId},
      {"admob_rewarded_video_ad_id", mDeployment.admobRewardedVideoAdId},
      {"facebook_banner_ad_id", mDeployment.facebookBannerAdId},
      {"facebook_interstitial_ad_id", mDeployment.facebookInterstitialAdId},
      {"facebook_rewarded_video_ad_id", mDeployment.facebookRewardedVideoAdId},
      {"confirm_before_showing_rewarded_ads", true},
  };
  RemoteConfigService().SetDefaultsAsync(
      defaults, [self = std::weak_ptr<Rules*>(mSelf)](const services::TaskResult<services::NoValue>& task) {
        const auto rules = self.lock();
        if (!rules) return;
        if (task.IsCanceled()) {
          engine::Log::Error("setDefaultRules was canceled.");
        } else if (task.IsFaulted()) {
          engine::Log::Error("setDefaultRules encountered an error: " + task.error);
        } else {
          engine::Log::Info("setDefaultRules was successfull.");
          (**rules).FetchDataAsync();
        }
      });
}

void Rules::FetchDataAsync() {
  engine::Log::Info("Fetching data...");
  RemoteConfigService().FetchAsync(Continue<services::NoValue>(&Rules::FetchComplete));
}

// Stopping here also skips the registered defaults: Admob_Enabled defaults to true in the
// configuration, but that reaches mAdMobEnabled only through readParams, so after a failed fetch
// the field stays false.
void Rules::FetchComplete(const services::TaskResult<services::NoValue>& task) {
  if (!task.IsCompleted()) {
    engine::Log::Error("FetchDataAsync failed.");
    isConfigFetched = false;
    return;
  }
  engine::Log::Info("FetchDataAsync was successfull.");
  RemoteConfigService().ActivateAsync(Continue<bool>(&Rules::ActivateComplete));
}

void Rules::ActivateComplete(const services::TaskResult<bool>& task) {
  if (task.IsCanceled()) {
    engine::Log::Error("ActivateAsync was canceled.");
    return;
  }
  if (task.IsFaulted()) {
    engine::Log::Error("ActivateAsync encountered an error: " + task.error);
    return;
  }
  // Completed whether or not a new set was activated: the active values
  // (or the defaults) are what the game runs with.
  engine::Log::Info("ActivateAsync was successfull.");
  // The fields are filled before the flag is raised, so code that sees IsConfigFetched() return
  // true finds the loaded values.
  readParams();
  isConfigFetched = true;
  engine::Log::Info(std::string("isConfigFetched:") + AdLogText::Bool(isConfigFetched));
}

void Rules::readParams() {
  engine::Log::Info("readParams");
  const services::RemoteConfig& config = RemoteConfigService();
  mFacebookEnabled = config.GetBoolean("FAN_Enabled");
  engine::Log::Info(std::string("readParams: mFacebookEnabled:") + AdLogText::Bool(mFacebookEnabled));
  mAdMobEnabled = config.GetBoolean("Admob_Enabled");
  engine::Log::Info(std::string("readParams: mAdMobEnabled:") + AdLogText::Bool(mAdMobEnabled));
  // Stored in lower case, so a comparison has to use lower case as well; the registered default
  // "NONE" becomes "none" here.
  mDisabledDevicesList = LowerCase(config.GetString("Disabled_Devices"));
  mPreloadAds = config.GetBoolean("preload_ads");
  mFacebookBannerAdId = config.GetString("facebook_banner_ad_id");
  mFacebookInterstitialAdId = config.GetString("facebook_interstitial_ad_id");
  mFacebookRewardedVideoAdId = config.GetString("facebook_rewarded_video_ad_id");
  mAdmobBannerAdId = config.GetString("admob_banner_ad_id");
  mAdmobInterstitialAdId = config.GetString("admob_interstitial_ad_id");
  mAdmobRewardedVideoAdId = config.GetString("admob_rewarded_video_ad_id");
  // Narrowed from 64 bits, so the configured number has to fit in 32.
  mDisableAdsOnXClicks = static_cast<std::int32_t>(config.GetLong("disable_ads_on_x_num_of_clicks"));
  mDisableForXSeconds = config.GetLong("disable_for_x_seconds");
  mConfirmBeforeShowingRewardedAd = config.GetBoolean("confirm_before_showing_rewarded_ads");
}

bool Rules::isFANenabled() const {
  engine::Log::Info(std::string("isFANenabled:") + AdLogText::Bool(mFacebookEnabled));
  return mFacebookEnabled;
}

bool Rules::isAdMobEnabled() const {
  engine::Log::Info(std::string("isAdMobEnabled:") + AdLogText::Bool(mAdMobEnabled));
  return mAdMobEnabled;
}

// The logged value is the returned one: True means the player is asked first, whatever the label
// in the log line suggests.
bool Rules::isConfirmBeforeShowingRewardedAdEnabled() const {
  engine::Log::Info(std::string("ismDontAskPermissionToShowRewardedAdEnabled:") +
                    AdLogText::Bool(mConfirmBeforeShowingRewardedAd));
  return mConfirmBeforeShowingRewardedAd;
}
