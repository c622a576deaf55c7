/*
 * Keeps one package id for the whole process and builds the store page's address from it. Settings
 * and direct callers both go through SetPackageId, which checks the id before storing it. PageUrl
 * reads the id at each call, so a change shows in the next link.
 */
#include "services/review/StoreListing.h"

#include <algorithm>
#include <cctype>

#include "engine/Config.h"
#include "engine/Log.h"

namespace services {
namespace {

constexpr const char* kPackageIdKey = "store_package_id";

std::string& CurrentPackageId() {
  static std::string id = StoreListing::kDefaultPackageId;
  return id;
}

bool IsPackageId(const std::string& id) {
  // The empty test must come first, because front() and back() need a character. The unsigned char
  // parameter keeps isalnum defined for bytes above 127. "com.a_1" passes; ".com" and "a-b" do
  // not.
  return !id.empty() && id.front() != '.' && id.back() != '.' &&
         std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.'; });
}

}  // namespace

void DefineStoreListingSettings(engine::Config& config) {
  config.DefineString(kPackageIdKey, StoreListing::kDefaultPackageId,
                      "The game's package id in the app store (the rate button opens its page)");
}

void StoreListing::ApplyConfig(const engine::Config& config) { SetPackageId(config.GetString(kPackageIdKey)); }

bool StoreListing::SetPackageId(const std::string& packageId) {
  // A refused id leaves the one set before it in place.
  if (!IsPackageId(packageId)) {
    engine::Log::Warning("StoreListing: \"" + packageId + "\" is not a package id; the store page stays " + PageUrl());
    return false;
  }
  CurrentPackageId() = packageId;
  return true;
}

const std::string& StoreListing::PackageId() { return CurrentPackageId(); }

std::string StoreListing::PageUrl() { return "https://play.google.com/store/apps/details?id=" + CurrentPackageId(); }

void StoreListing::Reset() { CurrentPackageId() = kDefaultPackageId; }

}  // namespace services
