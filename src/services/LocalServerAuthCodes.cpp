/*
 * Holds issued codes with their players in one mutex-guarded queue: Issue appends and trims from
 * the old end, and RedeemServerAuthCode finds a code and removes it.
 */
#include "services/LocalServerAuthCodes.h"

#include "engine/SingleInstance.h"
#include "services/RandomIdentifier.h"

namespace services {

LocalServerAuthCodes& LocalServerAuthCodes::Shared() { return engine::SingleInstance<LocalServerAuthCodes>::Get(); }

std::string LocalServerAuthCodes::Issue(const PlayGamesIdentity& player) {
  // The shape of Google's codes: "4/0" and a long random tail.
  std::string code = "4/0" + MakeRandomIdentifier(71);
  // Taken only once the code is made, so other threads do not wait on the random source.
  std::lock_guard lock(mMutex);
  mOutstanding.emplace_back(code, player);
  while (mOutstanding.size() > kMaxOutstanding) mOutstanding.pop_front();
  return code;
}

std::optional<PlayGamesIdentity> LocalServerAuthCodes::RedeemServerAuthCode(const std::string& code) {
  std::lock_guard lock(mMutex);
  for (auto it = mOutstanding.begin(); it != mOutstanding.end(); ++it) {
    if (it->first != code) continue;
    // Moved out before the erase destroys the entry; that erase is what makes a second redemption
    // find nothing.
    PlayGamesIdentity player = std::move(it->second);
    mOutstanding.erase(it);
    return player;
  }
  return std::nullopt;
}

}  // namespace services
