#pragma once
// The game's page in the app store, from the deployment's package id
// ("store_package_id"): the rate button opens it, and the desktop's review
// flow opens it too. A package id is letters, digits, "_" and "." only; any
// other id is warned about and the default is kept, so that no setting can
// turn the link into some other address.

#include <string>

namespace engine {
class Config;
}

namespace services {

void DefineStoreListingSettings(engine::Config& config);

class StoreListing {
 public:
  static constexpr const char* kDefaultPackageId = "com.trivora.indiamap";

  static void ApplyConfig(const engine::Config& config);
  // False (with a warning) for an id that is not a package id.
  static bool SetPackageId(const std::string& packageId);
  static const std::string& PackageId();
  // "https://play.google.com/store/apps/details?id=" + the package id.
  static std::string PageUrl();
  static void Reset();
};

}  // namespace services
