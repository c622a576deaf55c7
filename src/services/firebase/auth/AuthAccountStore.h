#pragma once
// The device-local cloud accounts of the embedded authentication service
// and which one is signed in, as one JSON document:
//   {"current_user_id": "Qm3...", "accounts": [{"user_id": "Qm3...",
//    "display_name": "Asha", "photo_url": "", "anonymous": false,
//    "providers": [{"provider_id": "playgames.google.com", "uid": "1234",
//                   "display_name": "Asha", "photo_url": ""}]}]}
// A plain value: the service changes a copy and keeps it only once the copy
// is on the disk, so a failed write never leaves memory and file apart.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/firebase/auth/FirebaseUser.h"

namespace services {

class AuthAccountStore {
 public:
  // The store in `file`: missing is empty; a document that cannot be read is
  // logged, moved aside (to "<file>.corrupt", numbered if taken) and the
  // store starts empty. A file that is there but cannot be read at all (an
  // I/O error, a folder in its place) is logged and the store starts empty
  // without ever writing over it (see Save).
  static AuthAccountStore Load(const std::filesystem::path& file);
  // Atomically replaces `file`; false (and logged) on failure. A store whose
  // file could not be read keeps its accounts in memory for the run: it
  // writes nothing, says so, and reports true.
  bool Save(const std::filesystem::path& file) const;

  std::string ToJson() const;
  // None when `text` is not a store document.
  static std::optional<AuthAccountStore> FromJson(const std::string& text);

  const std::vector<FirebaseUser>& Accounts() const { return mAccounts; }
  FirebaseUser* FindById(const std::string& userId);
  // The account holding the identity `uid` of `providerId`.
  FirebaseUser* FindByProvider(const std::string& providerId, const std::string& uid);
  FirebaseUser& Add(FirebaseUser account);

  FirebaseUser* Current();
  std::optional<FirebaseUser> CurrentCopy() const;
  // Empty signs out.
  void SetCurrent(const std::string& userId) { mCurrentUserId = userId; }

 private:
  std::vector<FirebaseUser> mAccounts;
  std::string mCurrentUserId;
  bool mFileUnreadable = false;  // Load found a file it could not read: never write it
};

}  // namespace services
