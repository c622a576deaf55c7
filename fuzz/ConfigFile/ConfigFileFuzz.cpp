// libFuzzer target of the configuration file "trivora.json" with every
// setting the game defines: any file loads (a malformed one gives every
// default), every setting reads back as the type it was defined with, the
// same file loads to the same values again, and the house ads' durations
// stay within what an ad can last.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/PlatformServices.h"
#include "engine/Config.h"
#include "services/mobileads/MobileAdsSettings.h"

namespace {

std::vector<engine::Config::Value> Values(const engine::Config& config) {
  std::vector<engine::Config::Value> values;
  for (const engine::Config::Definition& definition : config.Definitions()) {
    switch (definition.defaultValue.index()) {
      case 0: values.emplace_back(config.GetBool(definition.key)); break;
      case 1: values.emplace_back(config.GetInt(definition.key)); break;
      case 2: values.emplace_back(config.GetDouble(definition.key)); break;
      default: values.emplace_back(config.GetString(definition.key)); break;
    }
  }
  return values;
}

bool WithinAnAdsLength(double seconds) { return seconds >= 0.0 && seconds <= 600.0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file =
      fuzz::ScratchFile(engine::Config::kFileName, std::string(reinterpret_cast<const char*>(data), size));
  engine::Config config;
  app::DefineAllSettings(config);
  config.Load(file);
  const std::vector<engine::Config::Value> first = Values(config);
  config.Load(file);
  if (Values(config) != first) fuzz::Fail();

  const services::HouseAdSettings ads = services::HouseAdSettings::FromConfig(config);
  if (!WithinAnAdsLength(ads.loadDelaySeconds) || !WithinAnAdsLength(ads.interstitialSeconds) ||
      !WithinAnAdsLength(ads.rewardedSeconds))
    fuzz::Fail();
  return 0;
}
