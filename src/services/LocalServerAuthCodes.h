#pragma once
// The Play Games backend's side of server authorization codes on this
// machine: the embedded Play Games issues a one-time code for the signed-in
// player, and the embedded cloud authentication redeems it for that player
// (PlayGamesCodeExchange). A code is good for one exchange; the oldest
// unredeemed codes are forgotten beyond kMaxOutstanding, and nothing is kept
// across runs, as codes are short-lived. Codes are secrets: never logged.
//
// Any thread.

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <utility>

#include "services/PlayGamesCodeExchange.h"

namespace services {

class LocalServerAuthCodes : public PlayGamesCodeExchange {
 public:
  static constexpr std::size_t kMaxOutstanding = 64;

  // The one backend both embedded services use in the running game (a
  // SingleInstance; the embedded services ask for it when they are made, so
  // it outlives them).
  static LocalServerAuthCodes& Shared();

  std::string Issue(const PlayGamesIdentity& player);
  std::optional<PlayGamesIdentity> RedeemServerAuthCode(const std::string& code) override;

 private:
  std::mutex mMutex;
  std::deque<std::pair<std::string, PlayGamesIdentity>> mOutstanding;  // oldest first
};

}  // namespace services
