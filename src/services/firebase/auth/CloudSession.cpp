/*
 * Turns the signed-in cloud account and its tokens into JSON text and back, and keeps that text in
 * one file. Loading goes from file to text to a checked session, and a failure at any of these
 * stages gives no session instead of a half-filled one.
 */
#include "services/firebase/auth/CloudSession.h"

#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace services {

std::string CloudSession::ToJson() const {
  nlohmann::ordered_json providers = nlohmann::ordered_json::array();
  for (const UserProviderInfo& info : user.providerData)
    providers.push_back({{"provider_id", info.providerId},
                         {"uid", info.uid},
                         {"display_name", info.displayName},
                         {"photo_url", info.photoUrl}});
  const nlohmann::ordered_json document = {{"user_id", user.userId},        {"display_name", user.displayName},
                                           {"photo_url", user.photoUrl},    {"anonymous", user.isAnonymous},
                                           {"providers", providers},        {"id_token", idToken},
                                           {"refresh_token", refreshToken}, {"expires_at", expiresAt}};
  // The replace handler turns invalid UTF-8, say in a display name, into the replacement
  // character. The default handler would throw, and the session would not be saved.
  return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::optional<CloudSession> CloudSession::FromJson(const std::string& text) {
  // With exceptions off, malformed text parses to a discarded value, which is not an object and so
  // ends at the next line.
  const auto document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) return std::nullopt;
  // at() throws when a required field is absent, and a field of the wrong type throws as well; the
  // catch below turns both into no session. Fields read with value() may be absent.
  try {
    CloudSession session;
    session.user.userId = document.at("user_id").get<std::string>();
    session.user.displayName = document.value("display_name", "");
    session.user.photoUrl = document.value("photo_url", "");
    session.user.isAnonymous = document.value("anonymous", false);
    for (const auto& info : document.value("providers", nlohmann::json::array()))
      session.user.providerData.push_back({info.at("provider_id").get<std::string>(), info.value("uid", ""),
                                           info.value("display_name", ""), info.value("photo_url", "")});
    session.idToken = document.value("id_token", "");
    session.refreshToken = document.at("refresh_token").get<std::string>();
    // A missing expiry becomes 0, which is long past, so the ID token counts as expired.
    session.expiresAt = document.value("expires_at", std::int64_t{0});
    // The refresh token is what later ID tokens are obtained with, so a session lacking it is not
    // accepted.
    if (session.user.userId.empty() || session.refreshToken.empty()) return std::nullopt;
    return session;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

std::optional<CloudSession> CloudSession::Load(const std::filesystem::path& file) {
  std::error_code missing;
  // The error_code overload keeps a file system error from throwing; such an error counts as a
  // missing file.
  if (!std::filesystem::exists(file, missing)) return std::nullopt;
  const auto text = engine::AtomicFile::Read(file);
  if (!text) return std::nullopt;
  auto session = FromJson(*text);
  if (!session) engine::Log::Warning("FirebaseAuth: " + file.filename().string() + " cannot be read; signed out");
  return session;
}

bool CloudSession::Save(const std::filesystem::path& file) const {
  // AtomicFile writes through a mkstemp file: owner-only from the start.
  return engine::AtomicFile::Write(file, ToJson());
}

}  // namespace services
