/*
 * Keeps the accounts and the current user id in memory and converts them to and from one JSON
 * document. Load ends with the parsed store, with an empty one when there is no file or the
 * document was moved aside, or with an empty one marked so that Save writes nothing. Parsing is
 * all or nothing: the helpers throw at the first wrong field, and FromJson turns that into no
 * store. Lookups scan the accounts in order and return pointers into the list.
 */
#include "services/firebase/auth/AuthAccountStore.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "services/UnreadableFile.h"

namespace services {
namespace {

using nlohmann::json;

json ProviderToJson(const UserProviderInfo& info) {
  return {{"provider_id", info.providerId},
          {"uid", info.uid},
          {"display_name", info.displayName},
          {"photo_url", info.photoUrl}};
}

// The keys here and in ProviderToJson must match those AccountFromJson asks for; it requires every
// one of them, so a renamed key makes existing files unreadable.
json AccountToJson(const FirebaseUser& user) {
  json providers = json::array();
  for (const UserProviderInfo& info : user.providerData) providers.push_back(ProviderToJson(info));
  return {{"user_id", user.userId},
          {"display_name", user.displayName},
          {"photo_url", user.photoUrl},
          {"anonymous", user.isAnonymous},
          {"providers", providers}};
}

// Throws for a missing or non-text field, so that FromJson refuses the document; an empty text is
// accepted.
std::string TextField(const json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) throw std::runtime_error(std::string("no text \"") + key + "\"");
  return it->get<std::string>();
}

FirebaseUser AccountFromJson(const json& object) {
  if (!object.is_object()) throw std::runtime_error("an account is not an object");
  FirebaseUser user;
  user.userId = TextField(object, "user_id");
  // An empty current id stands for signed out, so an account with an empty id could never be the
  // current one.
  if (user.userId.empty()) throw std::runtime_error("an account has an empty user id");
  user.displayName = TextField(object, "display_name");
  user.photoUrl = TextField(object, "photo_url");
  const auto anonymous = object.find("anonymous");
  if (anonymous == object.end() || !anonymous->is_boolean()) throw std::runtime_error("no flag \"anonymous\"");
  user.isAnonymous = anonymous->get<bool>();
  const auto providers = object.find("providers");
  if (providers == object.end() || !providers->is_array()) throw std::runtime_error("no list \"providers\"");
  for (const json& entry : *providers) {
    if (!entry.is_object()) throw std::runtime_error("a provider is not an object");
    user.providerData.push_back({TextField(entry, "provider_id"), TextField(entry, "uid"),
                                 TextField(entry, "display_name"), TextField(entry, "photo_url")});
  }
  return user;
}

}  // namespace

std::string AuthAccountStore::ToJson() const {
  json accounts = json::array();
  for (const FirebaseUser& user : mAccounts) accounts.push_back(AccountToJson(user));
  return json{{"current_user_id", mCurrentUserId}, {"accounts", accounts}}.dump(2) + "\n";
}

std::optional<AuthAccountStore> AuthAccountStore::FromJson(const std::string& text) {
  // With exceptions switched off, malformed text gives a discarded value, which is not an object,
  // so the next test catches it too.
  const json document = json::parse(text, nullptr, false);
  if (!document.is_object()) return std::nullopt;
  try {
    AuthAccountStore store;
    store.mCurrentUserId = TextField(document, "current_user_id");
    const auto accounts = document.find("accounts");
    if (accounts == document.end() || !accounts->is_array()) return std::nullopt;
    for (const json& entry : *accounts) store.mAccounts.push_back(AccountFromJson(entry));
    // A current id that names no account means nobody is signed in.
    if (!store.mCurrentUserId.empty() && !store.FindById(store.mCurrentUserId)) store.mCurrentUserId.clear();
    return store;
  } catch (const std::runtime_error&) {
    // The partly filled store is given up: one bad account refuses the whole document.
    return std::nullopt;
  }
}

AuthAccountStore AuthAccountStore::Load(const std::filesystem::path& file) {
  const engine::AtomicFile::ReadResult read = engine::AtomicFile::ReadWhole(file);
  if (read.unreadable()) {
    // The device's cloud accounts (and with them the player's board record)
    // may be in there: the file is never written over.
    engine::Log::Error("FirebaseAuth: " + file.filename().string() + " is there but cannot be read (" + read.reason +
                       "); accounts are kept in memory for this run and the file is left as it is");
    AuthAccountStore store;
    store.mFileUnreadable = true;
    return store;
  }
  // Nothing to read: the store starts empty but without the unreadable mark, so Save may write the
  // file.
  if (!read.read()) return {};
  if (std::optional<AuthAccountStore> store = FromJson(read.contents)) return std::move(*store);
  // Moved away before the empty store is returned, since the next Save would otherwise replace the
  // old document.
  MoveUnreadableFileAside(file, "FirebaseAuth");
  return {};
}

bool AuthAccountStore::Save(const std::filesystem::path& file) const {
  // The mark is an ordinary member, so it goes along when the store is copied, and a changed copy
  // does not write the file either.
  if (mFileUnreadable) {
    engine::Log::Warning("FirebaseAuth: " + file.filename().string() +
                         " could not be read at start; the accounts are kept in memory only");
    return true;
  }
  return engine::AtomicFile::Write(file, ToJson());
}

// The pointer leads into mAccounts and holds only until the vector reallocates, which Add can
// cause.
FirebaseUser* AuthAccountStore::FindById(const std::string& userId) {
  const auto it =
      std::find_if(mAccounts.begin(), mAccounts.end(), [&](const FirebaseUser& user) { return user.userId == userId; });
  return it == mAccounts.end() ? nullptr : &*it;
}

// Both parts must match, as two providers may use the same uid for different people.
FirebaseUser* AuthAccountStore::FindByProvider(const std::string& providerId, const std::string& uid) {
  for (FirebaseUser& user : mAccounts)
    for (const UserProviderInfo& info : user.providerData)
      if (info.providerId == providerId && info.uid == uid) return &user;
  return nullptr;
}

// Does not look for duplicates; with two equal ids the lookups find the earlier account. The
// returned reference may be invalid after the next Add.
FirebaseUser& AuthAccountStore::Add(FirebaseUser account) { return mAccounts.emplace_back(std::move(account)); }

// Null when signed out, and also when the id names no account, which SetCurrent does not check.
FirebaseUser* AuthAccountStore::Current() { return mCurrentUserId.empty() ? nullptr : FindById(mCurrentUserId); }

// Returns a copy that stays valid when the store changes later. It searches by itself because
// FindById is not const.
std::optional<FirebaseUser> AuthAccountStore::CurrentCopy() const {
  for (const FirebaseUser& user : mAccounts)
    if (!mCurrentUserId.empty() && user.userId == mCurrentUserId) return user;
  return std::nullopt;
}

}  // namespace services
