// The device's account file may be there but unreadable for a while (a
// failing disk): the embedded authentication service never writes over it.
// Sign-in still works for the run, from memory, and the next start without
// the fault signs in to the account the file holds.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/AtomicFile.h"
#include "services/LocalServerAuthCodes.h"
#include "services/firebase/ServiceTestSupport.h"
#include "services/firebase/auth/EmbeddedFirebaseAuth.h"

namespace services {
namespace {

using testing::Arrival;

class AccountFileFaultTest : public testing::ServiceTest {
 protected:
  std::unique_ptr<EmbeddedFirebaseAuth> Start() {
    return std::make_unique<EmbeddedFirebaseAuth>(AuthSettings{}, mFolder, mCodes);
  }
  TaskResult<FirebaseUser> Anonymously(FirebaseAuth& auth) {
    Arrival<FirebaseUser> arrival;
    auth.SignInAnonymouslyAsync(arrival.Callback());
    Await(arrival);
    return arrival.result.value_or(TaskResult<FirebaseUser>::Cancelled());
  }

  LocalServerAuthCodes mCodes;
};

TEST_F(AccountFileFaultTest, AnAccountFileThatCannotBeReadIsNeverWrittenOver) {
  auto auth = Start();
  const std::string original = Anonymously(*auth).value.userId;
  ASSERT_FALSE(original.empty());
  auth.reset();
  const std::string stored = ReadText(EmbeddedFirebaseAuth::kFileName);

  {
    const engine::AtomicFile::ScopedReadFault fault(File(EmbeddedFirebaseAuth::kFileName), EIO);
    engine::ScopedLogCapture log;
    auth = Start();
    EXPECT_FALSE(auth->CurrentUser().has_value());
    EXPECT_TRUE(log.Contains("FirebaseAuth: auth_accounts.json is there but cannot be read (" +
                             std::string(std::strerror(EIO)) + ")"));
    // The player can still sign in and play; the account lives in memory.
    const auto result = Anonymously(*auth);
    ASSERT_TRUE(result.IsCompleted()) << result.error;
    EXPECT_NE(result.value.userId, original);
    EXPECT_EQ(auth->CurrentUser(), result.value);
    auth->SignOut();
    EXPECT_TRUE(log.Contains("the accounts are kept in memory only"));
    auth.reset();
    EXPECT_EQ(ReadText(EmbeddedFirebaseAuth::kFileName), stored);
  }

  auth = Start();
  ASSERT_TRUE(auth->CurrentUser().has_value());
  EXPECT_EQ(auth->CurrentUser()->userId, original);
}

TEST_F(AccountFileFaultTest, AFolderInPlaceOfTheAccountFileIsLeftAlone) {
  std::filesystem::create_directories(File(EmbeddedFirebaseAuth::kFileName) / "inside");
  engine::ScopedLogCapture log;
  auto auth = Start();
  EXPECT_TRUE(log.Contains("auth_accounts.json is there but cannot be read (it is a folder)"));
  const auto result = Anonymously(*auth);
  ASSERT_TRUE(result.IsCompleted()) << result.error;
  EXPECT_TRUE(std::filesystem::is_directory(File(EmbeddedFirebaseAuth::kFileName) / "inside"));
  EXPECT_FALSE(std::filesystem::exists(File(std::string(EmbeddedFirebaseAuth::kFileName) + ".corrupt")));
}

}  // namespace
}  // namespace services
