#pragma once
// A cloud account as the game sees it (plain records): its stable user id
// (which keys the player's leaderboard entry), the profile, whether it is
// anonymous, and the provider identities linked to it.

#include <string>
#include <vector>

namespace services {

struct UserProviderInfo {
  std::string providerId;  // e.g. "playgames.google.com"
  std::string uid;         // the player's id at that provider
  std::string displayName;
  std::string photoUrl;

  bool operator==(const UserProviderInfo&) const = default;
};

struct FirebaseUser {
  std::string userId;
  std::string displayName;  // empty for an anonymous account
  std::string photoUrl;
  bool isAnonymous = false;
  std::vector<UserProviderInfo> providerData;

  bool operator==(const FirebaseUser&) const = default;
};

}  // namespace services
