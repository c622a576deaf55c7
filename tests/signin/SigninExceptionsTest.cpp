// The sign-in exceptions: their four forms and the messages the game raises.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "signin/GPGSAuthProviderException.h"
#include "signin/SigninMgrException.h"

namespace {

// Runs the same checks on both sign-in exception types, built without arguments, from a message,
// from a message with a cause, and back from serialized text. A type added to the list must offer
// kClassName, InnerException, ToSerialized and FromSerialized, or the suite does not compile.
template <class E>
class SigninExceptionTest : public ::testing::Test {};

using SigninExceptions = ::testing::Types<SigninMgrException, GPGSAuthProviderException>;
TYPED_TEST_SUITE(SigninExceptionTest, SigninExceptions);

TYPED_TEST(SigninExceptionTest, WithoutArgumentsNamesItsType) {
  const TypeParam error;
  EXPECT_EQ(std::string(error.what()), std::string("Exception of type '") + TypeParam::kClassName + "' was thrown.");
  EXPECT_FALSE(error.InnerException());
}

TYPED_TEST(SigninExceptionTest, KeepsItsMessage) {
  const TypeParam error("Not signed in");
  EXPECT_STREQ(error.what(), "Not signed in");
  EXPECT_FALSE(error.InnerException());
}

TYPED_TEST(SigninExceptionTest, KeepsTheErrorThatCausedIt) {
  const TypeParam error("Firebase not signed in", std::make_exception_ptr(std::runtime_error("socket closed")));
  EXPECT_STREQ(error.what(), "Firebase not signed in");
  // An ASSERT, because rethrowing a null exception_ptr is undefined behaviour; the test has to
  // stop here if no cause was kept.
  ASSERT_TRUE(error.InnerException());
  std::string innerMessage;
  try {
    std::rethrow_exception(error.InnerException());
  } catch (const std::runtime_error& inner) {
    innerMessage = inner.what();
  }
  EXPECT_EQ(innerMessage, "socket closed");
}

TYPED_TEST(SigninExceptionTest, SerializedFormComesBackWithTheSameMessage) {
  // Quotes and a backslash must be escaped in the serialized text, so a form that wrote the
  // message raw would not come back the same.
  const TypeParam original("Not signed in: \"quoted\" \\ text");
  const std::string serialized = original.ToSerialized();
  EXPECT_NE(serialized.find(TypeParam::kClassName), std::string::npos);
  EXPECT_STREQ(TypeParam::FromSerialized(serialized).what(), original.what());
}

TYPED_TEST(SigninExceptionTest, RefusesTextThatIsNotItsSerializedForm) {
  const std::string foreign = std::string(R"({"ClassName": "AudioManagerException", "Message": "x"})");
  // In order: no JSON at all, JSON that is not an object, another exception's class name, the
  // right class without a message, and the right class with a number as its message.
  for (const std::string& text : {std::string("not json"), std::string("[]"), foreign,
                                  std::string(R"({"ClassName": ")") + TypeParam::kClassName + R"("})",
                                  std::string(R"({"ClassName": ")") + TypeParam::kClassName + R"(", "Message": 7})"}) {
    EXPECT_THROW(TypeParam::FromSerialized(text), std::invalid_argument) << text;
  }
}

}  // namespace
