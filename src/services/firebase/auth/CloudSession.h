#pragma once
// The cloud account signed in on this device and its tokens, as the REST
// authentication keeps them between starts: "firebase_session.json" in the
// data folder, owner-only (0600) and replaced atomically. The refresh token
// is a long-lived secret: it lives in this file and nowhere else (never in
// a log line).
//   {"user_id": "...", "display_name": "", "photo_url": "", "anonymous": true,
//    "providers": [{"provider_id": "playgames.google.com", "uid": "...", ...}],
//    "id_token": "...", "refresh_token": "...", "expires_at": 1700000000}

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "services/firebase/auth/FirebaseUser.h"

namespace services {

struct CloudSession {
  static constexpr const char* kFileName = "firebase_session.json";

  FirebaseUser user;
  std::string idToken;
  std::string refreshToken;
  std::int64_t expiresAt = 0;  // when the ID token expires, seconds since 1970 (UTC)

  std::string ToJson() const;
  static std::optional<CloudSession> FromJson(const std::string& text);

  // None when the file is missing; a file that cannot be read is logged and
  // ignored (the player signs in again).
  static std::optional<CloudSession> Load(const std::filesystem::path& file);
  bool Save(const std::filesystem::path& file) const;
};

}  // namespace services
